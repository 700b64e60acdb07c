/*
 * Double-vector helpers for length, floor, dot, cross and text of up to 16 significant digits,
 * plus a floored modulo that WrapAngle uses to bring an angle into [-pi, pi).
 */
#include "voxel/volume/vec3d.h"

#include <cmath>
#include <cstdio>

namespace voxel {

double Length(const Vec3d& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

Vec3d Floor(const Vec3d& a) { return {std::floor(a.x), std::floor(a.y), std::floor(a.z)}; }

double Dot(const Vec3d& a, const Vec3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3d Cross(const Vec3d& a, const Vec3d& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

std::string DoubleToText(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.16g", v);
  std::string s(buf);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

std::string ToText(const Vec3d& a) {
  std::string s = "(";
  s.append(DoubleToText(a.x)).append(", ").append(DoubleToText(a.y)).append(", ");
  s.append(DoubleToText(a.z)).append(")");
  return s;
}

double FloorMod(double x, double m) { return x - m * std::floor(x / m); }

double WrapAngle(double a) {
  // Shifting by pi before the modulo and back after maps [0, 2pi) onto [-pi, pi): 1.5pi becomes
  // FloorMod(2.5pi, 2pi) - pi = -0.5pi.
  const float w = static_cast<float>(FloorMod(a + kPi, kTwoPi) + (-kPi));
  // Rounding to single precision can leave w just below -pi.
  if (w < -kPi) return w + kTwoPi;
  return w;
}

}  // namespace voxel

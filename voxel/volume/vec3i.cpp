/*
 * Implements the non-inline math for the 32-bit wrapping vectors and the 16.16 fixed-point
 * vectors, plus their text form. Every fixed-point product keeps the low 64 bits through wrap::Mul
 * and is divided by kFixedOne once, which brings the result back to 16.16. RotateFixedAboutAxis is
 * built from the fixed-point Dot, Cross, scaling and addition in that order.
 */
#include "voxel/volume/vec3i.h"

#include <cmath>

namespace voxel {

int32_t FloorDiv(int32_t c, int32_t d) {
  // 64-bit steps so that no intermediate overflows.
  const int64_t m = (int64_t{c} % d + d) % d;
  return static_cast<int32_t>((int64_t{c} - m) / d);
}

int32_t Dot(const Vec3i& a, const Vec3i& b) {
  return wrap::Add(wrap::Add(wrap::Mul(a.x, b.x), wrap::Mul(a.y, b.y)), wrap::Mul(a.z, b.z));
}

Vec3i Cross(const Vec3i& a, const Vec3i& b) {
  return {wrap::Sub(wrap::Mul(a.y, b.z), wrap::Mul(a.z, b.y)), wrap::Sub(wrap::Mul(a.z, b.x), wrap::Mul(a.x, b.z)),
          wrap::Sub(wrap::Mul(a.x, b.y), wrap::Mul(a.y, b.x))};
}

// The squared length comes from the 32-bit wrapping Dot, so it is exact only while x² + y² + z²
// fits in int32_t.
double Length(const Vec3i& a) { return std::sqrt(static_cast<double>(Dot(a, a))); }

std::string ToText(const Vec3i& a) {
  std::string s = "(";
  s.append(std::to_string(a.x)).append(", ").append(std::to_string(a.y)).append(", ");
  s.append(std::to_string(a.z)).append(")");
  return s;
}

namespace {
// For 1.5 (98304) times 2.0 (131072), the raw product 12884901888 divided by 65536 is 196608,
// which is 3.0.
int64_t FixedMul(int64_t c, int64_t s) { return wrap::Mul(c, s) / kFixedOne; }
}  // namespace

Vec3L operator*(const Vec3L& a, int64_t s) { return {FixedMul(a.x, s), FixedMul(a.y, s), FixedMul(a.z, s)}; }
Vec3L operator*(int64_t s, const Vec3L& a) { return a * s; }

Vec3L operator/(const Vec3L& a, int64_t s) {
  // The numerator is scaled up before dividing, so the quotient stays 16.16. For 3.0 / 2.0, 196608
  // * 65536 / 131072 = 98304, which is 1.5. s must not be zero.
  return {wrap::Mul(a.x, kFixedOne) / s, wrap::Mul(a.y, kFixedOne) / s, wrap::Mul(a.z, kFixedOne) / s};
}

Vec3L WholeDiv(const Vec3L& a, int64_t s) {
  // The quotient is truncated to a whole number before it is rescaled. For 7.0 / 2.0, 458752 /
  // 131072 = 3, giving 3.0.
  return {wrap::Mul(a.x / s, kFixedOne), wrap::Mul(a.y / s, kFixedOne), wrap::Mul(a.z / s, kFixedOne)};
}

int64_t Dot(const Vec3L& a, const Vec3L& b) {
  // The three raw products are summed at 32.32 scale and truncated only once.
  return wrap::Add(wrap::Add(wrap::Mul(a.x, b.x), wrap::Mul(a.y, b.y)), wrap::Mul(a.z, b.z)) / kFixedOne;
}

Vec3L Cross(const Vec3L& a, const Vec3L& b) {
  return {wrap::Sub(wrap::Mul(a.y, b.z), wrap::Mul(a.z, b.y)) / kFixedOne,
          wrap::Sub(wrap::Mul(a.z, b.x), wrap::Mul(a.x, b.z)) / kFixedOne,
          wrap::Sub(wrap::Mul(a.x, b.y), wrap::Mul(a.y, b.x)) / kFixedOne};
}

void RotateFixedAboutAxis(Vec3L& p, Vec3L centre, Vec3L axis, int64_t cosine, int64_t sine) {
  p = p - centre;
  // axis must be unit length in 16.16 for d * axis to be the projection of p onto the axis. The
  // along part stays fixed, and only across is turned, using w, which is perpendicular to both.
  const int64_t d = Dot(p, axis);
  const Vec3L along = d * axis;
  const Vec3L across = p - along;
  const Vec3L w = Cross(across, axis);
  p = along + across * cosine + w * sine;
  p = p + centre;
}

}  // namespace voxel

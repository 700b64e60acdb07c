// Vec3d: the double 3-vector of camera state, picking rays and framing.
#pragma once

#include <string>

namespace voxel {

// The angle constants are the truncated ones the camera has always used.
inline constexpr double kPi = 3.14159265358979;
inline constexpr double kTwoPi = 6.28318530717958;

struct Vec3d {
  double x = 0, y = 0, z = 0;

  constexpr Vec3d() = default;
  constexpr Vec3d(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

  Vec3d& operator+=(const Vec3d& b) { x += b.x; y += b.y; z += b.z; return *this; }
  Vec3d& operator-=(const Vec3d& b) { x -= b.x; y -= b.y; z -= b.z; return *this; }
  Vec3d& operator*=(double k) { x *= k; y *= k; z *= k; return *this; }
  Vec3d& operator/=(double k) { x /= k; y /= k; z /= k; return *this; }
  bool operator==(const Vec3d&) const = default;
};

inline Vec3d operator-(const Vec3d& a) { return {-a.x, -a.y, -a.z}; }
inline Vec3d operator+(const Vec3d& a, const Vec3d& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3d operator-(const Vec3d& a, const Vec3d& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3d operator*(const Vec3d& a, double k) { return {a.x * k, a.y * k, a.z * k}; }
inline Vec3d operator*(double k, const Vec3d& a) { return {a.x * k, a.y * k, a.z * k}; }
inline Vec3d operator/(const Vec3d& a, double k) { return {a.x / k, a.y / k, a.z / k}; }

double Length(const Vec3d& a);
Vec3d Floor(const Vec3d& a);
double Dot(const Vec3d& a, const Vec3d& b);
// Right-handed: Cross((1,0,0), (0,1,0)) = (0,0,1).
Vec3d Cross(const Vec3d& a, const Vec3d& b);
// "(x, y, z)" with each number as "%.16g".
std::string ToText(const Vec3d& a);
std::string DoubleToText(double v);

// x - m * floor(x / m): takes the sign of m.
double FloorMod(double x, double m);
// Wraps into [-pi, pi), held in single precision.
double WrapAngle(double a);

}  // namespace voxel

// Vec3i: voxel coordinates, sizes and corners (32-bit, wrapping arithmetic).
// Vec3L: 16.16 fixed-point positions in 64-bit integers, for smooth orbiting.
#pragma once

#include <cstdint>
#include <string>

namespace voxel {

namespace wrap {
inline int32_t Add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
inline int32_t Sub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
inline int32_t Mul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
inline int64_t Add(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)); }
inline int64_t Sub(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b)); }
inline int64_t Mul(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)); }
}  // namespace wrap

// Floor of c / d for any non-zero d (plain '/' truncates toward zero).
int32_t FloorDiv(int32_t c, int32_t d);

struct Vec3i {
  int32_t x = 0, y = 0, z = 0;

  constexpr Vec3i() = default;
  constexpr Vec3i(int32_t x_, int32_t y_, int32_t z_) : x(x_), y(y_), z(z_) {}

  Vec3i& operator+=(const Vec3i& b) { x = wrap::Add(x, b.x); y = wrap::Add(y, b.y); z = wrap::Add(z, b.z); return *this; }
  Vec3i& operator-=(const Vec3i& b) { x = wrap::Sub(x, b.x); y = wrap::Sub(y, b.y); z = wrap::Sub(z, b.z); return *this; }
  Vec3i& operator*=(int32_t s) { x = wrap::Mul(x, s); y = wrap::Mul(y, s); z = wrap::Mul(z, s); return *this; }
  // Floor-divide in place.
  Vec3i& FloorDivAssign(int32_t s) { x = FloorDiv(x, s); y = FloorDiv(y, s); z = FloorDiv(z, s); return *this; }
  bool operator==(const Vec3i&) const = default;
};

inline Vec3i operator+(Vec3i a, const Vec3i& b) { return a += b; }
inline Vec3i operator-(Vec3i a, const Vec3i& b) { return a -= b; }
inline Vec3i operator*(Vec3i a, int32_t s) { return a *= s; }
inline Vec3i operator*(int32_t s, Vec3i a) { return a *= s; }
inline Vec3i operator-(const Vec3i& a) { return Vec3i{} - a; }
inline Vec3i FloorDiv(Vec3i a, int32_t s) { return a.FloorDivAssign(s); }

int32_t Dot(const Vec3i& a, const Vec3i& b);
Vec3i Cross(const Vec3i& a, const Vec3i& b);
double Length(const Vec3i& a);
// "(x, y, z)" in plain decimal, e.g. "(-12, 5, 300)".
std::string ToText(const Vec3i& a);

// 16.16 fixed point: one voxel is 65536. Products keep the low 64 bits and are
// divided by 65536 truncating toward zero (never shifted, never rounded).
struct Vec3L {
  int64_t x = 0, y = 0, z = 0;

  constexpr Vec3L() = default;
  constexpr Vec3L(int64_t x_, int64_t y_, int64_t z_) : x(x_), y(y_), z(z_) {}
  // Copies the numbers; does not scale.
  constexpr explicit Vec3L(const Vec3i& v) : x(v.x), y(v.y), z(v.z) {}
  bool operator==(const Vec3L&) const = default;
};

inline constexpr int64_t kFixedOne = 65536;

inline Vec3L operator+(const Vec3L& a, const Vec3L& b) { return {wrap::Add(a.x, b.x), wrap::Add(a.y, b.y), wrap::Add(a.z, b.z)}; }
inline Vec3L operator-(const Vec3L& a, const Vec3L& b) { return {wrap::Sub(a.x, b.x), wrap::Sub(a.y, b.y), wrap::Sub(a.z, b.z)}; }
Vec3L operator*(const Vec3L& a, int64_t s);
Vec3L operator*(int64_t s, const Vec3L& a);
Vec3L operator/(const Vec3L& a, int64_t s);
Vec3L WholeDiv(const Vec3L& a, int64_t s);
int64_t Dot(const Vec3L& a, const Vec3L& b);
Vec3L Cross(const Vec3L& a, const Vec3L& b);
// Rodrigues' rotation of p about the line through centre along the unit axis
// (all 16.16); cosine and sine are the angle's, times 65536.
void RotateFixedAboutAxis(Vec3L& p, Vec3L centre, Vec3L axis, int64_t cosine, int64_t sine);

}  // namespace voxel

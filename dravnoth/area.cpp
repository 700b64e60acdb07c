// Point tests against a directed line and a convex polygon (y grows down).
#include <cmath>

#include "dravnoth/internal.h"

namespace {

// Ties to even under the default rounding mode; kept as a double so that
// no coordinate overflows an integer.
double RoundEven(double v) { return std::nearbyint(v); }

bool OnRight(const POINT_T& a, const POINT_T& b, const POINT_T& p) {
  // 64-bit differences: extreme coordinates must not overflow.
  std::int64_t dx = std::int64_t{b.x} - a.x;
  std::int64_t dy = std::int64_t{b.y} - a.y;
  if (dx == 0) return a.y > b.y ? p.x >= a.x : p.x <= a.x;
  if (dy == 0) return a.x > b.x ? p.y <= a.y : p.y >= a.y;
  // The choice of axis is the signed comparison, not one of magnitudes.
  if (dx >= dy) {
    double v = RoundEven(a.y + static_cast<double>(std::int64_t{p.x} - a.x) * (static_cast<double>(dy) / static_cast<double>(dx)));
    return a.x < b.x ? p.y >= v : p.y <= v;
  }
  double v = RoundEven(a.x + static_cast<double>(std::int64_t{p.y} - a.y) * (static_cast<double>(dx) / static_cast<double>(dy)));
  return a.y < b.y ? p.x <= v : p.x >= v;
}

}  // namespace

extern "C" {

std::uint8_t AREALine(POINT_T& a, POINT_T& b, POINT_T& p) noexcept { return OnRight(a, b, p) ? 1 : 0; }

std::uint8_t AREAIn(ArrayDescriptor& poly, POINT_T& p) noexcept {
  if (poly.first == nullptr || poly.dimensions == 0 || poly.dim[0].elements <= 0) return 0;
  const auto* v = static_cast<const POINT_T*>(poly.first);
  std::int32_t n = poly.dim[0].elements;
  for (std::int32_t i = 0; i < n; ++i) {
    const POINT_T& next = v[i + 1 < n ? i + 1 : 0];
    if (!OnRight(v[i], next, p)) return 0;
  }
  return 1;
}

}  // extern "C"

/*
 * Value noise with no shared state: Lattice hashes a grid point and seed to [0, 1), ValueNoise
 * blends the four corners around a point with smoothed weights, and FractalNoise averages
 * ValueNoise layers.
 */
#include "kit/noise.h"

#include <cmath>

namespace assets {

namespace {

double Lattice(int64_t x, int64_t y, uint32_t seed) {
  uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full ^
               (static_cast<uint64_t>(seed) << 17);
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  // The top 53 bits over 2^53 give [0, 1), each such integer being exact in a double.
  return static_cast<double>(h >> 11) / static_cast<double>(1ull << 53);
}

// 3t² − 2t³ has zero slope at 0 and 1, so neighbouring cells join without creases.
double Smooth(double t) { return t * t * (3 - 2 * t); }

}  // namespace

double ValueNoise(double x, double y, uint32_t seed) {
  // Floor rather than truncation, so x = −0.25 falls in cell −1 with fraction 0.75.
  double fx = std::floor(x), fy = std::floor(y);
  auto ix = static_cast<int64_t>(fx), iy = static_cast<int64_t>(fy);
  double tx = Smooth(x - fx), ty = Smooth(y - fy);
  double top = Lattice(ix, iy, seed) + (Lattice(ix + 1, iy, seed) - Lattice(ix, iy, seed)) * tx;
  double bottom = Lattice(ix, iy + 1, seed) + (Lattice(ix + 1, iy + 1, seed) - Lattice(ix, iy + 1, seed)) * tx;
  return top + (bottom - top) * ty;
}

double FractalNoise(double x, double y, int octaves, uint32_t seed) {
  double sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += ValueNoise(x, y, seed + i) * weight;
    total += weight;
    x *= 2, y *= 2, weight /= 2;
  }
  // Divides by the weights used: three octaves give 1.75; no octaves give 0.
  return total > 0 ? sum / total : 0;
}

}  // namespace assets

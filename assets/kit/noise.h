// Smooth value noise for procedural textures (wood, marble, stone). The same
// coordinates and seed always give the same value, so builds are repeatable.
#pragma once

#include <cstdint>

namespace assets {

// Noise in [0, 1] varying smoothly over about one unit.
double ValueNoise(double x, double y, uint32_t seed = 0);
// Sum of octaves of ValueNoise, each twice the frequency and half the weight
// of the one before, normalised to [0, 1].
double FractalNoise(double x, double y, int octaves, uint32_t seed = 0);

}  // namespace assets

// Palettes of 8-bit pictures and screens: 256 entries 0xFFRRGGBB.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/types.h"

namespace plat::core {

using Palette = std::array<ColorValue, 256>;

// The VGA BIOS default palette. Its 6-bit levels become 8-bit as v*255/63,
// rounded for face 1 and truncated for face 2.
enum class PaletteScaling { Rounded, Truncated };
const Palette& DefaultPalette(PaletteScaling scaling);

// The entry among the first `count` whose |dR|+|dG|+|dB| to `rgb` is
// smallest; the first such entry wins a tie.
int NearestEntry(const Palette& palette, int count, ColorValue rgb);

inline constexpr ColorValue Rgb(int r, int g, int b) {
  return 0xFF000000u | static_cast<ColorValue>(r & 255) << 16 | static_cast<ColorValue>(g & 255) << 8 |
         static_cast<ColorValue>(b & 255);
}

}  // namespace plat::core

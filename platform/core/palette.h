// Palettes of 8-bit pictures and screens: 256 entries 0xFFRRGGBB.
#pragma once

#include <array>
#include <cstddef>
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

// NearestEntry for one palette, remembered per colour: a picture matched to
// the screen's palette repeats few colours over many pixels. The palette must
// outlive it and stay as it is.
class NearestMatcher {
 public:
  NearestMatcher(const Palette& palette, int count) : palette_(palette), count_(count) { keys_.fill(kEmpty); }
  int operator()(ColorValue rgb) {
    const std::uint32_t key = rgb & 0xFFFFFFu;  // alpha plays no part
    const std::size_t slot = (key * 2654435761u) >> (32 - kSlotBits);
    if (keys_[slot] != key) {
      keys_[slot] = key;
      entries_[slot] = static_cast<std::uint8_t>(NearestEntry(palette_, count_, key));
    }
    return entries_[slot];
  }

 private:
  static constexpr int kSlotBits = 12;
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;  // no colour: keys have no alpha
  const Palette& palette_;
  int count_;
  std::array<std::uint32_t, std::size_t{1} << kSlotBits> keys_;
  std::array<std::uint8_t, std::size_t{1} << kSlotBits> entries_{};
};

inline constexpr ColorValue Rgb(int r, int g, int b) {
  return 0xFF000000u | static_cast<ColorValue>(r & 255) << 16 | static_cast<ColorValue>(g & 255) << 8 |
         static_cast<ColorValue>(b & 255);
}

}  // namespace plat::core

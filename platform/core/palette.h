// Palettes of 8-bit pictures and screens: 256 entries 0xFFRRGGBB.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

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

// NearestEntry for one palette, for many colours: the colour cube is cut
// into cells of 8x8x8 colours, and a cell, the first time a colour in it is
// matched, keeps the few entries that can be nearest to one of its colours
// (those no farther from the cell than the whole cell is from some entry).
// A colour is then compared with its cell's entries alone, so a picture of a
// million colours costs about what one of a few does (a few entries a
// colour for the default palette; 40 at most for one of 256 greys). A cell
// that would keep more than 64 (a palette crowded into one corner of the
// cube) compares its colours with every entry instead, so that the cells
// never hold more than 8 MB. The palette must stay as it is while the
// matcher is used.
class NearestMatcher {
 public:
  NearestMatcher(const Palette& palette, int count);
  int operator()(ColorValue rgb) {
    const std::uint32_t cell = (rgb >> 9 & 0x7C00u) | (rgb >> 6 & 0x3E0u) | (rgb >> 3 & 0x1Fu);
    const std::uint32_t kept = cells_[cell] != kUnfilled ? cells_[cell] : Fill(cell);
    const bool every = kept == kEveryEntry;
    const std::uint32_t* c = every ? entries_.data() : candidates_.data() + (kept >> kCountBits);
    const std::uint32_t* end = every ? c + entries_.size() : c + (kept & kCountMask);
    compared_ += static_cast<std::uint64_t>(end - c);
    const int r = static_cast<int>(rgb >> 16 & 255), g = static_cast<int>(rgb >> 8 & 255), b = static_cast<int>(rgb & 255);
    std::uint32_t best = *c;
    int bestDistance = 1 << 30;
    for (; c != end; ++c) {  // in palette order: the first entry wins a tie
      const std::uint32_t e = *c;
      const int d = std::abs(static_cast<int>(e >> 16 & 255) - r) + std::abs(static_cast<int>(e >> 8 & 255) - g) +
                    std::abs(static_cast<int>(e & 255) - b);
      if (d < bestDistance) {
        bestDistance = d;
        best = e;
      }
    }
    return static_cast<int>(best >> 24);
  }
  // Entries compared so far, over every colour matched.
  std::uint64_t Compared() const { return compared_; }

 private:
  // A cell: where its entries start among the candidates, and how many (at
  // least one); or not filled yet, or compared with every entry.
  static constexpr int kCountBits = 9;
  static constexpr std::uint32_t kCountMask = (1u << kCountBits) - 1;
  static constexpr std::uint32_t kUnfilled = 0;
  static constexpr std::uint32_t kEveryEntry = 0xFFFFFFFFu;
  static constexpr std::size_t kMostKept = 64;
  std::uint32_t Fill(std::uint32_t cell);

  std::vector<std::uint32_t> entries_;     // index << 24 | 0xRRGGBB, each colour once, its first entry
  std::vector<std::uint32_t> cells_;       // 32x32x32 cells, red major
  std::vector<std::uint32_t> candidates_;  // as entries_, cell after cell
  std::uint64_t compared_ = 0;
};

inline constexpr ColorValue Rgb(int r, int g, int b) {
  return 0xFF000000u | static_cast<ColorValue>(r & 255) << 16 | static_cast<ColorValue>(g & 255) << 8 |
         static_cast<ColorValue>(b & 255);
}

}  // namespace plat::core

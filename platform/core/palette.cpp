#include "platform/core/palette.h"

#include <algorithm>
#include <cstdlib>

namespace plat::core {

namespace {

// 6-bit R,G,B of the 256 entries: 16 standard colours, a 16-step grey ramp,
// nine 24-entry hue wheels (three intensities x three saturations), 8 black.
constexpr std::uint8_t kStandard[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
constexpr std::uint8_t kGrey[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
// Per wheel: low level, the four rising steps, high level.
struct Wheel {
  std::uint8_t low, s1, s2, s3, high;
};
constexpr Wheel kWheels[9] = {
    {0, 16, 31, 47, 63},  {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
    {0, 7, 14, 21, 28},   {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
    {0, 4, 8, 12, 16},    {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};

// One 24-entry wheel: blue to magenta to red to yellow to green to cyan and back to blue.
void AddWheel(const Wheel& w, std::uint8_t (*out)[3]) {
  const std::uint8_t up[5] = {w.low, w.s1, w.s2, w.s3, w.high};
  int i = 0;
  auto put = [&](int r, int g, int b) {
    out[i][0] = static_cast<std::uint8_t>(r);
    out[i][1] = static_cast<std::uint8_t>(g);
    out[i][2] = static_cast<std::uint8_t>(b);
    ++i;
  };
  for (int k = 0; k < 4; ++k) put(up[k], w.low, w.high);      // red rises
  for (int k = 4; k > 0; --k) put(w.high, w.low, up[k]);      // blue falls
  for (int k = 0; k < 4; ++k) put(w.high, up[k], w.low);      // green rises
  for (int k = 4; k > 0; --k) put(up[k], w.high, w.low);      // red falls
  for (int k = 0; k < 4; ++k) put(w.low, w.high, up[k]);      // blue rises
  for (int k = 4; k > 0; --k) put(w.low, up[k], w.high);      // green falls
}

struct SixBit {
  std::uint8_t rgb[256][3]{};
  SixBit() {
    for (int i = 0; i < 16; ++i)
      for (int c = 0; c < 3; ++c) rgb[i][c] = kStandard[i][c];
    for (int i = 0; i < 16; ++i) rgb[16 + i][0] = rgb[16 + i][1] = rgb[16 + i][2] = kGrey[i];
    for (int w = 0; w < 9; ++w) AddWheel(kWheels[w], rgb + 32 + 24 * w);
  }
};

Palette Scale(PaletteScaling scaling) {
  static const SixBit six;
  Palette p{};
  for (int i = 0; i < 256; ++i) {
    int v[3];
    for (int c = 0; c < 3; ++c) {
      const int x = six.rgb[i][c] * 255;
      v[c] = scaling == PaletteScaling::Rounded ? (x + 31) / 63 : x / 63;
    }
    p[i] = Rgb(v[0], v[1], v[2]);
  }
  return p;
}

}  // namespace

const Palette& DefaultPalette(PaletteScaling scaling) {
  static const Palette rounded = Scale(PaletteScaling::Rounded);
  static const Palette truncated = Scale(PaletteScaling::Truncated);
  return scaling == PaletteScaling::Rounded ? rounded : truncated;
}

int NearestEntry(const Palette& palette, int count, ColorValue rgb) {
  const int r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
  int best = 0, bestDistance = 1 << 30;
  for (int i = 0; i < count && i < 256; ++i) {
    const ColorValue e = palette[i];
    const int d = std::abs(static_cast<int>((e >> 16) & 255) - r) + std::abs(static_cast<int>((e >> 8) & 255) - g) +
                  std::abs(static_cast<int>(e & 255) - b);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

NearestMatcher::NearestMatcher(const Palette& palette, int count) : cells_(std::size_t{1} << 15, kUnfilled) {
  // A colour met again later can never be nearest: the first of it wins.
  for (int i = 0; i < std::max(1, std::min(count, 256)); ++i) {
    const std::uint32_t rgb = palette[static_cast<std::size_t>(i)] & 0xFFFFFFu;
    if (std::none_of(entries_.begin(), entries_.end(), [&](std::uint32_t e) { return (e & 0xFFFFFFu) == rgb; }))
      entries_.push_back(static_cast<std::uint32_t>(i) << 24 | rgb);
  }
}

std::uint32_t NearestMatcher::Fill(std::uint32_t cell) {
  // The cell's colours: 8 levels of each channel from these.
  const int low[3] = {static_cast<int>(cell >> 10) * 8, static_cast<int>(cell >> 5 & 31) * 8, static_cast<int>(cell & 31) * 8};
  const auto distances = [&](std::uint32_t e, int& nearest, int& farthest) {
    nearest = farthest = 0;
    for (int c = 0; c < 3; ++c) {
      const int v = static_cast<int>(e >> (16 - 8 * c) & 255), lo = low[c], hi = low[c] + 7;
      nearest += v < lo ? lo - v : v > hi ? v - hi : 0;
      farthest += std::max(std::abs(v - lo), std::abs(v - hi));
    }
  };
  // Every colour of the cell lies within `reach` of some entry; an entry
  // farther than that from the whole cell is never the nearest to any.
  int reach = 1 << 30;
  for (const std::uint32_t e : entries_) {
    int nearest = 0, farthest = 0;
    distances(e, nearest, farthest);
    reach = std::min(reach, farthest);
  }
  const std::size_t start = candidates_.size();
  for (const std::uint32_t e : entries_) {
    int nearest = 0, farthest = 0;
    distances(e, nearest, farthest);
    if (nearest <= reach) candidates_.push_back(e);
  }
  if (candidates_.size() - start > kMostKept) {
    candidates_.resize(start);
    return cells_[cell] = kEveryEntry;
  }
  return cells_[cell] = static_cast<std::uint32_t>(start) << kCountBits |
                        static_cast<std::uint32_t>(candidates_.size() - start);
}

}  // namespace plat::core

// The blit with arbitrary pictures and arguments: sizes, padded pitches,
// either header, any position, scale, angle (infinities and NaN included),
// flags and alpha. Every read and write must stay inside the two pictures,
// which are allocated to their exact size.
#include <cstdint>
#include <cstring>
#include <vector>

#include "dravnoth/dravnoth.h"

namespace {

struct Reader {
  const std::uint8_t* p;
  std::size_t n;
  template <typename T>
  T Take() {
    T v{};
    const std::size_t k = n < sizeof v ? n : sizeof v;
    std::memcpy(&v, p, k);
    p += k;
    n -= k;
    return v;
  }
};

// A picture of w x h pixels; the long header with `pad` spare pixels per
// row, or the short header (unpadded rows) when `shortHeader`.
std::vector<std::uint32_t> Picture(int w, int h, int pad, bool shortHeader, std::uint32_t seed) {
  const int stride = shortHeader ? w : w + pad;
  const int header = shortHeader ? 1 : 8;
  std::vector<std::uint32_t> words(static_cast<std::size_t>(header + stride * h));
  if (shortHeader) {
    const std::uint16_t halves[2] = {static_cast<std::uint16_t>(w << 3 | 4), static_cast<std::uint16_t>(h)};
    std::memcpy(words.data(), halves, 4);
  } else {
    const std::uint32_t head[8] = {7, 4, static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h),
                                   static_cast<std::uint32_t>(stride * 4), 0, 0, 0};
    std::memcpy(words.data(), head, sizeof head);
  }
  for (std::size_t i = static_cast<std::size_t>(header); i < words.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    words[i] = (seed & 7) == 0 ? 0xFFFF00FFu : seed;  // some mask-coloured pixels
  }
  return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader r{data, size};
  const std::uint8_t shape = r.Take<std::uint8_t>();
  const int sw = 1 + r.Take<std::uint8_t>() % 40, sh = 1 + r.Take<std::uint8_t>() % 40;
  const int dw = 1 + r.Take<std::uint8_t>() % 64, dh = 1 + r.Take<std::uint8_t>() % 64;
  const auto x = r.Take<std::int16_t>(), y = r.Take<std::int16_t>();
  const auto scale = r.Take<float>(), angle = r.Take<float>();
  const auto flags = r.Take<std::uint8_t>(), alpha = r.Take<std::uint8_t>();
  std::vector<std::uint32_t> src = Picture(sw, sh, shape & 3, shape & 4, 1);
  std::vector<std::uint32_t> dst = Picture(dw, dh, (shape >> 3) & 3, shape & 32, 2);
  GFXPut(dst.data(), src.data(), x, y, scale, angle, flags, alpha);
  return 0;
}

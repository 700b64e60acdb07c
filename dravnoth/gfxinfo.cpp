// Header reading and the edge finder.
#include <cstring>

#include "dravnoth/gfxview.h"

namespace dravnoth::gfx {

// Fails on null, on bytes per pixel other than 1, 2 or 4, on a side not above zero, and on a pitch
// shorter than a row, the product taken in 64 bits so it cannot wrap.
bool ViewPicture(const void* img, PixelView& view) {
  if (img == nullptr) return false;
  const GFXINFO_T info = GFXInfo(const_cast<void*>(img));
  const std::uint32_t bpp = info.bytesPerPixel;
  if ((bpp != 1 && bpp != 2 && bpp != 4) || info.width <= 0 || info.height <= 0) return false;
  if (info.pitch < info.width * static_cast<std::int64_t>(bpp)) return false;
  // Pixels begin after the header GFXInfo measured: 32 bytes for the long kind, 4 for the short.
  view.first = const_cast<std::uint8_t*>(static_cast<const std::uint8_t*>(img)) + info.headerSize;
  view.width = info.width;
  view.height = info.height;
  view.pitch = info.pitch;
  view.bytesPerPixel = bpp;
  return true;
}

namespace {

std::uint32_t PixelAt(const PixelView& v, std::int32_t x, std::int32_t y) {
  // No bounds check: callers keep x and y inside the picture; memcpy reads pixels at any alignment
  // the pitch leaves.
  const std::uint8_t* p = v.first + static_cast<std::intptr_t>(y) * v.pitch + static_cast<std::intptr_t>(x) * v.bytesPerPixel;
  switch (v.bytesPerPixel) {
    case 1:
      return *p;
    case 2: {
      std::uint16_t w;
      std::memcpy(&w, p, 2);
      return w;
    }
    default: {
      std::uint32_t w;
      std::memcpy(&w, p, 4);
      return w;
    }
  }
}

}  // namespace
}  // namespace dravnoth::gfx

using dravnoth::gfx::PixelView;

GFXINFO_T GFXInfo(void* img) noexcept {
  GFXINFO_T info{};
  if (img == nullptr) return info;
  std::uint32_t words[5];
  std::memcpy(words, img, 4);
  // A first word of 7 marks the long header of five 32-bit words; any other value is read as two
  // 16-bit halves.
  if (words[0] == 7) {
    std::memcpy(words, img, sizeof words);
    info.headerKind = 7;
    info.bytesPerPixel = words[1];
    info.width = static_cast<std::int32_t>(words[2]);
    info.height = static_cast<std::int32_t>(words[3]);
    info.pitch = static_cast<std::int32_t>(words[4]);
    info.headerSize = 32;
  } else {
    std::uint16_t halves[2];
    std::memcpy(halves, img, 4);
    info.headerKind = 0;
    // Low 3 bits give bytes per pixel, the upper 13 the width: 0x0A04 is 4 bytes a pixel, 320
    // wide.
    info.bytesPerPixel = halves[0] & 7u;
    info.width = halves[0] >> 3;
    info.height = halves[1];
    info.pitch = info.width * static_cast<std::int32_t>(info.bytesPerPixel);
    info.headerSize = 4;
  }
  return info;
}

std::int32_t GFXBoundaries(void* img, std::uint8_t flags, std::uint32_t color) noexcept {
  PixelView v;
  if (!dravnoth::gfx::ViewPicture(img, v)) return 0;
  // Bit 1 searches columns, else bit 2 rows; the result is the first index whose line holds a
  // pixel unlike color, and 0 when none does.
  const bool fromEnd = (flags & 8) != 0;
  // The counters are 16-bit: larger pictures are searched in their first 65535 lines.
  if (flags & 1) {
    const std::int32_t w = v.width > 65535 ? 65535 : v.width;
    for (std::int32_t i = 0; i < w; ++i) {
      const std::int32_t col = fromEnd ? v.width - 1 - i : i;
      for (std::int32_t row = 0; row < v.height && row < 65535; ++row) {
        if (dravnoth::gfx::PixelAt(v, col, row) != color) return col;
      }
    }
  } else if (flags & 2) {
    const std::int32_t h = v.height > 65535 ? 65535 : v.height;
    for (std::int32_t i = 0; i < h; ++i) {
      const std::int32_t row = fromEnd ? v.height - 1 - i : i;
      for (std::int32_t col = 0; col < v.width && col < 65535; ++col) {
        if (dravnoth::gfx::PixelAt(v, col, row) != color) return row;
      }
    }
  }
  return 0;
}

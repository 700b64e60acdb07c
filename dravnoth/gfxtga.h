// TGA files as FreeImage's reader is given them. The reader trusts the file:
// it follows a TGA 2.0 footer to the extension area and its postage stamp,
// reading past what the file holds, and its run-length decoder writes past
// its buffer on damaged packets. So it reads the header, the colour map and
// the pixels alone, uncompressed, and never what follows them.
#pragma once

#include <FreeImage.h>

#include <cstddef>
#include <cstdint>

namespace dravnoth::gfx {

struct TgaLayout {
  std::uint64_t width = 0, height = 0;
  std::uint64_t pixelBytes = 0;  // 1 to 4
  std::uint64_t colourMapBytes = 0;
  std::uint64_t pixelsAt = 0;  // past the header, the identifier and the colour map
  bool runLength = false;
};

// The header, with an image type and pixel depth FreeImage reads, and the
// identifier and colour map inside the file; with a TGA 2.0 footer, the areas
// it points at (extension area, postage stamp, scan-line and colour
// correction tables, developer area) inside the file before it. False when
// any of that is not so.
bool ReadTgaLayout(const std::uint8_t* data, std::size_t size, TgaLayout& out);

// FreeImage's decoding of the picture from an uncompressed TGA made as it
// reads: the header (no identifier, the type uncompressed), the colour map,
// the pixels (their packets decoded on the way) and a footer that points at
// nothing; no copy of the pixels is held. Null when the file ends before its
// last pixel, a packet runs past the picture's end, or FreeImage cannot
// decode it.
FIBITMAP* DecodeTga(const std::uint8_t* data, std::size_t size, const TgaLayout& layout, int flags);

}  // namespace dravnoth::gfx

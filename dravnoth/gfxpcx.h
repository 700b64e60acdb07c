// PCX writer: FreeImage reads PCX but cannot write it.
#pragma once

#include <FreeImage.h>

#include <cstdint>
#include <vector>

namespace dravnoth::gfx {

// A 24-bit bitmap as the bytes of a version-5 PCX file: three 8-bit planes
// (red, green, blue) per scanline, run-length coded. Empty when the bitmap
// is not 24-bit or too large for the format.
std::vector<std::uint8_t> EncodePcx(FIBITMAP* dib24);

}  // namespace dravnoth::gfx

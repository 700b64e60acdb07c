// PCX writer: FreeImage reads PCX but cannot write it.
#pragma once

#include <FreeImage.h>

#include <string>

namespace dravnoth::gfx {

// A 24-bit bitmap as a version-5 PCX file: three 8-bit planes (red, green,
// blue) per scanline, run-length coded. False when the bitmap is not 24-bit,
// too large for the format, or the file cannot be written.
bool WritePcx(FIBITMAP* dib24, const std::string& file);

}  // namespace dravnoth::gfx

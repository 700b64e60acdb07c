// The copy of a FreeImage bitmap into a new picture, for the library's own
// loads as well as the export.
#pragma once

#include <FreeImage.h>

namespace dravnoth::gfx {

// The bitmap as a new 32-bit picture, or null. With `spend` the pages of the
// bitmap's pixels are given back to the system as their rows are copied, so
// that the bitmap and the picture are never both held whole; the bitmap is
// then fit only to be unloaded, and must be one the caller owns.
void* PictureOf(FIBITMAP* dib, bool spend);

}  // namespace dravnoth::gfx

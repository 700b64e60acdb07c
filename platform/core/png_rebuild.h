// A PNG rebuilt for libpng (behind face 1's LoadImage and behind
// FreeImage): its chunks checked against the end of the file, and only
// those that make the picture's pixels passed on.
//
// Kept as they are: the signature, every critical chunk (the header, the
// palette, the end, and any libpng refuses) up to the end chunk, the image
// data's first run of IDAT chunks (libpng decodes no other), and before the
// image data the ancillary chunks libpng applies to pixels: the
// transparency (tRNS) and what sets the gamma FreeImage corrects by (gAMA,
// cHRM, sRGB, iCCP: one of them invalid or repeated leaves the gamma
// unset, so each is kept as often as it comes). Text, metadata, other
// ancillary chunks and anything after the end chunk are dropped: libpng
// would pass over them, but it inflates every compressed text chunk.
//
// Damaged, with why, where a chunk's stated length runs past the end of the
// file, and where a chunk up to the end of the image data has a type that is
// not four letters or, critical, a wrong checksum (libpng refuses either;
// past the image data, where only FreeImage's reading goes on to the end, a
// chunk of such a type is kept for it to refuse). The file may end between
// chunks: the rebuilt one ends there too.
#pragma once

#include "platform/core/byte_cursor.h"
#include "platform/core/rebuilt_file.h"

namespace plat::core {

// From the start of the file (its 8-byte signature): null, with the file as
// libpng is to read it in `out`; or why it is damaged.
const char* RebuildPng(ByteCursor& in, RebuiltFile& out);

}  // namespace plat::core

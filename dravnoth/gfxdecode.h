// FreeImage's decoding of a picture file whose size was read and held to the
// limit and to the file's bytes. Its TGA and PCX readers trust the file and
// read or write past their buffers where it does not hold what they follow,
// so they are given only what was checked to hold (a PNG or JPEG was
// rebuilt before FreeImage first read it: plat::core::RebuildInPlace).
#pragma once

#include <FreeImage.h>

#include <cstddef>
#include <cstdint>

#include "dravnoth/gfxsize.h"

namespace dravnoth::gfx {

// The decoded bitmap, or null when the file is damaged. `stream` is over the
// file's `data`; a TGA is decoded from its header, colour map and pixels
// alone (its run-length packets decoded here), a PCX only when its scan lines
// (and a 256-colour palette after them) are whole.
FIBITMAP* DecodeChecked(FREE_IMAGE_FORMAT format, FIMEMORY* stream, const std::uint8_t* data, std::size_t size,
                        const StatedSize& stated, int flags);

}  // namespace dravnoth::gfx

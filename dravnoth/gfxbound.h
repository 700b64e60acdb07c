// Whether a picture file's bytes could hold the pixels its header states.
// Every format has a densest coding (deflate's longest matches, GIF's longest
// LZW strings, the longest run of each run-length coding, the fixed size of
// uncompressed and block-compressed data, JPEG's fewest bits per block): a
// header stating more pixels than the file could code that way is forged or
// cut, and refused before a decoder allocates or fills the picture.
#pragma once

#include <FreeImage.h>

#include <cstddef>
#include <cstdint>

#include "dravnoth/gfxsize.h"
#include "platform/core/jpeg_frame.h"
#include "platform/core/picture_bound.h"

namespace dravnoth::gfx {

// The most pixels any file byte may stand for and pass (but for a small
// picture in a coding that makes pixels at no cost): a 1-bit PNG at
// deflate's best case (8 pixels an inflated byte), with the margin.
inline constexpr std::uint64_t kMostPixelsPerFileByte =
    8 * plat::core::kDeflateBytes.units / plat::core::kDeflateBytes.perBytes * plat::core::kExpansionMargin;

// True when a file of `fileBytes` bytes could hold the `stated` picture at
// its format's densest coding (with a margin: a genuine file always passes;
// a coding without an honest best case is held to one only where the
// picture is large). `data` holds the `size` bytes FreeImage reads: the file,
// or for a PNG or JPEG the file rebuilt, which is held to the file's length.
bool FileCanHold(FREE_IMAGE_FORMAT format, const std::uint8_t* data, std::size_t size, std::uint64_t fileBytes,
                 const StatedSize& stated);

// A JPEG's frame as libjpeg will read it (plat::core::ReadJpegFrame), or
// false when the file ends before it or libjpeg would refuse it.
bool ReadJpegFrame(const std::uint8_t* data, std::size_t size, plat::core::JpegFrame& out);

// Whether the file's coding can make pixels at no cost in bytes, so that no
// honest best case bounds it: arithmetic coding (one flat colour codes
// thousands of blocks a byte) and RLE BMP (its escapes leave pixels
// unwritten). Such a file is held to its bytes only where the picture is
// large.
bool CodesPixelsAtNoCost(FREE_IMAGE_FORMAT format, const std::uint8_t* data, std::size_t size);

}  // namespace dravnoth::gfx

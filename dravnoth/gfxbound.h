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

// True when the file of `size` bytes could hold the `stated` picture at its
// format's densest coding (with a margin: a genuine file always passes; a
// coding without an honest best case is held to one only where the picture
// is large).
bool FileCanHold(FREE_IMAGE_FORMAT format, const std::uint8_t* data, std::size_t size, const StatedSize& stated);

// A JPEG's frame as libjpeg will read it (plat::core::ReadJpegFrame), or
// false when the file ends before it or libjpeg would refuse it.
bool ReadJpegFrame(const std::uint8_t* data, std::size_t size, plat::core::JpegFrame& out);
// Whether a JPEG's scans, up to the end of the image, go over its blocks no
// more often than a real encoder's may (plat::core::kJpegScanPasses):
// libjpeg decodes every scan, a repeated one too, each over the whole
// picture.
bool JpegScansWithinPasses(const std::uint8_t* data, std::size_t size);

// FreeImage decodes the thumbnail an Exif segment (APP1) holds with none of
// the checks a picture gets (an 834-byte file's thumbnail stating a
// 16384x16384 progressive picture took 2.3 GB, one repeating a scan took a
// minute and more), and the picture loaded keeps no metadata: each APP1
// segment libjpeg would read is made an APP15 segment, which it passes over
// and FreeImage never reads.
void HideJpegApp1Segments(std::uint8_t* data, std::size_t size);

// Whether the file's coding can make pixels at no cost in bytes, so that no
// honest best case bounds it: arithmetic coding (one flat colour codes
// thousands of blocks a byte) and RLE BMP (its escapes leave pixels
// unwritten). Such a file is held to its bytes only where the picture is
// large.
bool CodesPixelsAtNoCost(FREE_IMAGE_FORMAT format, const std::uint8_t* data, std::size_t size);

}  // namespace dravnoth::gfx

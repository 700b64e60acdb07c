// A JPEG rebuilt for libjpeg (behind face 1's LoadImage and behind
// FreeImage): its segments walked once, as libjpeg reads them, and only
// those it needs for the pixels passed on.
//
// Kept as they are: the start of image, the quantization and Huffman
// tables, arithmetic coding conditions, the restart interval, the frame,
// each scan with its coded data (up to the first marker that is not a
// restart marker), and the end of image. Of the application segments only
// what libjpeg reads to choose the colour space before the first scan: a
// JFIF segment's 14 bytes (its thumbnail left out) and the last Adobe
// segment's 12 (its colour transform). Every other segment (Exif, XMP, ICC
// profiles, JFXX thumbnails, comments), markers libjpeg does not know and
// bytes between segments are dropped; libjpeg would pass over them all, so
// the pixels are the same, but FreeImage reads thumbnails and metadata out
// of them with none of the checks a picture gets.
//
// Damaged, with why, where libjpeg would refuse the file anywhere up to the
// end of the image (a second start of image or frame, a scan before the
// frame or after a picture in one scan, a malformed table or scan header, a
// scan naming a component or table that is not there, more than 10 blocks
// in an interleaved scan's unit, a progression libjpeg does not take), where
// a segment's stated length runs past the end of the file, and where the
// scans go over the picture's blocks more often than the file pays for
// (JpegScans).
#pragma once

#include <cstdint>

#include "platform/core/byte_cursor.h"
#include "platform/core/rebuilt_file.h"

namespace plat::core {

// libjpeg decodes every scan it meets before the end of the image, a scan
// that repeats one before it too (it only warns), each over all the blocks
// of its components. A real encoder's default scans go over each
// component's blocks at most 6 or 7 times (libjpeg's progression 6,
// mozjpeg's and jpegli's deepest about as many; a sequential picture once),
// and twice that and more is allowed for nothing. Longer progressions are
// genuine too (cjpeg's custom scans: 20 over a grey picture, 18 to 21 over
// one in colour), and each of their scans carries coded data, where a
// hostile file repeats scans of a few bytes each: a pass past the free ones
// is paid by the scans' coded bytes, each paying for this many blocks. In
// Huffman codes a scan's coded data, however little it says, costs at least
// a bit a block for the first pass over the DC coefficients and a bit for
// each refinement of them, so each DC scan alone pays for 8 passes.
inline constexpr std::uint64_t kJpegFreePasses = 16;
inline constexpr std::uint64_t kJpegBlocksPerCodedByte = 64;

struct JpegScans {
  // The frame's blocks, each component's rounded up to whole groups of its
  // sampling, as the decoder lays them out.
  std::uint64_t frameBlocks = 0;
  // The blocks all the scans go over together, and the bytes of their coded
  // data.
  std::uint64_t scanBlocks = 0;
  std::uint64_t codedBytes = 0;

  bool WithinPasses() const;
};

// From the start of the file (its first bytes FF D8): null, with the file
// as libjpeg is to read it in `out` and what its scans cost in `scans`; or
// why it is damaged. The file may end anywhere outside a segment: the
// rebuilt one ends there too, as the decoder ends it.
const char* RebuildJpeg(ByteCursor& in, RebuiltFile& out, JpegScans& scans);

}  // namespace plat::core

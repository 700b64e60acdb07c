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
// profiles, JFXX thumbnails, comments) and bytes between segments are
// dropped; libjpeg would pass over them all, so the pixels are the same, but
// FreeImage reads thumbnails and metadata out of them with none of the
// checks a picture gets. So are markers libjpeg does not know (JPGn, RESn,
// DHP, EXP) where the caller's decoder goes on after one, as FreeImage's
// does; where it is libjpeg's own, which refuses them, they are damage.
//
// Damaged, with why, where libjpeg would refuse the file anywhere up to the
// end of the image (a second start of image or frame, a scan before the
// frame or after a picture in one scan, a malformed table or scan header, a
// scan naming a component or table that is not there, more than 10 blocks
// in an interleaved scan's unit, a progression libjpeg does not take), where
// a segment's stated length runs past the end of the file, and where the
// scans together may cost more decoding than the file's size allows
// (JpegScans).
#pragma once

#include <cstdint>

#include "platform/core/byte_cursor.h"
#include "platform/core/rebuilt_file.h"

namespace plat::core {

// libjpeg decodes every scan it meets before the end of the image, one that
// repeats an earlier scan too (it only warns), each over all the blocks of
// its components, and where a scan's coded data end before its blocks do it
// decodes the rest from zero bits. So the scans of a file may cost together
// what any file of its size may: 16 passes over the largest frame its size
// admits (PixelBound), in four components, the most a decoder makes a
// picture of, however much coded data they hold; or over its own frame
// where whole blocks, or a size past that bound, make it larger (the size
// rule refuses such a picture as too large). A real encoder's default scans
// go over each component 6 or 7 times; cjpeg's longer progressions take
// under 11 of those passes (39 scans over a colour picture at 4:4:4).
inline constexpr std::uint64_t kJpegFreePasses = 16;
inline constexpr std::uint64_t kJpegCostliestComponents = 4;
// A pass with nothing to decode costs little a block. Coded arithmetically,
// a block costs the decoder's decisions for each coefficient of the scan's
// band, from no data at all: once its probabilities have learnt what blocks
// hold, the zero bits past the data decode as such blocks too. A first or
// sequential scan decides up to 33 times for a coefficient (end of band,
// zero or not, sign, 16 for the size of its magnitude and 14 for its bits):
// one sequential scan over 2896x2896 in four components whose few hundred
// bytes teach it blocks of the largest coefficients is the costliest single
// scan there is. A refinement decides once for each coefficient it goes over
// (its correction bit, or whether it turns nonzero), and twice more (end of
// band, sign) for one it turns nonzero, which it can do to each coefficient
// once after its first scan (a refinement never clears one), or before any.
// Each coefficient of each block an arithmetic-coded scan goes over weighs
// those decisions, and all together may weigh what the costliest genuine
// progressions need: a first scan of every coefficient of the largest frame
// in four components (a CMYK picture's), and ten refinements of every
// coefficient in three (cjpeg's colour progressions at their finest, point
// transform 10, the most libjpeg's encoders take for 8-bit samples; its own
// progression of four components refines each twice). Huffman codes make no
// coefficient from zero bits: the decoder stops where the data end.
inline constexpr std::uint64_t kJpegFirstScanDecisions = 33;
inline constexpr std::uint64_t kJpegRefinementDecisions = 1;
inline constexpr std::uint64_t kJpegTurnDecisions = 2;
inline constexpr std::uint64_t kJpegMostRefinements = 10;
// A coefficient of the largest frame in four components: 42.
inline constexpr std::uint64_t kJpegCoefficientDecisions =
    kJpegFirstScanDecisions + (kJpegMostRefinements * kJpegRefinementDecisions + kJpegTurnDecisions) * 3 / 4;

struct JpegScans {
  // The blocks all the scans go over together, each component's rounded up
  // to whole groups of its sampling, as the decoder lays them out.
  std::uint64_t blocks = 0;
  // The blocks of the frame's largest component, laid out the same way.
  std::uint64_t componentBlocks = 0;
  // The decisions the arithmetic-coded scans may cost, as weighed above.
  std::uint64_t arithmeticDecisions = 0;
  // The file's bytes up to the end of the image.
  std::uint64_t fileBytes = 0;

  bool WithinBudget() const;
};

// What the caller's decoder does at a marker libjpeg does not know.
enum class UnknownMarkers {
  kPassedOver,  // FreeImage's: goes on
  kRefused,     // libjpeg's own
};

// From the start of the file (its first bytes FF D8): null, with the file
// as libjpeg is to read it in `out` and what its scans cost in `scans`; or
// why it is damaged. The file may end anywhere outside a segment: the
// rebuilt one ends there too, as the decoder ends it.
const char* RebuildJpeg(ByteCursor& in, RebuiltFile& out, JpegScans& scans, UnknownMarkers unknown);

}  // namespace plat::core

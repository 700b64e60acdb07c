// A JPEG's frame, read from the file's markers the way libjpeg reads them
// (the decoder behind face 1's LoadImage and behind FreeImage), so that the
// size and the costs found are those of the picture the decoder would make.
// Where libjpeg decodes a file this reader takes it too: bytes between
// segments, fill bytes, stuffed zeros and the markers without a length are
// passed over, and so is a marker libjpeg does not know (FreeImage's decoder
// goes on after one; the rebuilt file the decoders get holds none). Where
// libjpeg refuses a file before its first scan (a second SOI or frame
// header, a scan or the end before any frame, a coding it does not decode, a
// malformed frame or scan header), so does this reader; a segment running
// past the end of the file is refused too (libjpeg would read on into bytes
// the file does not hold), and so is a frame of other than 1, 3 or 4
// components, of which neither SDL_image nor FreeImage makes a picture
// (FreeImage's bitmap is too small for what libjpeg writes of 5 to 10).
#pragma once

#include <cstdint>

#include "platform/core/byte_cursor.h"
#include "platform/core/read_bytes.h"

namespace plat::core {

struct JpegFrame {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  // The 8x8 blocks of every component, each at its own sampling: what the
  // coded data must cover.
  std::uint64_t blocks = 0;
  // Sequential with Huffman codes (SOF0, SOF1), whose best case is the
  // tightest known; the other codings are progressive or arithmetic.
  bool sequentialHuffman = false;
  // Coded arithmetically (SOF9, SOF10), which has no honest best case.
  bool arithmetic = false;
  // What libjpeg holds beside the picture while it decodes one that comes in
  // several scans (progressive, or a first scan without every component):
  // every coefficient of the picture, 64 of 2 bytes a block, each
  // component's blocks rounded up to whole groups of its sampling. 0 for a
  // picture in one scan.
  std::uint64_t coefficientBytes = 0;
};

// From just past the start-of-image marker (FF D8) up to the first scan's
// header, which tells whether the picture comes in one scan; a few blocks of
// the input past that may be read. True with `out` filled when both were
// found. False with `damage` null when the input ends first; with `damage`
// saying why when libjpeg would refuse the file there or a segment runs past
// the end.
bool ReadJpegFrame(ByteCursor& in, JpegFrame& out, const char*& damage);
bool ReadJpegFrame(const ReadBytes& in, JpegFrame& out, const char*& damage);

}  // namespace plat::core

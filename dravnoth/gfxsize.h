// The size a picture file states, read from its header before anything is
// decoded, and the limit it is held to: a forged header of a few bytes may
// state gigabytes of pixels.
#pragma once

#include <FreeImage.h>

#include <cstddef>
#include <cstdint>

namespace dravnoth::gfx {

// What decoding would build: the picture's size and the bits per pixel of
// the decoder's bitmap (or of its own sample buffers where those are larger).
struct StatedSize {
  std::uint64_t width = 0;
  std::uint64_t height = 0;
  std::uint32_t bitsPerPixel = 0;
  // What the decoder holds beside its bitmap while it decodes: a JPEG in
  // several scans keeps every coefficient of the picture.
  std::uint64_t decoderBytes = 0;
};

enum class SizeRead {
  kRead,
  kDamaged,      // the header cannot be read
  kUnsupported,  // a format whose reader is not trusted with hostile files
};

// The formats loaded: BMP, PNG, JPEG, PCX, TGA, GIF, DDS, PNM and HDR; any
// other is unsupported. `stream` is left at its start.
SizeRead ReadStatedSize(FREE_IMAGE_FORMAT format, FIMEMORY* stream, const std::uint8_t* data, std::size_t size,
                        StatedSize& out);

// Both held to the platform's picture limit, plat::core::PictureLimit(),
// which a process that must stay small lowers (the fuzz target).
// A 32-bit picture of this size can be made; 0 on either side stands for the
// picture's own size (a requested size) and passes.
bool PictureFits(std::uint64_t width, std::uint64_t height);
// Both the decoder's bitmap and the 32-bit picture stay within the limit;
// so does the 32-bit picture the decoder makes, with its sides divided by
// `reduction` (rounded up), beside what the decoder holds while it decodes.
bool DecodeFits(const StatedSize& size, std::uint64_t reduction = 1);

}  // namespace dravnoth::gfx

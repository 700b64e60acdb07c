// The size a GIF, PNG or JPEG file states, read from its header alone, so
// that a picture too large for memory is refused before a decoder makes room
// for it. Each format is read the way its decoder (SDL_image's, behind face
// 1's LoadImage) reads it: the size found is the size of the picture the
// decoder would make.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/jpeg_frame.h"

namespace plat::v1::detail {

enum class PictureFormat { Unknown, Gif, Png, Jpeg };

struct PictureHeader {
  PictureFormat format = PictureFormat::Unknown;
  long long width = 0;
  long long height = 0;
  // Why a picture of a known format was refused, when it is more than a
  // header cut short or stating no size.
  const char* damage = nullptr;
  // What bounds the picture a file of its size can hold: PNG's bits per
  // pixel; JPEG's frame (its blocks, its coding, and the coefficients the
  // decoder holds beside the picture).
  int bitsPerPixel = 0;
  core::JpegFrame jpeg;
};

// Reads up to `n` bytes into `out`, going on from the last read (the first
// from the start of the file); fewer only at the end of the input.
using core::ReadBytes;

// The format (from the file's first bytes) and the picture's stated size:
// PNG's IHDR, the first frame of a GIF (the one a picture loader decodes;
// the logical screen may differ), JPEG's frame header (core::ReadJpegFrame,
// to its first scan's header). Reads no further than that (for a GIF, to the
// end of that frame's data; for a JPEG, a few KB past it), and never more
// than the input holds. False when the format is none
// of these, the header is cut short or states a size of 0, or a GIF's first
// frame holds codes no LZW decoder can have made: SDL_image's GIF reader
// writes outside its picture on some such frames. Format is set as soon as
// it is known.
bool ReadPictureHeader(const ReadBytes& read, PictureHeader& out);
// The same for a file in memory.
bool ReadPictureHeader(const std::uint8_t* data, std::size_t size, PictureHeader& out);

// Whether a file of `fileBytes` bytes could hold the picture its header
// states (core::CouldHold, at its format's best compression), where it is
// held to its bytes at all.
bool FileCouldHold(const PictureHeader& header, std::uint64_t fileBytes);
// False for a small arithmetic-coded JPEG: arithmetic coding has no honest
// best case (core::LargePicture).
bool HeldToItsBytes(const PictureHeader& header);

}  // namespace plat::v1::detail

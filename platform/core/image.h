// Pictures in our own memory.
//
// An ImageBuffer is one block: a 32-byte header of little-endian 32-bit words
// (7, bytes per pixel, width, height, pitch, three reserved zero words) and
// then the rows, top row first, `pitch` bytes apart. Buffers we make have a
// pitch rounded up to 16 bytes and start on a 16-byte boundary, so every row
// is aligned. They are one malloc-family block: DestroyImage (free) is all a
// host needs to release one, whoever made it.
//
// Older buffers with a 4-byte header (16-bit word width << 3 | bytes per
// pixel, then 16-bit height, unpadded rows) are read as sources: Surface
// gives one view of either kind.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/types.h"

namespace plat::core {

inline constexpr std::uint32_t kImageMagic = 7;
// The largest picture CreateImage makes or a picture file may state, in
// pixel bytes: 1 GiB keeps every offset in an int.
inline constexpr std::size_t kMaxImageBytes = std::size_t{1} << 30;
inline constexpr ColorValue kMaskColor = 0xFFFF00FFu;  // transparent drawing skips R,G,B = FF,00,FF

struct ImageBuffer {
  std::uint32_t magic;
  std::uint32_t bytesPerPixel;
  std::int32_t width;
  std::int32_t height;
  std::int32_t pitch;
  std::uint32_t reserved[3];

  std::uint8_t* Pixels() { return reinterpret_cast<std::uint8_t*>(this) + sizeof(ImageBuffer); }
  const std::uint8_t* Pixels() const { return reinterpret_cast<const std::uint8_t*>(this) + sizeof(ImageBuffer); }
};
static_assert(sizeof(ImageBuffer) == 32);

// A view of the pixels of an image of either header kind (or of any memory).
struct Surface {
  std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int bpp = 0;  // bytes per pixel: 1, 2 or 4
  int pitch = 0;

  bool Valid() const { return pixels != nullptr && width > 0 && height > 0; }
  std::uint8_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * pitch; }
  std::uint32_t* Row32(int y) const { return reinterpret_cast<std::uint32_t*>(Row(y)); }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// The picture limit in force: kMaxImageBytes, unless lowered (a fuzz target
// lowers it so that a legitimate large picture stays within its memory cap).
std::size_t PictureLimit();
// Sets the limit, at most kMaxImageBytes; 0 puts kMaxImageBytes back.
void SetPictureLimit(std::size_t bytes);
// Whether a picture of this size fits: sides at least 1, and its rows at
// `bytesPerPixel`, padded as CreateImage pads them, within PictureLimit();
// with `besides` bytes that its decoder holds while it makes the picture
// (a JPEG's coefficients), both together within it.
bool PictureFits(long long width, long long height, int bytesPerPixel, std::uint64_t besides = 0);

// A new buffer, every pixel `fill` (an index on 8-bit pictures). Null for a
// size below 1, a depth other than 1, 2 or 4 bytes, or a picture too large.
ImageBuffer* CreateImage(int width, int height, int bytesPerPixel, ColorValue fill = 0);
// Frees a buffer made by CreateImage; null does nothing.
void DestroyImage(ImageBuffer* image);

// The view of a buffer of either header kind; an invalid surface for null or
// for a header with width/height below 1 or a depth other than 1, 2 or 4.
Surface SurfaceOf(const void* buffer);
inline Surface SurfaceOf(const ImageBuffer* buffer) { return SurfaceOf(static_cast<const void*>(buffer)); }

// Every pixel of a surface set to one value.
void FillSurface(const Surface& s, ColorValue value);

}  // namespace plat::core

#include "platform/core/image.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace plat::core {

namespace {

std::size_t& Limit() {
  static std::size_t limit = kMaxImageBytes;
  return limit;
}

// Pitch for a new picture: a whole number of 16-byte blocks.
int PitchFor(int width, int bpp) { return (width * bpp + 15) & ~15; }

}  // namespace

std::size_t PictureLimit() { return Limit(); }

void SetPictureLimit(std::size_t bytes) { Limit() = bytes == 0 || bytes > kMaxImageBytes ? kMaxImageBytes : bytes; }

bool PictureFits(long long width, long long height, int bytesPerPixel, std::uint64_t besides) {
  if (width < 1 || height < 1 || bytesPerPixel < 1 || bytesPerPixel > 4) return false;
  // Sides past 2^24 pixel bytes would overflow the padded pitch below.
  if (width > (1 << 24) / bytesPerPixel || height > (1 << 24)) return false;
  const auto pitch = static_cast<std::size_t>(PitchFor(static_cast<int>(width), bytesPerPixel));
  const std::size_t bytes = pitch * static_cast<std::size_t>(height);
  return bytes <= Limit() && besides <= Limit() - bytes;
}

ImageBuffer* CreateImage(int width, int height, int bytesPerPixel, ColorValue fill) {
  if (bytesPerPixel != 1 && bytesPerPixel != 2 && bytesPerPixel != 4) return nullptr;
  if (!PictureFits(width, height, bytesPerPixel)) return nullptr;
  const int pitch = PitchFor(width, bytesPerPixel);
  const std::size_t bytes = static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height);
  // calloc, not allocation and a fill of zeros: the pages of a large picture
  // are then made only as its rows are written, so a picture being converted
  // into it does not hold all of both at once.
  static_assert(alignof(std::max_align_t) >= 16);
  void* block = std::calloc(1, sizeof(ImageBuffer) + bytes);
  if (block == nullptr) return nullptr;
  auto* image = static_cast<ImageBuffer*>(block);
  image->magic = kImageMagic;
  image->bytesPerPixel = static_cast<std::uint32_t>(bytesPerPixel);
  image->width = width;
  image->height = height;
  image->pitch = pitch;
  std::memset(image->reserved, 0, sizeof image->reserved);
  // Padding bytes are zero too, so a saved or compared buffer is deterministic.
  if (fill != 0) FillSurface(SurfaceOf(image), fill);
  return image;
}

void DestroyImage(ImageBuffer* image) { std::free(image); }

Surface SurfaceOf(const void* buffer) {
  Surface s;
  if (buffer == nullptr) return s;
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  std::uint32_t first;
  std::memcpy(&first, bytes, 4);
  int width, height, bpp, pitch, headerBytes;
  if (first == kImageMagic) {
    std::int32_t words[5];
    std::memcpy(words, bytes, sizeof words);
    bpp = words[1];
    width = words[2];
    height = words[3];
    pitch = words[4];
    headerBytes = 32;
  } else {
    std::uint16_t w0, w1;
    std::memcpy(&w0, bytes, 2);
    std::memcpy(&w1, bytes + 2, 2);
    width = w0 >> 3;
    bpp = w0 & 7;
    height = w1;
    pitch = width * bpp;
    headerBytes = 4;
  }
  if (width < 1 || height < 1 || (bpp != 1 && bpp != 2 && bpp != 4)) return s;
  if (pitch < width * bpp) return s;
  s.pixels = const_cast<std::uint8_t*>(bytes + headerBytes);
  s.width = width;
  s.height = height;
  s.bpp = bpp;
  s.pitch = pitch;
  return s;
}

void FillSurface(const Surface& s, ColorValue value) {
  if (!s.Valid()) return;
  for (int y = 0; y < s.height; ++y) {
    std::uint8_t* row = s.Row(y);
    switch (s.bpp) {
      case 1:
        std::memset(row, static_cast<int>(value & 0xFF), static_cast<std::size_t>(s.width));
        break;
      case 2: {
        const auto v = static_cast<std::uint16_t>(value);
        for (int x = 0; x < s.width; ++x) std::memcpy(row + 2 * x, &v, 2);
        break;
      }
      default: {
        auto* p = reinterpret_cast<std::uint32_t*>(row);
        for (int x = 0; x < s.width; ++x) p[x] = value;
      }
    }
  }
}

}  // namespace plat::core

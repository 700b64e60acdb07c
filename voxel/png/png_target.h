// Picture targets: the eight operations through which the PNG decoder and
// encoder make, measure and address pictures. Every operation but
// DestroyPicture returns 0 for success and -1 for failure.
//   1: ImageBuffer with the older 4-byte header (width << 3 | bytes, height)
//   2: ImageBuffer with the 32-byte header, rows padded to 32 bytes
//   3: raw RGBA words, the picture's top row last in memory
#pragma once

#include <cstddef>
#include <cstdint>

namespace voxel {

// Row formats a picture's pixels can have (what the decoder converts into).
enum RowFormat : int32_t {
  RowFormat8 = 0,           // grey sample or palette index
  RowFormatRgb565 = 1,      // 16 bits
  RowFormatArgbOpaque = 2,  // 0xAARRGGBB, alpha 255
  RowFormatArgb = 3,        // 0xAARRGGBB
  RowFormatRgbaBytes = 4,   // bytes R, G, B, A
};

struct PngTarget {
  // Makes the picture unless *picture already holds one. *bits is the
  // requested bits per pixel (0: chosen from the colour type); it may be changed.
  int32_t (*CreatePicture)(void** picture, int32_t width, int32_t height, int32_t* bits, int32_t colourType,
                           int32_t bitDepth);
  void (*DestroyPicture)(void* picture);
  int32_t (*PictureWidth)(const void* picture, int32_t* width);
  int32_t (*PictureHeight)(const void* picture, int32_t* height);
  int32_t (*PictureBitsPerPixel)(const void* picture, int32_t* bits);
  int32_t (*PictureRowFormat)(const void* picture, int32_t* format);
  // Row 0 is the picture's top row.
  int32_t (*PictureRowPointer)(void* picture, uint8_t** row, int32_t rowIndex);
  int32_t (*PicturePaletteFormat)(int32_t* format);
};

// The table of target 1, 2 or 3; nullptr for any other number.
const PngTarget* PngTargetByNumber(int32_t target) noexcept;

// A picture over pixels its caller owns, laid out as target 3's (RGBA bytes,
// the top row last): the decoder writes straight into them and nothing is
// made or freed. With `oneRow` every row is the same one row of `pixels`, so
// that a picture can be decoded and checked without being kept.
struct PixelView {
  uint8_t* pixels = nullptr;
  int32_t width = 0, height = 0;
  bool oneRow = false;
};
// Its operations take a PixelView* as the picture.
const PngTarget& PixelViewTarget() noexcept;

// Zero-filled, 16-byte aligned, with at least 20 spare bytes before the result
// (target 3 keeps its size there). Sizes of 0 or less give nullptr.
void* AlignedAlloc(int64_t size) noexcept;
void AlignedFree(void* address) noexcept;

// Largest picture the targets make, in bytes: the 32-bit signed range.
inline constexpr int64_t kMaxPictureBytes = INT32_MAX - 64;

// The picture byte limit in force: kMaxPictureBytes unless lowered. The
// decoder refuses a header whose picture, rows or image data would pass it,
// before inflating anything; a fuzz target lowers it to stay within its
// memory and time per input. Values are clamped to 1 .. kMaxPictureBytes.
int64_t PictureByteLimit() noexcept;
void SetPictureByteLimit(int64_t bytes) noexcept;

// rows * rowBytes + extra, or -1 when that is above the picture byte limit.
// Checked before multiplying: sizes from a file's header may both be near 2^31.
inline int64_t PictureBytes(int64_t rowBytes, int64_t rows, int64_t extra) noexcept {
  const int64_t limit = PictureByteLimit();
  if (rowBytes <= 0 || rows <= 0 || extra > limit || rows > (limit - extra) / rowBytes) return -1;
  return rowBytes * rows + extra;
}

}  // namespace voxel

// The PNG decoder: whole file in memory, every chunk's CRC checked, the image
// data inflated a batch of rows at a time, filters and Adam7 undone, and each
// row handed to a row converter that writes it into a picture of a target.
#pragma once

#include <cstdint>
#include <vector>

#include "voxel/png/png_format.h"
#include "voxel/png/png_target.h"

namespace voxel {

struct PngChunk {
  uint32_t length = 0;
  char type[4] = {};
  const uint8_t* data = nullptr;  // into the input, not a copy
  uint32_t crc = 0;               // as stored
};

struct PngDecoder {
  int32_t width = 0, height = 0;
  uint8_t bitDepth = 0, colourType = 0, compressionMethod = 0, filterMethod = 0, interlaceMethod = 0;
  uint8_t palette[256][3] = {};
  int32_t paletteCount = 0;
  int32_t hasTransparency = 0;
  uint8_t alphaTable[256] = {};
  uint16_t greyKey = 0, redKey = 0, greenKey = 0, blueKey = 0;
  const uint8_t* input = nullptr;
  uint32_t inputSize = 0;
  uint32_t offset = 0;
  int32_t bytesPerPixel = 1;
  std::vector<PngChunk> chunks;
  int32_t ready = 0;
  int32_t decoded = 0;
  // Width of the picture being written: converters never write at or past it.
  int32_t outputWidth = 0;
};

// Smallest input the loader looks at.
inline constexpr int32_t kPngMinimumSize = 49;
// The signature and the header chunk without its CRC.
inline constexpr int32_t kPngHeaderBytes = 29;

// What the first kPngHeaderBytes of a file say, before anything is inflated:
// Invalid unless they are the signature and a header chunk the decoder takes
// (its CRC is not checked here); TooLarge when the picture, a row or the image
// data of that header would pass the picture byte limit. The decoder refuses
// the same headers. width and height are set unless Invalid (else 0).
enum class PngHeaderStatus { Valid, Invalid, TooLarge };
PngHeaderStatus PngCheckHeader(const uint8_t* data, int64_t size, int32_t* width, int32_t* height) noexcept;

// Decodes size bytes into a new picture of target 1, 2 or 3 (32 bits per
// pixel); nullptr on any failure. Release it with the target's DestroyPicture.
void* PngLoadMem(const uint8_t* data, int32_t size, int32_t target) noexcept;
void* PngLoad(const char* name, int32_t target) noexcept;

// Width and height from the eight bytes at offset 16 after a PNG signature;
// both 0 when that cannot be read (or the name is not a regular file).
void PngDimensions(const char* name, int32_t* width, int32_t* height) noexcept;
void PngDimensionsMem(const uint8_t* data, int32_t size, int32_t* width, int32_t* height) noexcept;

// The whole file in a malloc'd buffer (release with free); nullptr when it is
// missing, not a regular file (never waited for: a FIFO is refused), unreadable,
// empty or beyond the 32-bit signed range. ReadWholeFd reads an open file
// from its start.
uint8_t* ReadWholeFile(const char* name, int32_t* size) noexcept;
uint8_t* ReadWholeFd(int fd, int32_t* size) noexcept;

// The steps, for callers that want a palette or other bits per pixel. Each
// step inside reports failure as false; these keep the numbers callers know.
// PngParse checks the chunks, the header, the palette and the transparency;
// PngDecode inflates the image data as it converts the rows, so a stream that
// is damaged or of the wrong length is refused there.
void InitDecoder(PngDecoder& d, const uint8_t* input, uint32_t size) noexcept;
int32_t PngParse(PngDecoder& d) noexcept;  // 0 success, 1 failure
// 0 success, -1 failure. paletteOut (may be null) receives 256 entries in the
// target's palette format.
int32_t PngDecode(PngDecoder& d, int32_t bits, void** picture, void* paletteOut, const PngTarget& target) noexcept;
void ReleaseDecoder(PngDecoder& d) noexcept;

}  // namespace voxel

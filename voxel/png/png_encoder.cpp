#include "voxel/png/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "voxel/png/png_format.h"

namespace voxel {
namespace {

// Signature, header chunk, IDAT head and CRC, end chunk.
constexpr int64_t kFixedBytes = 57;

uint8_t* PutChunkHead(uint8_t* p, uint32_t length, const char* type) {
  WriteBe32(p, length);
  std::memcpy(p + 4, type, 4);
  return p + 8;
}

// Writes the CRC of the chunk whose head is at 'head' and whose data ends at p.
uint8_t* PutChunkCrc(uint8_t* head, uint8_t* p) {
  WriteBe32(p, ChunkCrc(head + 4, head + 8, static_cast<uint32_t>(p - head - 8)));
  return p + 4;
}

// Memory B, G, R, A (a 0xAARRGGBB word) becomes R, G, B, A: bytes 0 and 2
// of each word change places. Kept apart so that the loop vectorises.
void SwizzleRow(uint8_t* __restrict out, const uint8_t* __restrict src, int32_t w, bool rgbaBytes) {
  if (rgbaBytes) {
    std::memcpy(out, src, static_cast<size_t>(w) * 4);
    return;
  }
  for (int32_t x = 0; x < w; ++x) {
    uint32_t v;
    std::memcpy(&v, src + int64_t{x} * 4, 4);
    v = (v & 0xFF00FF00u) | (v >> 16 & 0xFFu) | (v & 0xFFu) << 16;
    std::memcpy(out + int64_t{x} * 4, &v, 4);
  }
}

}  // namespace

uint8_t* PngEncode(int32_t* size, void* picture, const PngTarget& target) noexcept {
  *size = 0;
  int32_t w = 0, h = 0, bits = 0, format = RowFormatArgb;
  if (!picture || target.PictureWidth(picture, &w) != 0 || target.PictureHeight(picture, &h) != 0 ||
      target.PictureBitsPerPixel(picture, &bits) != 0 || bits != 32 || w <= 0 || h <= 0)
    return nullptr;
  // Pictures whose bytes are already R, G, B, A are written as they lie; the
  // rest hold 0xAARRGGBB words.
  if (target.PictureRowFormat(picture, &format) != 0) format = RowFormatArgb;
  const bool rgbaBytes = format == RowFormatRgbaBytes;

  const int64_t rowBytes = int64_t{w} * 4 + 1;
  const int64_t filtered = rowBytes * h;
  if (filtered > INT32_MAX) return nullptr;
  const uLong bound = compressBound(static_cast<uLong>(filtered));
  if (static_cast<int64_t>(bound) + kFixedBytes > INT32_MAX) return nullptr;

  // The stream is what one compress() call at the default level makes, but
  // fed a slice of rows at a time so that each slice is still in cache when
  // deflate reads it; it goes straight into the output's IDAT chunk.
  const int64_t sliceRows = std::clamp<int64_t>((int64_t{1} << 14) / rowBytes, 1, h);
  OwnedBytes out(static_cast<uint8_t*>(std::malloc(bound + kFixedBytes)));
  OwnedBytes slice(static_cast<uint8_t*>(std::malloc(static_cast<size_t>(sliceRows * rowBytes))));
  struct Deflater {
    z_stream z{};
    bool started = false;
    ~Deflater() {
      if (started) deflateEnd(&z);
    }
  } deflater;
  z_stream& z = deflater.z;
  if (!out || !slice || deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) return nullptr;
  deflater.started = true;
  uint8_t* const stream = out.get() + 41;
  z.next_out = stream;
  z.avail_out = static_cast<uInt>(bound);

  for (int32_t y = 0; y < h;) {
    uint8_t* r = slice.get();
    for (int64_t k = 0; k < sliceRows && y < h; ++k, ++y) {
      uint8_t* row = nullptr;
      if (target.PictureRowPointer(picture, &row, y) != 0) return nullptr;
      *r++ = 0;
      SwizzleRow(r, row, w, rgbaBytes);
      r += int64_t{w} * 4;
    }
    z.next_in = slice.get();
    z.avail_in = static_cast<uInt>(r - slice.get());
    if (deflate(&z, y < h ? Z_NO_FLUSH : Z_FINISH) != (y < h ? Z_OK : Z_STREAM_END) || z.avail_in != 0)
      return nullptr;
  }
  const uint32_t packed = static_cast<uint32_t>(z.total_out);
  slice.reset();

  uint8_t* p = out.get();
  std::memcpy(p, kPngSignature, 8);
  p += 8;
  uint8_t* head = p;
  p = PutChunkHead(p, 13, "IHDR");
  WriteBe32(p, static_cast<uint32_t>(w));
  WriteBe32(p + 4, static_cast<uint32_t>(h));
  const uint8_t kind[5] = {8, 6, 0, 0, 0};
  std::memcpy(p + 8, kind, 5);
  p = PutChunkCrc(head, p + 13);

  head = p;
  p = PutChunkHead(p, packed, "IDAT");  // the data is already in place
  p = PutChunkCrc(head, p + packed);

  head = p;
  p = PutChunkCrc(head, PutChunkHead(p, 0, "IEND"));
  *size = static_cast<int32_t>(p - out.get());
  return out.release();
}

uint8_t* PngSaveMem(int32_t* size, void* picture, int32_t target) noexcept {
  *size = 0;
  const PngTarget* table = PngTargetByNumber(target);
  return table ? PngEncode(size, picture, *table) : nullptr;
}

int32_t PngSave(const char* name, void* picture, int32_t target) noexcept {
  if (!picture || !name || !*name) return 1;
  int32_t size = 0;
  const OwnedBytes bytes(PngSaveMem(&size, picture, target));
  if (!bytes) return 1;
  std::FILE* f = std::fopen(name, "wb");
  if (!f) return 1;
  const bool written = std::fwrite(bytes.get(), 1, static_cast<size_t>(size), f) == static_cast<size_t>(size);
  return std::fclose(f) == 0 && written ? 0 : 1;
}

}  // namespace voxel

#include "voxel/png/png_decoder.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/core/open_input.h"

#include "voxel/png/png_format.h"
#include "voxel/png/png_image_data.h"
#include "voxel/png/png_rows.h"

namespace voxel {

uint32_t ChunkCrc(const uint8_t* type, const uint8_t* data, uint32_t length) {
  uLong crc = crc32(0, type, 4);
  if (length > 0) crc = crc32(crc, data, length);
  return static_cast<uint32_t>(crc);
}

namespace {

// Deflate cannot expand by more than 1032 to 1 (258 bytes from two 1-bit
// codes), so a header promising more than that is refused before allocating.
constexpr int64_t kMaxInflateRatio = 1032;

bool IsType(const PngChunk& c, const char* type) { return std::memcmp(c.type, type, 4) == 0; }

int32_t FindChunk(const PngDecoder& d, const char* type, size_t from = 0) {
  for (size_t i = from; i < d.chunks.size(); ++i) {
    if (IsType(d.chunks[i], type)) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t Channels(int32_t colourType) {
  switch (colourType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
  }
}

int64_t PassColumns(const PngDecoder& d, int pass) {
  const Adam7Pass& p = kPasses[pass];
  if (int64_t{d.width} <= p.x0) return 0;
  return (int64_t{d.width} + p.xs - p.x0 - 1) / p.xs;
}

int64_t PassRows(const PngDecoder& d, int pass) {
  const Adam7Pass& p = kPasses[pass];
  if (int64_t{d.width} <= p.x0) return 0;
  return (int64_t{d.height} + p.ys - p.y0 - 1) / p.ys;
}

// Bytes of one row of a pass, filter byte included; 0 for an empty pass.
int64_t RowBytes(const PngDecoder& d, int pass) {
  const int64_t w = PassColumns(d, pass);
  if (w == 0) return 0;
  return (w * d.bitDepth + 7) / 8 * Channels(d.colourType) + 1;
}

int FirstPass(const PngDecoder& d) { return d.interlaceMethod ? 1 : 0; }
int LastPass(const PngDecoder& d) { return d.interlaceMethod ? 7 : 0; }

int64_t ExpectedSize(const PngDecoder& d) {
  int64_t total = 0;
  for (int pass = FirstPass(d); pass <= LastPass(d); ++pass) total += PassRows(d, pass) * RowBytes(d, pass);
  return total;
}

bool ReadChunk(PngDecoder& d) {
  const uint64_t o = d.offset;
  if (o + 8 > d.inputSize) return false;
  const uint8_t* head = d.input + o;
  PngChunk c;
  c.length = ReadBe32(head);
  std::memcpy(c.type, head + 4, 4);
  if (o + c.length + 12 > d.inputSize) return false;
  c.data = head + 8;
  c.crc = ReadBe32(head + 8 + c.length);
  d.chunks.push_back(c);
  d.offset = static_cast<uint32_t>(o + c.length + 12);
#ifdef VOXEL_PNG_FUZZING
  // The fuzzer cannot forge CRCs; let it reach the stages behind them.
  return true;
#else
  return c.crc == ChunkCrc(head + 4, c.data, c.length);
#endif
}

// The header's fields from the 13 data bytes of an IHDR chunk.
void TakeHeader(PngDecoder& d, const uint8_t* h) {
  d.bitDepth = h[8];
  d.colourType = h[9];
  d.compressionMethod = h[10];
  d.filterMethod = h[11];
  d.interlaceMethod = h[12];
}

// The header's form: sizes not 0, colour type and depth allowed, methods 0
// (interlace 0 or 1).
bool HeaderFormValid(const PngDecoder& d, uint32_t w, uint32_t h) {
  if (w == 0 || h == 0 || w > INT32_MAX || h > INT32_MAX) return false;
  const int depth = d.bitDepth;
  bool depthOk;
  switch (d.colourType) {
    case 0: depthOk = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16; break;
    case 3: depthOk = depth == 1 || depth == 2 || depth == 4 || depth == 8; break;
    case 2: case 4: case 6: depthOk = depth == 8 || depth == 16; break;
    default: depthOk = false;
  }
  return depthOk && d.compressionMethod == 0 && d.filterMethod == 0 && d.interlaceMethod <= 1;
}

// Every size that follows from a valid header (a row, the image data, the
// largest picture a target makes of it) within the picture byte limit.
bool HeaderSizesFit(const PngDecoder& d) {
  const int64_t limit = PictureByteLimit();
  return RowBytes(d, 0) <= limit && ExpectedSize(d) <= limit &&
         PictureBytes(int64_t{d.width} * 4 + 31, d.height, 32) >= 0;
}

PngHeaderStatus CheckHeader(PngDecoder& d, const uint8_t* h) {
  const uint32_t w = ReadBe32(h), ht = ReadBe32(h + 4);
  TakeHeader(d, h);
  if (!HeaderFormValid(d, w, ht)) return PngHeaderStatus::Invalid;
  d.width = static_cast<int32_t>(w);
  d.height = static_cast<int32_t>(ht);
  return HeaderSizesFit(d) ? PngHeaderStatus::Valid : PngHeaderStatus::TooLarge;
}

bool ReadHeader(PngDecoder& d) {
  if (FindChunk(d, "IHDR") != 0 || d.chunks[0].length != 13) return false;
  return CheckHeader(d, d.chunks[0].data) == PngHeaderStatus::Valid;
}

// What can be known of the image data before inflating it: that there is
// some, and that it can inflate to what the header promises.
bool CheckImageData(const PngDecoder& d) {
  int64_t joined = 0;
  for (const PngChunk& c : d.chunks) {
    if (IsType(c, "IDAT")) joined += c.length;
  }
  return joined > 0 && ExpectedSize(d) <= joined * kMaxInflateRatio + 64;
}

bool ReadPalette(PngDecoder& d) {
  const int32_t i = FindChunk(d, "PLTE");
  if (i < 0) return false;
  const PngChunk& c = d.chunks[i];
  if (c.length / 3 > 256) return false;
  d.paletteCount = static_cast<int32_t>(c.length / 3);
  std::memcpy(d.palette, c.data, static_cast<size_t>(d.paletteCount) * 3);
  return true;
}

bool ReadTransparency(PngDecoder& d) {
  const int32_t i = FindChunk(d, "tRNS");
  if (i < 0) return true;
  const PngChunk& c = d.chunks[i];
  d.hasTransparency = -1;
  switch (d.colourType) {
    case 0:
      if (c.length != 2) return false;
      d.greyKey = static_cast<uint16_t>(c.data[0] << 8 | c.data[1]);
      return true;
    case 2:
      if (c.length != 6) return false;
      d.redKey = static_cast<uint16_t>(c.data[0] << 8 | c.data[1]);
      d.greenKey = static_cast<uint16_t>(c.data[2] << 8 | c.data[3]);
      d.blueKey = static_cast<uint16_t>(c.data[4] << 8 | c.data[5]);
      return true;
    case 3:
      if (c.length > 256) return false;
      std::memset(d.alphaTable, 255, sizeof d.alphaTable);
      if (c.length > 0) std::memcpy(d.alphaTable, c.data, c.length);
      return true;
    default:
      return false;
  }
}

uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
  if (pb <= pc) return static_cast<uint8_t>(b);
  return static_cast<uint8_t>(c);
}

// Undoes one row's filter in place; prior is null for a pass's first row.
bool Unfilter(uint8_t filter, uint8_t* row, const uint8_t* prior, int64_t n, int32_t bpp) {
  switch (filter) {
    case 0:
      return true;
    case 1:
      for (int64_t i = bpp; i < n; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - bpp]);
      return true;
    case 2:
      if (prior) {
        for (int64_t i = 0; i < n; ++i) row[i] = static_cast<uint8_t>(row[i] + prior[i]);
      }
      return true;
    case 3:
      for (int64_t i = 0; i < n; ++i) {
        const int left = i >= bpp ? row[i - bpp] : 0;
        const int above = prior ? prior[i] : 0;
        row[i] = static_cast<uint8_t>(row[i] + (left + above) / 2);
      }
      return true;
    case 4:
      for (int64_t i = 0; i < n; ++i) {
        const int left = i >= bpp ? row[i - bpp] : 0;
        const int above = prior ? prior[i] : 0;
        const int corner = prior && i >= bpp ? prior[i - bpp] : 0;
        row[i] = static_cast<uint8_t>(row[i] + Paeth(left, above, corner));
      }
      return true;
    default:
      return false;
  }
}

void FillGreyPalette(PngDecoder& d) {
  if (d.bitDepth < 8) {
    const int m = (1 << d.bitDepth) - 1;
    for (int i = 0; i <= m; ++i) d.palette[i][0] = d.palette[i][1] = d.palette[i][2] = static_cast<uint8_t>(i * (255 / m));
  } else {
    for (int i = 0; i < 256; ++i) d.palette[i][0] = d.palette[i][1] = d.palette[i][2] = static_cast<uint8_t>(i);
  }
}

// Inflated rows are taken a batch at a time into a buffer that stays in the
// cache, each batch unfiltered there and converted into the picture. Batches
// well above zlib's 32 KB window keep its copying into that window small.
constexpr int64_t kBatchBytes = 128 * 1024;

bool DecodeInto(PngDecoder& d, void* picture, void* paletteOut, const PngTarget& target) {
  int32_t format = 0, bits = 0, w = 0, h = 0;
  if (target.PictureRowFormat(picture, &format) != 0 || format < 0 || format > 5) return false;
  if (format == RowFormat8 && (d.colourType == 2 || d.colourType == 4 || d.colourType == 6)) return false;
  if (target.PictureBitsPerPixel(picture, &bits) != 0 || target.PictureWidth(picture, &w) != 0 ||
      target.PictureHeight(picture, &h) != 0)
    return false;
  const RowConverter convert = RowConverters[d.colourType * 6 + format];
  if (!convert) return false;
  d.outputWidth = w;

  // Batch buffers taking turns, so that the last row of one batch is still
  // there as the prior row of the next; one does when every pass fits in one
  // batch (and so never more than the image data itself).
  int64_t widest = 0, most = 0;
  for (int pass = FirstPass(d); pass <= LastPass(d); ++pass) {
    widest = std::max(widest, RowBytes(d, pass));
    most = std::max(most, PassRows(d, pass));
  }
  const int64_t batchRows = std::clamp<int64_t>(kBatchBytes / widest, 1, most);
  const bool twoBuffers = most > batchRows;
  const auto batch = [&] {
    return OwnedBytes(static_cast<uint8_t*>(std::malloc(static_cast<size_t>(batchRows * widest))));
  };
  OwnedBytes buffers[2] = {batch(), twoBuffers ? batch() : nullptr};
  if (!buffers[0] || (twoBuffers && !buffers[1])) return false;
  PngImageData stream(d.chunks);

  int turn = 0;
  for (int pass = FirstPass(d); pass <= LastPass(d); ++pass) {
    const Adam7Pass& p = kPasses[pass];
    const int64_t rb = RowBytes(d, pass);
    const int64_t rows = PassRows(d, pass);
    const uint8_t* prior = nullptr;  // the pass's previous row, unfiltered
    int64_t y = p.y0;
    for (int64_t k = 0; k < rows;) {
      const int64_t count = std::min(batchRows, rows - k);
      uint8_t* row = buffers[turn].get();
      if (twoBuffers) turn ^= 1;
      if (!stream.Read(row, static_cast<uint32_t>(count * rb))) return false;
      for (const int64_t end = k + count; k < end; ++k, y += p.ys, prior = row, row += rb) {
        if (!Unfilter(row[0], row + 1, prior ? prior + 1 : nullptr, rb - 1, d.bytesPerPixel)) return false;
        if (y >= h) continue;
        uint8_t* out = nullptr;
        if (target.PictureRowPointer(picture, &out, static_cast<int32_t>(y)) != 0) return false;
        int64_t last = (rb - 1) / d.bytesPerPixel - 1;
        if (w < p.xs * last) last = w / p.xs - 1;
        convert(d, out, row + 1, p.x0, p.xs, static_cast<int32_t>(last));
      }
    }
  }
  // The data must end where the header says: not one byte more or less.
  if (!stream.AtEnd()) return false;

  if (paletteOut) {
    int32_t paletteFormat = 0;
    if (target.PicturePaletteFormat(&paletteFormat) != 0 || paletteFormat < 0 || paletteFormat > 5) return false;
    const PaletteConverter convertPalette = PaletteConverters[paletteFormat];
    if (d.colourType == 3 || d.colourType == 0 || d.colourType == 4) {
      if (!convertPalette) return false;
      if (d.colourType != 3) FillGreyPalette(d);
      convertPalette(d.palette, paletteOut);
    }
  }
  return true;
}

}  // namespace

void InitDecoder(PngDecoder& d, const uint8_t* input, uint32_t size) noexcept {
  ReleaseDecoder(d);
  d = PngDecoder{};
  d.input = input;
  d.inputSize = size;
  d.ready = -1;
}

namespace {

bool Parse(PngDecoder& d) {
  if (!d.ready || d.inputSize < 8 || std::memcmp(d.input, kPngSignature, 8) != 0) return false;
  d.offset = 8;
  while (d.offset < d.inputSize) {
    if (!ReadChunk(d)) return false;
  }
  if (d.chunks.size() < 3 || !IsType(d.chunks.back(), "IEND")) return false;
  if (!ReadHeader(d) || !CheckImageData(d)) return false;
  d.bytesPerPixel = (d.bitDepth < 8 ? 1 : d.bitDepth / 8) * Channels(d.colourType);
  if (d.colourType == 3 && !ReadPalette(d)) return false;
  if (!ReadTransparency(d)) return false;
  d.decoded = -1;
  return true;
}

}  // namespace

// A chunk list that cannot be held is refused like a damaged one.
int32_t PngParse(PngDecoder& d) noexcept { return Guarded(false, [&] { return Parse(d); }) ? 0 : 1; }

// The image data is inflated here, as the rows are converted: a record is
// decoded once.
int32_t PngDecode(PngDecoder& d, int32_t bits, void** picture, void* paletteOut, const PngTarget& target) noexcept {
  if (!d.decoded) return -1;
  d.decoded = 0;
  if (target.CreatePicture(picture, d.width, d.height, &bits, d.colourType, d.bitDepth) != 0) return -1;
  if (!DecodeInto(d, *picture, paletteOut, target)) {
    target.DestroyPicture(*picture);
    *picture = nullptr;
    return -1;
  }
  return 0;
}

void ReleaseDecoder(PngDecoder& d) noexcept {
  d.chunks.clear();
  d.chunks.shrink_to_fit();
}

PngHeaderStatus PngCheckHeader(const uint8_t* data, int64_t size, int32_t* width, int32_t* height) noexcept {
  *width = *height = 0;
  if (!data || size < kPngHeaderBytes || std::memcmp(data, kPngSignature, 8) != 0 || ReadBe32(data + 8) != 13 ||
      std::memcmp(data + 12, "IHDR", 4) != 0)
    return PngHeaderStatus::Invalid;
  PngDecoder d;
  const PngHeaderStatus status = CheckHeader(d, data + 16);
  if (status != PngHeaderStatus::Invalid) {
    *width = d.width;
    *height = d.height;
  }
  return status;
}

void* PngLoadMem(const uint8_t* data, int32_t size, int32_t target) noexcept {
  const PngTarget* table = PngTargetByNumber(target);
  if (!data || size < kPngMinimumSize || !table) return nullptr;
  void* picture = nullptr;
  PngDecoder d;
  InitDecoder(d, data, static_cast<uint32_t>(size));
  if (PngParse(d) == 0 && PngDecode(d, 32, &picture, nullptr, *table) != 0) picture = nullptr;
  ReleaseDecoder(d);
  return picture;
}

uint8_t* ReadWholeFd(int fd, int32_t* size) noexcept {
  *size = 0;
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_size <= 0 || st.st_size > INT32_MAX) return nullptr;
  const auto length = static_cast<size_t>(st.st_size);
  OwnedBytes bytes(static_cast<uint8_t*>(std::malloc(length)));
  if (!bytes) return nullptr;
  for (size_t got = 0; got < length;) {
    const ssize_t n = ::pread(fd, bytes.get() + got, length - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    // A file that shrank under us is not what its size said.
    if (n <= 0) return nullptr;
    got += static_cast<size_t>(n);
  }
  *size = static_cast<int32_t>(length);
  return bytes.release();
}

uint8_t* ReadWholeFile(const char* name, int32_t* size) noexcept {
  *size = 0;
  if (!name || !*name) return nullptr;
  const int fd = plat::core::OpenInputFd(name);
  if (fd < 0) return nullptr;
  uint8_t* bytes = ReadWholeFd(fd, size);
  ::close(fd);
  return bytes;
}

void* PngLoad(const char* name, int32_t target) noexcept {
  int32_t size = 0;
  const OwnedBytes bytes(ReadWholeFile(name, &size));
  return bytes ? PngLoadMem(bytes.get(), size, target) : nullptr;
}

void PngDimensionsMem(const uint8_t* data, int32_t size, int32_t* width, int32_t* height) noexcept {
  *width = *height = 0;
  if (!data || size < 24 || std::memcmp(data, kPngSignature, 8) != 0) return;
  *width = static_cast<int32_t>(ReadBe32(data + 16));
  *height = static_cast<int32_t>(ReadBe32(data + 20));
}

void PngDimensions(const char* name, int32_t* width, int32_t* height) noexcept {
  *width = *height = 0;
  if (!name || !*name) return;
  const int fd = plat::core::OpenInputFd(name);
  if (fd < 0) return;
  uint8_t head[24];
  const ssize_t got = ::pread(fd, head, sizeof head, 0);
  ::close(fd);
  if (got == static_cast<ssize_t>(sizeof head)) PngDimensionsMem(head, 24, width, height);
}

}  // namespace voxel

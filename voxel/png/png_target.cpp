/*
 * Holds the process-wide picture byte limit, the aligned allocator, and the operation tables of
 * the three numbered targets and of a caller's PixelView. Each Create function sizes its block
 * through PictureBytes, so a picture over the limit fails before anything is allocated, and then
 * writes the target's header. The other operations read only that header. Target 3 keeps its width
 * and height in the slack AlignedAlloc leaves before the address, so its pixels start at the
 * address itself.
 */
#include "voxel/png/png_target.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace voxel {

namespace {
// PictureBytes reads this on every Create and header check; it starts at the largest value
// allowed.
int64_t pictureByteLimit = kMaxPictureBytes;
}  // namespace

int64_t PictureByteLimit() noexcept { return pictureByteLimit; }
// Values outside the range are clamped, not refused: 0 becomes 1.
void SetPictureByteLimit(int64_t bytes) noexcept { pictureByteLimit = std::clamp<int64_t>(bytes, 1, kMaxPictureBytes); }

// Bytes before the aligned address: the offset back to the block's start sits
// in the word just before it (a full pointer would not fit beside target 3's
// size words on a 64-bit system).
constexpr int64_t kAlignSlack = 35;

void* AlignedAlloc(int64_t size) noexcept {
  if (size <= 0 || size > INT64_MAX - kAlignSlack) return nullptr;
  auto* block = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(size + kAlignSlack), 1));
  if (!block) return nullptr;
  const uintptr_t start = reinterpret_cast<uintptr_t>(block);
  // Rounds start + 35 down to a multiple of 16, which leaves 20 to 35 bytes before the result: a
  // block at 0x1008 gives 0x102B, rounded to 0x1020, 24 bytes in.
  uint8_t* result = block + (((start + kAlignSlack) & ~uintptr_t{15}) - start);
  const uint32_t back = static_cast<uint32_t>(result - block);
  // The offset takes the last four slack bytes, just above target 3's width at -8 and height at
  // -12, so the three never overlap.
  std::memcpy(result - 4, &back, 4);
  return result;
}

void AlignedFree(void* address) noexcept {
  if (!address) return;
  auto* p = static_cast<uint8_t*>(address);
  uint32_t back;
  std::memcpy(&back, p - 4, 4);
  std::free(p - back);
}

namespace {

int32_t Word(const void* p, int64_t byteOffset) {
  int32_t v;
  std::memcpy(&v, static_cast<const uint8_t*>(p) + byteOffset, 4);
  return v;
}
void PutWord(void* p, int64_t byteOffset, int32_t v) { std::memcpy(static_cast<uint8_t*>(p) + byteOffset, &v, 4); }

// A colour type other than 0, 2, 3, 4 or 6 with no requested bits gives -1, which every Create
// refuses.
int32_t DefaultBits(int32_t bits, int32_t colourType) {
  if (bits != 0) return bits;
  switch (colourType) {
    case 0: case 3: return 8;
    case 2: case 4: case 6: return 32;
    default: return -1;
  }
}

// Three bytes per pixel has no row format, so a 24-bit picture reports failure here.
int32_t FormatForBytes(int32_t bytesPerPixel, int32_t* format) {
  switch (bytesPerPixel) {
    case 1: *format = RowFormat8; return 0;
    case 2: *format = RowFormatRgb565; return 0;
    case 4: *format = RowFormatArgb; return 0;
    default: return -1;
  }
}

// Every target asks for palettes as R, G, B, A bytes.
int32_t PaletteFormat(int32_t* format) {
  *format = RowFormatRgbaBytes;
  return 0;
}

bool ValidSize(int32_t width, int32_t height) { return width > 0 && height > 0; }

// --- target 2: 32-byte header (7, bytes per pixel, width, height, pitch) ---

int32_t CreateBuffer32(void** picture, int32_t width, int32_t height, int32_t* bits, int32_t colourType, int32_t) {
  // A picture already in *picture is used as it is, and nothing is made.
  if (*picture) return 0;
  const int32_t b = DefaultBits(*bits, colourType);
  if (b <= 0 || b % 8 != 0 || !ValidSize(width, height)) return -1;
  *bits = b;
  // Rows are padded to a multiple of 32 bytes: width 10 at 32 bits gives 40 bytes, padded to 64.
  const int64_t pitch = (int64_t{width} * (b / 8) + 31) / 32 * 32;
  const int64_t size = PictureBytes(pitch, height, 32);
  if (size < 0) return -1;
  void* p = AlignedAlloc(size);
  if (!p) return -1;
  // The header words sit at bytes 0, 4, 8, 12 and 16; the rest of the 32 bytes stays zero from
  // calloc.
  PutWord(p, 0, 7);
  PutWord(p, 4, b / 8);
  PutWord(p, 8, width);
  PutWord(p, 12, height);
  PutWord(p, 16, static_cast<int32_t>(pitch));
  *picture = p;
  return 0;
}
int32_t Width32(const void* p, int32_t* w) { *w = Word(p, 8); return 0; }
int32_t Height32(const void* p, int32_t* h) { *h = Word(p, 12); return 0; }
int32_t Bits32(const void* p, int32_t* bits) { *bits = Word(p, 4) * 8; return 0; }
int32_t Format32(const void* p, int32_t* f) { return FormatForBytes(Word(p, 4), f); }
int32_t Row32(void* p, uint8_t** row, int32_t y) {
  if (y < 0 || y >= Word(p, 12)) return -1;
  *row = static_cast<uint8_t*>(p) + 32 + int64_t{y} * Word(p, 16);
  return 0;
}

// --- target 1: 4-byte header, two 16-bit words, unpadded rows ---
// Its queries read its own header so that they never reach past the block.

uint16_t Half(const void* p, int offset) {
  uint16_t v;
  std::memcpy(&v, static_cast<const uint8_t*>(p) + offset, 2);
  return v;
}

int32_t CreateBuffer4(void** picture, int32_t width, int32_t height, int32_t* bits, int32_t colourType, int32_t) {
  if (*picture) return 0;
  const int32_t b = DefaultBits(*bits, colourType);
  // The header holds widths below 8192, heights below 65536 and 1 to 7 bytes per pixel.
  if (b <= 0 || b % 8 != 0 || b / 8 > 7 || width >= 8192 || height > 65535 || !ValidSize(width, height)) return -1;
  *bits = b;
  const int64_t size = PictureBytes(int64_t{width} * (b / 8), height, 4);
  if (size < 0) return -1;
  void* p = AlignedAlloc(size);
  if (!p) return -1;
  // Width and bytes per pixel share one 16-bit word: width 100 at 4 bytes gives 100 * 8 + 4 = 804,
  // read back as 804 >> 3 and 804 & 7.
  const uint16_t first = static_cast<uint16_t>((width % 8192) * 8 + (b / 8) % 8);
  const uint16_t second = static_cast<uint16_t>(height);
  std::memcpy(p, &first, 2);
  std::memcpy(static_cast<uint8_t*>(p) + 2, &second, 2);
  *picture = p;
  return 0;
}
int32_t Width4(const void* p, int32_t* w) { *w = Half(p, 0) >> 3; return 0; }
int32_t Height4(const void* p, int32_t* h) { *h = Half(p, 2); return 0; }
int32_t Bits4(const void* p, int32_t* bits) { *bits = (Half(p, 0) & 7) * 8; return 0; }
int32_t Format4(const void* p, int32_t* f) { return FormatForBytes(Half(p, 0) & 7, f); }
int32_t Row4(void* p, uint8_t** row, int32_t y) {
  if (y < 0 || y >= Half(p, 2)) return -1;
  *row = static_cast<uint8_t*>(p) + 4 + int64_t{y} * (Half(p, 0) >> 3) * (Half(p, 0) & 7);
  return 0;
}

// --- target 3: RGBA words; width 8 bytes and height 12 bytes before the pixels ---

int32_t CreateRaw(void** picture, int32_t width, int32_t height, int32_t*, int32_t, int32_t) {
  if (*picture) return 0;
  if (!ValidSize(width, height)) return -1;
  // extra is 0 because the size words sit in the allocator's slack; the requested bits are
  // ignored, since every pixel takes four bytes.
  const int64_t size = PictureBytes(int64_t{width} * 4, height, 0);
  if (size < 0) return -1;
  void* p = AlignedAlloc(size);
  if (!p) return -1;
  PutWord(p, -8, width);
  PutWord(p, -12, height);
  *picture = p;
  return 0;
}
int32_t WidthRaw(const void* p, int32_t* w) { *w = Word(p, -8); return 0; }
int32_t HeightRaw(const void* p, int32_t* h) { *h = Word(p, -12); return 0; }
int32_t BitsRaw(const void*, int32_t* bits) { *bits = 32; return 0; }
int32_t FormatRaw(const void*, int32_t* f) { *f = RowFormatRgbaBytes; return 0; }
int32_t RowRaw(void* p, uint8_t** row, int32_t y) {
  const int32_t h = Word(p, -12);
  if (y < 0 || y >= h) return -1;
  *row = static_cast<uint8_t*>(p) + (int64_t{h} - 1 - y) * Word(p, -8) * 4;
  return 0;
}

// --- a view onto the caller's pixels, laid out as target 3's ---

const PixelView& View(const void* p) { return *static_cast<const PixelView*>(p); }
// Nothing is allocated: the caller must pass its PixelView in *picture, and a null one fails.
int32_t CreateView(void** picture, int32_t, int32_t, int32_t*, int32_t, int32_t) { return *picture ? 0 : -1; }
void DestroyView(void*) {}
int32_t WidthView(const void* p, int32_t* w) { *w = View(p).width; return 0; }
int32_t HeightView(const void* p, int32_t* h) { *h = View(p).height; return 0; }
int32_t RowView(void* p, uint8_t** row, int32_t y) {
  const PixelView& v = View(p);
  if (y < 0 || y >= v.height) return -1;
  *row = v.oneRow ? v.pixels : v.pixels + (int64_t{v.height} - 1 - y) * v.width * 4;
  return 0;
}

const PngTarget kTargets[3] = {
    {CreateBuffer4, AlignedFree, Width4, Height4, Bits4, Format4, Row4, PaletteFormat},
    {CreateBuffer32, AlignedFree, Width32, Height32, Bits32, Format32, Row32, PaletteFormat},
    {CreateRaw, AlignedFree, WidthRaw, HeightRaw, BitsRaw, FormatRaw, RowRaw, PaletteFormat},
};

}  // namespace

const PngTarget& PixelViewTarget() noexcept {
  // The view uses target 3's bits and row format, since its layout is the same.
  static const PngTarget view = {CreateView, DestroyView, WidthView, HeightView, BitsRaw, FormatRaw, RowView, PaletteFormat};
  return view;
}

const PngTarget* PngTargetByNumber(int32_t target) noexcept {
  if (target < 1 || target > 3) return nullptr;
  return &kTargets[target - 1];
}

}  // namespace voxel

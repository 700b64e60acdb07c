/*
 * Checks the BMP reader and writer through files in a scratch directory and through in-memory
 * buffers: 32-bit and 8-bit round trips, row order, 32-bit alpha masks, rejection of damaged
 * headers with the target left as it was, and refusal of over-limit pictures from the header
 * alone. Headers are patched in place with Put32 at fixed offsets of the 14-byte file header and
 * 40-byte info header that EncodeBmp writes, pixels starting at 54. The limit test changes the
 * process-wide picture limit and trace state, setting the limit to 0 and tracing off at its end.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/bmp.h"
#include "platform/core/draw.h"
#include "platform/core/trace.h"
#include "platform/harness/scratch_dir.h"

namespace plat::core {
namespace {

// Frees its image with DestroyImage on scope exit, so an ASSERT that leaves a test early still
// releases it.
struct Owned {
  explicit Owned(ImageBuffer* p) : image(p) {}
  ~Owned() { DestroyImage(image); }
  Surface S() const { return SurfaceOf(image); }
  ImageBuffer* image;
};

// ASSERT_NE in a void helper only returns from this function, so the calling test carries on after
// a failed open.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

TEST(Bmp, RoundTripKeepsRgbAndGivesAlphaFF) {
  Owned src(CreateImage(5, 3, 4, 0));
  const ColorValue colours[] = {0x00000000u, 0xFFFF00FFu, 0x00FF00FFu, 0x80123456u, 0xFFFFFFFFu};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) PutPixel(src.S(), x, y, colours[(x + y) % 5] ^ static_cast<ColorValue>(y));
  const plat::harness::ScratchDir dir;
  const std::string path = (dir / "round.bmp").string();
  ASSERT_TRUE(SaveBmp(path, src.S(), DefaultPalette(PaletteScaling::Truncated)));
  // Into a larger mask-filled image: the rest stays mask-coloured.
  Owned dst(CreateImage(7, 4, 4, kMaskColor));
  ASSERT_TRUE(LoadBmpInto(path, dst.S(), DefaultPalette(PaletteScaling::Truncated)));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 7; ++x) {
      // Loaded pixels keep RGB but come back with alpha FF, hence the OR with 0xFF000000.
      const ColorValue want = x < 5 && y < 3 ? (GetPixel(src.S(), x, y) | 0xFF000000u) : kMaskColor;
      EXPECT_EQ(GetPixel(dst.S(), x, y), want) << x << "," << y;
    }
  // Into a smaller one: clipped.
  Owned small(CreateImage(2, 2, 4, 0));
  ASSERT_TRUE(LoadBmpInto(path, small.S(), DefaultPalette(PaletteScaling::Truncated)));
  // Pixel (1,1) lies inside the 2x2 target, so that part of the picture is written.
  EXPECT_EQ(GetPixel(small.S(), 1, 1), GetPixel(src.S(), 1, 1) | 0xFF000000u);
}

TEST(Bmp, EightBitRoundTripKeepsIndices) {
  Owned src(CreateImage(3, 2, 1, 0));
  // Indices 7, 47, ..., 207 must come back unchanged, not mapped through the palette.
  for (int i = 0; i < 6; ++i) PutPixel(src.S(), i % 3, i / 3, static_cast<ColorValue>(40 * i + 7));
  const plat::harness::ScratchDir dir;
  const std::string path = (dir / "eight.bmp").string();
  ASSERT_TRUE(SaveBmp(path, src.S(), DefaultPalette(PaletteScaling::Truncated)));
  Owned dst(CreateImage(3, 2, 1, 0));
  ASSERT_TRUE(LoadBmpInto(path, dst.S(), DefaultPalette(PaletteScaling::Truncated)));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(GetPixel(dst.S(), i % 3, i / 3), static_cast<ColorValue>(40 * i + 7));
}

// A 2x2 24-bit file: bottom row first, rows padded to 4 bytes.
std::vector<std::uint8_t> Small24() {
  // Each 6-byte row is padded to 8, so the file holds the bottom row at bytes 54..61 and the top
  // row at 62..69.
  Owned img(CreateImage(2, 2, 4, 0));
  PutPixel(img.S(), 0, 0, 0xFF112233u);
  PutPixel(img.S(), 1, 0, 0xFF445566u);
  PutPixel(img.S(), 0, 1, 0xFF778899u);
  PutPixel(img.S(), 1, 1, 0xFFAABBCCu);
  return EncodeBmp(img.S(), DefaultPalette(PaletteScaling::Truncated));
}

// Little-endian, as BMP header fields are stored: v = 0x12345678 writes 78 56 34 12.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(Bmp, TopDownAndBottomUpReadTheSame) {
  std::vector<std::uint8_t> file = Small24();
  BmpPicture up, down;
  ASSERT_TRUE(DecodeBmp(file.data(), file.size(), up));
  // Negative height: rows stored top first.
  std::vector<std::uint8_t> flipped = file;
  // Offset 22 is the info header's height; -2 is written as 0xFFFFFFFE.
  Put32(flipped, 22, static_cast<std::uint32_t>(-2));
  // The two 8-byte rows swap places, so the top row comes first in the file.
  std::copy(file.begin() + 54, file.begin() + 62, flipped.begin() + 62);
  std::copy(file.begin() + 62, file.begin() + 70, flipped.begin() + 54);
  ASSERT_TRUE(DecodeBmp(flipped.data(), flipped.size(), down));
  // Both decodes give pixels top row first: index 0 is (0,0), index 3 is (1,1).
  EXPECT_EQ(up.pixels, down.pixels);
  EXPECT_EQ(up.pixels[0], 0xFF112233u);
  EXPECT_EQ(up.pixels[3], 0xFFAABBCCu);
}

TEST(Bmp, ThirtyTwoBitFilesKeepARealAlphaMask) {
  // 1x1, BI_BITFIELDS with a V4-sized header carrying an alpha mask.
  std::vector<std::uint8_t> f(14 + 108 + 4, 0);
  f[0] = 'B';
  f[1] = 'M';
  Put32(f, 2, static_cast<std::uint32_t>(f.size()));
  Put32(f, 10, 14 + 108);
  // Header size 108, width and height 1, planes 1 at 26, 32 bits at 28, compression 3 (bit fields)
  // at 30; the single pixel lies at 122.
  Put32(f, 14, 108);
  Put32(f, 18, 1);
  Put32(f, 22, 1);
  f[26] = 1;
  f[28] = 32;
  Put32(f, 30, 3);
  // Red, green, blue and alpha masks in the V4 header's mask slots.
  Put32(f, 54, 0x00FF0000);
  Put32(f, 58, 0x0000FF00);
  Put32(f, 62, 0x000000FF);
  Put32(f, 66, 0xFF000000);
  Put32(f, 122, 0x80102030);
  BmpPicture pic;
  ASSERT_TRUE(DecodeBmp(f.data(), f.size(), pic));
  EXPECT_EQ(pic.pixels[0], 0x80102030u);
  // The same with alpha 0 everywhere: an unused alpha channel, read as FF.
  Put32(f, 122, 0x00102030);
  ASSERT_TRUE(DecodeBmp(f.data(), f.size(), pic));
  EXPECT_EQ(pic.pixels[0], 0xFF102030u);
}

TEST(Bmp, DamagedHeadersChangeNothing) {
  const std::vector<std::uint8_t> good = Small24();
  // Each entry either cuts the good 70-byte file at `at` or writes `bytes` little-endian bytes of
  // `value` there: 18 is width, 22 height, 26 planes, 28 bits per pixel, 30 compression.
  struct Damage {
    const char* what;
    std::size_t at;
    std::uint32_t value;
    int bytes;  // 0: cut the file at `at`
  } damages[] = {
      {"cut in the file header", 10, 0, 0},
      {"cut in the info header", 30, 0, 0},
      {"cut in the pixels", 60, 0, 0},
      {"magic", 0, 'X', 1},
      {"data offset past the end", 10, 5000, 4},
      {"data offset at the last byte", 10, 69, 4},
      {"header size zero", 14, 0, 4},
      {"header size beyond the file", 14, 0x7FFFFFFF, 4},
      {"width zero", 18, 0, 4},
      {"width negative", 18, 0xFFFFFFFE, 4},
      {"width huge", 18, 0x40000000, 4},
      {"height zero", 22, 0, 4},
      {"height most negative", 22, 0x80000000, 4},
      {"height huge", 22, 0x00100000, 4},
      {"planes", 26, 2, 2},
      {"bits per pixel 7", 28, 7, 2},
      {"bits per pixel 0", 28, 0, 2},
      {"RLE compression", 30, 1, 4},
      {"unknown compression", 30, 99, 4},
      {"bit fields on 24 bits", 30, 3, 4},
      {"8-bit with too many colours", 28, 8, 2},
  };
  const plat::harness::ScratchDir dir;
  const std::string path = (dir / "damaged.bmp").string();
  for (const Damage& d : damages) {
    std::vector<std::uint8_t> file = good;
    if (d.bytes == 0) {
      file.resize(d.at);
    } else {
      for (int i = 0; i < d.bytes; ++i) file[d.at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(d.value >> (8 * i));
    }
    // The table first sets 8 bits per pixel; offset 46 is the colours-used field, and 300 exceeds
    // the 256 an 8-bit palette can hold.
    if (std::string(d.what) == "8-bit with too many colours") Put32(file, 46, 300);
    WriteFile(path, file);
    // A fresh mask-filled target each round, so any pixel a refused load wrote would show in the
    // loop below.
    Owned target(CreateImage(4, 4, 4, kMaskColor));
    EXPECT_FALSE(LoadBmpInto(path, target.S(), DefaultPalette(PaletteScaling::Truncated))) << d.what;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) ASSERT_EQ(GetPixel(target.S(), x, y), kMaskColor) << d.what;
  }
  Owned target(CreateImage(4, 4, 4, kMaskColor));
  // A missing file fails the same way and leaves the target untouched.
  EXPECT_FALSE(LoadBmpInto((dir / "missing.bmp").string(), target.S(), DefaultPalette(PaletteScaling::Truncated)));
  EXPECT_EQ(GetPixel(target.S(), 0, 0), kMaskColor);
}

// The largest this process has been, in KiB.
long PeakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // ru_maxrss is the peak resident size, in KiB on Linux; it never falls, so a difference shows
  // only new peak use.
  return usage.ru_maxrss;
}

// A refused picture costs no more than its header, and is said with its
// file and the reason; the target stays as it was, as for a missing file.
TEST(Bmp, PicturesPastTheLimitAreRefusedFromTheirHeader) {
  EnableTrace(true);
  ClearTrace();
  Owned picture(CreateImage(64, 64, 4, 0xFF336699u));
  const plat::harness::ScratchDir dir;
  const std::string fits = (dir / "fits.bmp").string();
  ASSERT_TRUE(SaveBmp(fits, picture.S(), DefaultPalette(PaletteScaling::Truncated)));
  // A header stating one row past the largest side, followed by 1.5 GB of
  // (sparse) pixel bytes: the file holds all it states.
  std::vector<std::uint8_t> huge = EncodeBmp(picture.S(), DefaultPalette(PaletteScaling::Truncated));
  // Only the 54 header bytes are kept, then width 16384 and height 16385 are claimed.
  huge.resize(54);
  Put32(huge, 18, 16384);
  Put32(huge, 22, 16385);
  const std::string tall = (dir / "tall.bmp").string();
  WriteFile(tall, huge);
  // 1536 << 20 bytes is 1.5 GiB, more than the 16384 x 3 x 16385 (about 805 MB) of padded rows the
  // header asks for.
  ASSERT_EQ(::truncate(tall.c_str(), 1536LL << 20), 0);

  Owned target(CreateImage(8, 8, 4, kMaskColor));
  const long before = PeakKiB();
  EXPECT_FALSE(LoadBmpInto(tall, target.S(), DefaultPalette(PaletteScaling::Truncated)));
  // Under 64 MiB of new peak memory: the refusal must come before the pixels are read or room is
  // made for them.
  EXPECT_LT(PeakKiB() - before, 64 * 1024);
  // The fits picture needs 64 x 64 x 4 = 16384 bytes, so a limit one byte less refuses it and a
  // limit of exactly that accepts it.
  SetPictureLimit(64 * 64 * 4 - 1);
  EXPECT_FALSE(LoadBmpInto(fits, target.S(), DefaultPalette(PaletteScaling::Truncated)));
  const std::vector<std::uint8_t> bytes = EncodeBmp(picture.S(), DefaultPalette(PaletteScaling::Truncated));
  BmpPicture decoded;
  std::string why;
  // DecodeBmp gives only the reason; the trace entries checked below wrap it with the file name.
  EXPECT_FALSE(DecodeBmp(bytes.data(), bytes.size(), decoded, &why));
  EXPECT_EQ(why, "too large (64x64 pixels)");
  EXPECT_EQ(GetPixel(target.S(), 0, 0), kMaskColor);
  SetPictureLimit(64 * 64 * 4);
  EXPECT_TRUE(LoadBmpInto(fits, target.S(), DefaultPalette(PaletteScaling::Truncated)));
  EXPECT_EQ(GetPixel(target.S(), 0, 0), 0xFF336699u);
  SetPictureLimit(0);

  // The successful load under the raised limit leaves no load entry, so exactly the two refusals
  // appear, in order.
  std::vector<std::string> reports;
  for (const TraceEntry& e : TraceLog())
    if (e.kind == "load") reports.push_back(e.text);
  EXPECT_EQ(reports, (std::vector<std::string>{"picture \"" + tall + "\" not loaded: too large (16384x16385 pixels)",
                                               "picture \"" + fits + "\" not loaded: too large (64x64 pixels)"}));
  EnableTrace(false);
}

}  // namespace
}  // namespace plat::core

// Face 1's picture files from outside: the size a header states is checked
// before anything is decoded, and a picture that cannot be loaded is said,
// with its file and the reason.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/image_files.h"
#include "kit/jpeg_components.h"
#include "kit/picture_bytes.h"
#include "platform/core/error.h"
#include "platform/core/image.h"
#include "platform/core/trace.h"
#include "platform/harness/scratch_dir.h"
#include "platform/v1.h"
#include "platform/v1/image_header.h"
#include "platform/v1/images.h"
#include "platform/v1/images_load.h"

namespace plat::v1 {
namespace {

using Bytes = std::vector<std::uint8_t>;

assets::Picture Gradient(int w, int h) {
  assets::Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.At(x, y) = assets::Rgb(x * 4, y * 4, 90);
  return p;
}

// The bytes of a picture the asset kit's `write` makes at a path.
template <typename Writer>
Bytes Made(const std::string& name, Writer write) {
  const harness::ScratchDir dir;
  write((dir / name).string());
  const std::string b = dir.Read(name);
  return Bytes(b.begin(), b.end());
}

Bytes PngOf(int w, int h) {
  return Made("made.png", [&](const std::string& path) { assets::WritePng(path, Gradient(w, h)); });
}

Bytes JpegOf(int w, int h) {
  return Made("made.jpg", [&](const std::string& path) { assets::WriteJpeg(path, Gradient(w, h)); });
}

// As cjpeg codes it by default (4:2:0), arithmetically or progressively.
Bytes CodedJpeg(const assets::Picture& picture, assets::JpegCoding coding) {
  return Made("coded.jpg", [&](const std::string& path) { assets::WriteJpeg(path, picture, coding); });
}

void PutBe(Bytes& b, std::size_t at, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * (n - 1 - i)));
}

// The IHDR's size changed, its CRC made right again, so that only the size is wrong.
Bytes WithPngSize(Bytes png, std::uint32_t w, std::uint32_t h) {
  PutBe(png, 16, w, 4);
  PutBe(png, 20, h, 4);
  PutBe(png, 29, static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17)), 4);
  return png;
}

// The first frame header (after SOI, found by walking the segments) given a new size.
Bytes WithJpegSize(Bytes jpeg, std::uint32_t w, std::uint32_t h) {
  std::size_t at = 2;
  const auto frame = [](std::uint8_t m) { return (m >= 0xC0 && m <= 0xC2) || m == 0xC9 || m == 0xCA; };
  while (at + 9 < jpeg.size() && !frame(jpeg[at + 1]))
    at += 2 + (static_cast<std::size_t>(jpeg[at + 2]) << 8 | jpeg[at + 3]);
  PutBe(jpeg, at + 5, h, 2);
  PutBe(jpeg, at + 7, w, 2);
  return jpeg;
}

// A two-colour GIF: the logical screen, then `blocks` as they are, then a
// frame of the given size (its few data bytes leave the rest of it at index 0).
Bytes Gif(int w, int h, const Bytes& blocks = {}) {
  Bytes g = {'G', 'I', 'F', '8', '9', 'a', 4, 0, 4, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255};
  const Bytes frame = {0x2C, 0, 0, 0, 0, static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8),
                       static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(h >> 8), 0, 2, 2, 0x4C, 0x01, 0, 0x3B};
  for (const Bytes* part : {&blocks, &frame})
    for (std::uint8_t b : *part) g.push_back(b);
  return g;
}

// Flat pictures coded as tightly as each format allows.

// A 1-bit grey PNG, its rows deflated at zlib's best.
Bytes FlatPng(std::uint32_t w, std::uint32_t h) {
  Bytes png = WithPngSize(PngOf(1, 1), w, h);
  png[24] = 1;  // bit depth
  png[25] = 0;  // grey
  PutBe(png, 29, static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17)), 4);
  png.resize(33);
  const Bytes raw(static_cast<std::size_t>(h) * (1 + (w + 7) / 8), 0);
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  Bytes idat = {0, 0, 0, 0, 'I', 'D', 'A', 'T'};
  idat.resize(8 + size);
  compress2(idat.data() + 8, &size, raw.data(), static_cast<uLong>(raw.size()), 9);
  idat.resize(8 + size);
  PutBe(idat, 0, static_cast<std::uint32_t>(size), 4);
  idat.resize(idat.size() + 4);
  PutBe(idat, 8 + size, static_cast<std::uint32_t>(crc32(0, idat.data() + 4, static_cast<uInt>(size + 4))), 4);
  png.insert(png.end(), idat.begin(), idat.end());
  png.insert(png.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82});
  return png;
}

// A GIF of one colour, its LZW codes each the longest string the table has
// (the table, once full, kept to the end).
Bytes FlatGif(int w, int h) {
  Bytes codes;
  std::uint32_t held = 0;
  int heldBits = 0, emitted = 0;
  const auto put = [&](int code) {
    ++emitted;  // the decoder's next free entry when it reads this code
    const int next = std::min(4096, 6 + std::max(0, emitted - 2));
    int bits = 3;
    while ((1 << bits) <= next && bits < 12) ++bits;
    held |= static_cast<std::uint32_t>(code) << heldBits;
    for (heldBits += bits; heldBits >= 8; heldBits -= 8, held >>= 8) codes.push_back(static_cast<std::uint8_t>(held));
  };
  const auto codeFor = [](long long length) { return length == 1 ? 0 : static_cast<int>(length) + 4; };
  put(4);  // clear
  emitted = 0;
  for (long long left = static_cast<long long>(w) * h, length = 1; left > 0; length = std::min(length + 1, 4091LL)) {
    const long long take = std::min(left, length);
    put(codeFor(take));
    left -= take;
  }
  put(5);  // end
  if (heldBits > 0) codes.push_back(static_cast<std::uint8_t>(held));
  Bytes g = Gif(w, h);
  g.resize(g.size() - 5);  // the frame's data
  for (std::size_t at = 0; at < codes.size(); at += 255) {
    const std::size_t n = std::min<std::size_t>(255, codes.size() - at);
    g.push_back(static_cast<std::uint8_t>(n));
    g.insert(g.end(), codes.begin() + static_cast<std::ptrdiff_t>(at), codes.begin() + static_cast<std::ptrdiff_t>(at + n));
  }
  g.insert(g.end(), {0, 0x3B});
  return g;
}

// A grey JPEG, each block coded in the fewest bits: sequential, one-bit codes
// for its DC difference and its end of block; or progressive, its DC scan
// alone with a one-bit code.
Bytes FlatJpeg(int w, int h, bool progressive) {
  Bytes j = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00};
  j.insert(j.end(), 64, 50);
  j.insert(j.end(), {0xFF, static_cast<std::uint8_t>(progressive ? 0xC2 : 0xC0), 0x00, 0x0B, 8,
                     static_cast<std::uint8_t>(h >> 8), static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(w >> 8),
                     static_cast<std::uint8_t>(w), 1, 1, 0x11, 0});
  for (std::uint8_t table : {0x00, 0x10}) {
    if (progressive && table != 0) continue;
    j.insert(j.end(), {0xFF, 0xC4, 0x00, 0x14, table, 1});
    j.insert(j.end(), 15, 0);
    j.push_back(0);  // the one symbol: DC difference 0, or end of block
  }
  j.insert(j.end(), {0xFF, 0xDA, 0x00, 0x08, 1, 1, 0x00, 0, static_cast<std::uint8_t>(progressive ? 0 : 63), 0});
  const long long blocks = static_cast<long long>((w + 7) / 8) * ((h + 7) / 8);
  const long long bits = blocks * (progressive ? 1 : 2);
  j.insert(j.end(), static_cast<std::size_t>(bits / 8), 0x00);
  if (bits % 8 != 0) j.push_back(static_cast<std::uint8_t>(0xFF >> (bits % 8)));
  j.insert(j.end(), {0xFF, 0xD9});
  return j;
}

Bytes WithGifSize(Bytes gif, int w, int h) {
  const std::size_t at = 19 + 5;  // the frame's size in its descriptor
  gif[at] = static_cast<std::uint8_t>(w);
  gif[at + 1] = static_cast<std::uint8_t>(w >> 8);
  gif[at + 2] = static_cast<std::uint8_t>(h);
  gif[at + 3] = static_cast<std::uint8_t>(h >> 8);
  return gif;
}

// The largest single block SDL's allocator was asked for since Reset(), and
// the largest it made. Requests over 64 MiB are refused: a decoder that
// tries to make room for a forged size fails here instead of taking the
// machine's memory. Requests within `outOfMemory` (bytes, from and to) are
// refused as if memory had run out, until Reset().
struct SdlAllocations {
  static inline std::size_t largest = 0;
  static inline std::size_t largestMade = 0;
  static inline std::pair<std::size_t, std::size_t> outOfMemory{1, 0};
  static inline SDL_malloc_func malloc_ = nullptr;
  static inline SDL_calloc_func calloc_ = nullptr;
  static inline SDL_realloc_func realloc_ = nullptr;
  static inline SDL_free_func free_ = nullptr;

  static bool Note(std::size_t n) {
    largest = std::max(largest, n);
    return n <= (std::size_t{64} << 20) && (n < outOfMemory.first || n > outOfMemory.second);
  }
  static void* Made(void* p, std::size_t n) {
    if (p != nullptr) largestMade = std::max(largestMade, n);
    return p;
  }
  static void* Malloc(std::size_t n) { return Note(n) ? Made(malloc_(n), n) : nullptr; }
  static void* Calloc(std::size_t k, std::size_t n) { return Note(k * n) ? Made(calloc_(k, n), k * n) : nullptr; }
  static void* Realloc(void* p, std::size_t n) { return Note(n) ? Made(realloc_(p, n), n) : nullptr; }
  // Each hook hands on to SDL's own, so blocks made before it was set are freed as usual.
  static void Install() {
    if (malloc_ != nullptr) return;
    SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
    SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, free_);
  }
  static void Reset() {
    largest = largestMade = 0;
    outOfMemory = {1, 0};
  }
};

class PictureFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    SdlAllocations::Install();
    SdlAllocations::Reset();
    core::ClearRuntimeErrorLog();
    core::EnableTrace(true);
    core::ClearTrace();
  }
  void TearDown() override {
    core::EnableTrace(false);
    core::SetPictureLimit(0);
  }
  std::string Path(const std::string& name) const { return (scratch_ / name).string(); }
  std::string File(const std::string& name, const Bytes& bytes) const {
    scratch_.Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return Path(name);
  }
  static std::vector<std::string> LoadReports() {
    std::vector<std::string> out;
    for (const core::TraceEntry& e : core::TraceLog())
      if (e.kind == "load") out.push_back(e.text);
    return out;
  }

 private:
  harness::ScratchDir scratch_;
};

TEST_F(PictureFiles, HugeStatedSizesAreRefusedBeforeAnythingIsDecoded) {
  ScreenMode(13);
  const struct {
    const char* name;
    Bytes bytes;
    int mode;
  } cases[] = {
      {"huge.gif", Gif(60000, 60000), 256},
      {"huge_matched.gif", Gif(60000, 60000), 0},
      {"huge.png", WithPngSize(PngOf(8, 8), 60000, 60000), 0},
      {"huge.jpg", WithJpegSize(JpegOf(16, 16), 60000, 60000), 32},
      // 16384 x 16385 is one row past the limit as 32-bit pixels.
      {"just_too_tall.png", WithPngSize(PngOf(8, 8), 16384, 16385), 0},
  };
  for (const auto& c : cases) {
    const std::string path = File(c.name, c.bytes);
    SdlAllocations::Reset();
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadImage(path, c.mode), -1) << c.name;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_LT(SdlAllocations::largest, std::size_t{1} << 20) << c.name;
    EXPECT_NE(said.find("picture \"" + path + "\" not loaded: too large ("), std::string::npos) << said;
  }
  EXPECT_EQ(LoadReports().size(), std::size(cases));
  EXPECT_TRUE(core::RuntimeErrorLog().empty());  // the report of error 258 comes when it is drawn
}

// Files that took a decoder past the frame whose size was read, or kept it
// reading past the end of the file: refused at once, with no room made past
// the limit.
TEST_F(PictureFiles, DamagedFilesAreRefusedAtOnceAndWithinTheLimit) {
  ScreenMode(13);
  // First frames the GIF decoder fails on and then goes on to the next frame
  // (no valid code size, no width), or on which it writes outside its
  // picture (a 33x512 frame whose codes reach 7 while its table ends at 6;
  // found by the fuzz target).
  const Bytes badSize = {0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0, 13, 2, 0x4C, 0x01, 0};
  const Bytes noWidth = {0x2C, 0, 0, 0, 0, 0, 0, 2, 0, 0, 2, 2, 0x4C, 0x01, 0};
  Bytes badCode = {0x2C, 0xF9, 0, 0, 0, 0x21, 0, 0, 2, 0, 2, 0x37};
  for (int i = 0; i < 0x37; ++i) badCode.push_back(0);
  for (const auto& [at, value] : {std::pair{6, 0x01}, {33, 0x11}, {34, 0x11}, {42, 0x11}, {43, 0x11}, {44, 0x67},
                                  {46, 0x4D}, {53, 0x43}, {54, 0x11}})
    badCode[12 + static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(value);
  badCode.push_back(0);
  // Lengths stated past the end of the file, each of which a decoder would
  // read on past the end for (libpng skipped a 2 GB text chunk byte by
  // phantom byte): a chunk stating 262153 bytes in a file that ends after 9
  // of them, a text chunk of 2^31 - 1 bytes right after the header (the
  // smallest such file, 41 bytes), a JPEG segment and a GIF sub-block.
  const auto withTail = [](Bytes head, std::size_t keep, const Bytes& tail) {
    head.resize(keep);
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const Bytes cutPng = withTail(PngOf(4, 4), 33, {0x00, 0x04, 0x00, 0x09, 'p', 'H', 'Y', 's', 0, 0, 0x0b, 0x13, 0, 0,
                                                  0x0b, 0x13, 1});
  const Bytes hugeText = withTail(PngOf(4, 4), 33, {0x7F, 0xFF, 0xFF, 0xFF, 't', 'E', 'X', 't'});
  const Bytes jpeg = JpegOf(16, 16);
  const Bytes cutJpeg = withTail(jpeg, jpeg.size() - 2, {0xFF, 0xE1, 0x40, 0x00, 'E', 'x', 'i', 'f'});
  Bytes cutGif = Gif(4, 4);
  cutGif[cutGif.size() - 5] = 40;  // the frame's one sub-block states 40 bytes
  const struct {
    const char* name;
    Bytes bytes;
    std::string reason;
  } cases[] = {
      {"then_huge.gif", Gif(60000, 60000, badSize), "damaged (its picture data is not a valid LZW stream)"},
      {"no_width_then_huge.gif", Gif(60000, 60000, noWidth), "damaged (its header is cut short or states no size)"},
      {"bad_code.gif", Gif(4, 4, badCode), "damaged (its picture data is not a valid LZW stream)"},
      {"cut.png", cutPng, "damaged (a chunk runs past the end of the file)"},
      {"huge_text.png", hugeText, "damaged (a chunk runs past the end of the file)"},
      {"cut.jpg", cutJpeg, "damaged (a segment runs past the end of the file)"},
      {"cut.gif", cutGif, "damaged (a block runs past the end of the file)"},
  };
  for (const auto& c : cases) {
    const std::string path = File(c.name, c.bytes);
    SdlAllocations::Reset();
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadImage(path), -1) << c.name;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_LT(SdlAllocations::largest, std::size_t{1} << 20) << c.name;
    EXPECT_EQ(said.rfind("picture \"" + path + "\" not loaded: " + c.reason, 0), 0u) << said;
  }
}

// Where SDL_image's GIF reader cannot make room for the frame measured (out
// of memory), it goes on to the next frame it finds, whose size was never
// read: it may make no larger one.
TEST_F(PictureFiles, AGifDecoderWithoutRoomForItsFrameMakesNoLargerOne) {
  ScreenMode(ImageCreate(8, 8, 32));
  Bytes gif = Gif(300, 200);
  // A 2000x1000 frame after the first, holding a few codes.
  const Bytes larger = {0x2C, 0, 0, 0, 0, 0xD0, 0x07, 0xE8, 0x03, 0, 2, 2, 0x4C, 0x01, 0};
  gif.insert(gif.end() - 1, larger.begin(), larger.end());
  const std::string path = File("larger_second_frame.gif", gif);
  SdlAllocations::outOfMemory = {300 * 200, 300 * 200 + 4096};  // the first frame's pixels
  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadImage(path), -1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_LT(SdlAllocations::largestMade, std::size_t{1} << 20);
  EXPECT_EQ(said.rfind("picture \"" + path + "\" not loaded: damaged (", 0), 0u) << said;
}

// Nothing past what a decoder reads is held against a file: bytes after
// PNG's IEND, a JPEG ending in its coded data, a GIF ending after a frame's
// last sub-block.
TEST_F(PictureFiles, FilesEndingWithoutAStatedLengthCutStillLoad) {
  ScreenMode(ImageCreate(8, 8, 32));
  Bytes png = PngOf(8, 8);
  png.insert(png.end(), {0x00, 0x00, 0x10, 0x00, 'z', 'z'});
  const Bytes jpeg = JpegOf(16, 16);
  Bytes gif = Gif(4, 4);
  gif.resize(gif.size() - 2);
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {{"after_iend.png", png}, {"no_eoi.jpg", Bytes(jpeg.begin(), jpeg.end() - 20)}, {"no_end.gif", gif}};
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    const ImageHandle loaded = LoadImage(File(c.name, c.bytes));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_LT(loaded, -1) << c.name << ": " << said;
  }
}

// Pictures at their format's best compression load; the same files stating
// twice the width and height are refused before anything is decoded.
// A small picture is never held to its bytes: a flat colour coded
// arithmetically (a 400x400 picture in 211 bytes) is genuine, and so is any
// small file; the same bytes stating a large picture are not.
TEST_F(PictureFiles, AFileMustBeAbleToHoldThePictureItStates) {
  ScreenMode(ImageCreate(8, 8, 32));
  const Bytes gif = FlatGif(2048, 2048), png = FlatPng(2048, 2048);
  const Bytes jpeg = FlatJpeg(2048, 2048, false), progressive = FlatJpeg(2048, 2048, true);
  const Bytes arithmetic = CodedJpeg(assets::Picture(400, 400, assets::Rgb(96, 96, 96)), {.arithmetic = true});
  const struct {
    const char* name;
    Bytes genuine, forged;
    int width;
  } cases[] = {
      {"flat.gif", gif, WithGifSize(gif, 8192, 8192), 2048},
      {"flat.png", png, WithPngSize(png, 4096, 4096), 2048},
      {"flat.jpg", jpeg, WithJpegSize(jpeg, 4096, 4096), 2048},
      {"flat_progressive.jpg", progressive, WithJpegSize(progressive, 4096, 4096), 2048},
      {"flat_arithmetic.jpg", arithmetic, WithJpegSize(arithmetic, 4096, 4096), 400},
  };
  for (const auto& c : cases) {
    const std::string genuine = File(c.name, c.genuine);
    testing::internal::CaptureStderr();
    const ImageHandle loaded = LoadImage(genuine);
    const std::string refused = testing::internal::GetCapturedStderr();
    EXPECT_LT(loaded, -1) << c.name << ": " << refused;
    EXPECT_EQ(ImageWidth(loaded), c.width) << c.name;
    if (loaded < -1) ImageDestroy(loaded);

    const std::string forged = File(std::string("forged_") + c.name, c.forged);
    SdlAllocations::Reset();
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadImage(forged), -1) << c.name;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_LT(SdlAllocations::largest, std::size_t{1} << 20) << c.name;
    const std::string line = "picture \"" + forged + "\" not loaded: damaged (its " + std::to_string(c.forged.size()) +
                             " bytes cannot hold ";
    EXPECT_EQ(said.rfind(line, 0), 0u) << said;
  }
}

// `png` with a text chunk before its IEND that makes the file `size` bytes.
Bytes PaddedPng(Bytes png, std::size_t size) {
  Bytes text = {0, 0, 0, 0, 't', 'E', 'X', 't', 'p', 'a', 'd', 0};
  text.resize(size - png.size() - 4, 'x');
  PutBe(text, 0, static_cast<std::uint32_t>(text.size() - 8), 4);
  text.resize(text.size() + 4);
  PutBe(text, text.size() - 4, static_cast<std::uint32_t>(crc32(0, text.data() + 4, static_cast<uInt>(text.size() - 8))), 4);
  png.insert(png.end() - 12, text.begin(), text.end());
  return png;
}

// Past 8 Mi pixels a picture is held to 64 pixels a byte of its file,
// however well its coding packs them: genuine flat pictures of 4096x4096 in
// a few kilobytes decode to 64 MB each (a 33 KB PNG to 1 GB), and are
// refused before anything is decoded. One at 8 Mi pixels loads, and one past
// it loads from as many bytes as it needs, not one fewer.
TEST_F(PictureFiles, ALargePictureIsHeldToAFewPixelsAByteOfItsFile) {
  ScreenMode(ImageCreate(8, 8, 32));
  const Bytes past = FlatPng(4096, 2049);
  const std::size_t needs = 4096 * 2049 / 64;
  const struct {
    const char* name;
    Bytes bytes;
    int width, height;
    bool loads;
  } cases[] = {
      {"flat.png", FlatPng(4096, 4096), 4096, 4096, false},
      {"flat.gif", FlatGif(4096, 4096), 4096, 4096, false},
      {"flat_progressive.jpg", FlatJpeg(4096, 4096, true), 4096, 4096, false},
      {"flat_arithmetic.jpg", CodedJpeg(assets::Picture(2896, 2896, assets::Rgb(96, 96, 96)), {.arithmetic = true}),
       2896, 2896, true},
      {"small.png", FlatPng(2896, 2896), 2896, 2896, true},
      {"padded.png", PaddedPng(past, needs), 4096, 2049, true},
      {"padded_short.png", PaddedPng(past, needs - 1), 4096, 2049, false},
  };
  for (const auto& c : cases) {
    const std::string path = File(c.name, c.bytes);
    SdlAllocations::Reset();
    testing::internal::CaptureStderr();
    const ImageHandle loaded = LoadImage(path);
    const std::string said = testing::internal::GetCapturedStderr();
    if (c.loads) {
      EXPECT_LT(loaded, -1) << c.name << ": " << said;
      EXPECT_EQ(ImageHeight(loaded), c.height) << c.name;
      if (loaded < -1) ImageDestroy(loaded);
    } else {
      EXPECT_EQ(loaded, -1) << c.name;
      EXPECT_LT(SdlAllocations::largest, std::size_t{1} << 20) << c.name;
      EXPECT_EQ(said, "picture \"" + path + "\" not loaded: too large (" + std::to_string(c.width) + "x" +
                          std::to_string(c.height) + " pixels)\n")
          << c.name;
    }
  }
}

// A JPEG in several scans (progressive, here) makes libjpeg keep every
// coefficient of the picture while it decodes: they count in the limit with
// the picture. One in a single scan keeps none.
TEST_F(PictureFiles, AJpegInSeveralScansCountsItsCoefficientsInTheLimit) {
  ScreenMode(ImageCreate(8, 8, 32));
  const assets::Picture picture = Gradient(256, 256);
  constexpr std::size_t kPicture = 256 * 256 * 4;
  // 4:2:0: 32x32 blocks of brightness and 16x16 of each colour, 128 bytes a block.
  constexpr std::size_t kCoefficients = (32 * 32 + 2 * 16 * 16) * 128;
  const struct {
    const char* name;
    Bytes bytes;
    std::size_t limit;
    bool loads;
  } cases[] = {
      {"progressive.jpg", CodedJpeg(picture, {.progressive = true}), kPicture + kCoefficients, true},
      {"progressive_past.jpg", CodedJpeg(picture, {.progressive = true}), kPicture + kCoefficients - 1, false},
      {"sequential.jpg", CodedJpeg(picture, {}), kPicture, true},
  };
  for (const auto& c : cases) {
    const std::string path = File(c.name, c.bytes);
    core::SetPictureLimit(c.limit);
    testing::internal::CaptureStderr();
    const ImageHandle loaded = LoadImage(path);
    const std::string said = testing::internal::GetCapturedStderr();
    if (c.loads) {
      EXPECT_LT(loaded, -1) << c.name << ": " << said;
      if (loaded < -1) ImageDestroy(loaded);
    } else {
      EXPECT_EQ(loaded, -1) << c.name;
      EXPECT_EQ(said, "picture \"" + path + "\" not loaded: too large (256x256 pixels)\n") << c.name;
    }
  }
}

// libjpeg decodes every scan up to the end of the image, one that repeats an
// earlier scan too (it only warns), each over all the blocks of its
// components: all the scans together may cost what any file of the same
// size may, 16 passes over the largest picture it admits in four
// components, however much coded data they carry. Refused at once: 2896x2896
// pictures in four components coded arithmetically whose scans go over it
// 16 times with nothing coded (717 bytes; coded arithmetically, their
// refinements could each decode every coefficient), 29 times after 110,000
// zero bytes of DC data and 31.75 times with 63 refinements of 2,048 zero
// bytes each; and such pictures whose scans decode blocks of large
// coefficients from a few hundred bytes, in a DC scan and six first AC
// scans, or in 14 DC scans and five first AC scans (each coefficient of a
// first scan may cost the decoder 33 decisions). Genuine progressive files
// load, libjpeg's own (ten scans, brightness in six), one whose last scan
// comes ten more times (sixteen passes over a grey picture) and cjpeg's
// custom progressions of 20 passes over a grey picture (whole or cut after
// 17 scans) and 18.7 over a colour one, at 4:2:0 and 4:2:2, and its
// successive approximation coded arithmetically over a colour picture that
// fills the largest size a small file may state (-arithmetic -sample 1x1
// -scans: a DC scan, then each component's first AC scan at point
// transform 10 and a refinement for each bit); so does a small picture
// whose last scan comes 200 more times, which costs little however often
// its few blocks are gone over.
TEST_F(PictureFiles, AJpegWhoseScansCostMoreThanAFileOfItsSizeMayIsRefused) {
  ScreenMode(ImageCreate(8, 8, 32));
  const assets::Picture picture = Gradient(256, 256), flat(256, 256, assets::Rgb(96, 96, 96));
  assets::Picture twoColoured(2896, 2896, assets::Rgb(96, 96, 96));
  twoColoured.Paste(assets::Picture(2896, 1448, assets::Rgb(200, 40, 40)), 0, 1448);
  const auto large = [](const std::string& name) {
    for (const assets::NamedBytes& f : assets::LargeCoefficientJpegs(false))
      if (f.name == name) return Bytes(f.bytes.begin(), f.bytes.end());
    return Bytes{};
  };
  std::vector<assets::JpegScan> cut = assets::LongGreyProgression();
  cut.resize(17);
  const auto refined = [](std::size_t dcZeros, int refinements, int padded = 0, std::size_t zeros = 0) {
    const std::string bytes = assets::RefinedOverAndOverJpeg(2896, dcZeros, refinements, padded, zeros);
    return Bytes(bytes.begin(), bytes.end());
  };
  const struct {
    const char* name;
    Bytes bytes;
    bool loads;
    int width = 256;
  } cases[] = {
      {"progressive.jpg", CodedJpeg(picture, {.progressive = true}), true},
      {"progressive_arithmetic.jpg", CodedJpeg(picture, {.arithmetic = true, .progressive = true}), true},
      {"progressive_grey_sixteen_passes.jpg",
       CodedJpeg(picture, {.progressive = true, .grey = true, .lastScanRepeats = 10}), true},
      {"grey_20_scans.jpg", CodedJpeg(picture, {.grey = true, .scans = assets::LongGreyProgression()}), true},
      {"grey_first_17_of_20_scans.jpg", CodedJpeg(picture, {.grey = true, .scans = cut}), true},
      {"colour_39_scans.jpg", CodedJpeg(picture, {.scans = assets::LongColourProgression()}), true},
      {"colour_39_scans_422.jpg",
       CodedJpeg(picture, {.sampled422 = true, .scans = assets::LongColourProgression()}), true},
      {"flat_grey_20_scans.jpg", CodedJpeg(flat, {.grey = true, .scans = assets::LongGreyProgression()}), true},
      {"small_grey_repeated.jpg", CodedJpeg(flat, {.progressive = true, .grey = true, .lastScanRepeats = 200}), true},
      {"small_arithmetic_repeated.jpg",
       CodedJpeg(flat, {.arithmetic = true, .progressive = true, .lastScanRepeats = 200}), true},
      {"passes_16_empty.jpg", refined(0, 56), false},
      {"passes_29_after_zeros.jpg", refined(110000, 109), false},
      {"passes_32_padded.jpg", refined(0, 56, 63, 2048), false},
      {"successive_approximation_10.jpg",
       CodedJpeg(twoColoured, {.arithmetic = true, .scans = assets::SuccessiveApproximation(3, 10), .sampled444 = true}),
       true, 2896},
      {"first_scans_6.jpg", large("first_scans_6.jpg"), false},
      {"dc_scans_14_first_scans_5.jpg", large("dc_scans_14_first_scans_5.jpg"), false},
  };
  for (const auto& c : cases) {
    const std::string path = File(c.name, c.bytes);
    SdlAllocations::Reset();
    testing::internal::CaptureStderr();
    const ImageHandle loaded = LoadImage(path);
    const std::string said = testing::internal::GetCapturedStderr();
    if (c.loads) {
      EXPECT_LT(loaded, -1) << c.name << ": " << said;
      EXPECT_EQ(ImageWidth(loaded), c.width) << c.name;
      if (loaded < -1) ImageDestroy(loaded);
    } else {
      EXPECT_EQ(loaded, -1) << c.name;
      EXPECT_LT(SdlAllocations::largest, std::size_t{1} << 20) << c.name;
      EXPECT_EQ(said, "picture \"" + path +
                          "\" not loaded: damaged (its scans would cost more decoding than a file of its size may)\n")
          << c.name;
    }
  }
}

// SDL_image's JPEG decoder is libjpeg, which refuses a marker it does not
// know (JPGn, RESn, DHP, EXP) wherever it meets one before the end of the
// image: such a file is damaged, as SDL_image finds it reading it alone. The
// markers libjpeg takes with no length after them (TEM) and anything past
// the end of the image are no fault.
TEST_F(PictureFiles, AJpegWithAMarkerLibjpegDoesNotKnowIsDamaged) {
  ScreenMode(ImageCreate(8, 8, 32));
  const Bytes jpeg = JpegOf(24, 16);
  const auto with = [&](std::size_t at, Bytes marker) {
    marker.insert(marker.begin(), jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(at));
    marker.insert(marker.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(at), jpeg.end());
    return marker;
  };
  const struct {
    const char* name;
    Bytes bytes;
    bool loads;
  } cases[] = {
      {"jpg0_after_the_start.jpg", with(2, {0xFF, 0xF0}), false},
      {"res_after_the_start.jpg", with(2, {0xFF, 0x02}), false},
      {"dhp_after_the_scan.jpg", with(jpeg.size() - 2, {0xFF, 0xDE}), false},
      {"tem_after_the_start.jpg", with(2, {0xFF, 0x01}), true},
      {"jpg0_after_the_end.jpg", with(jpeg.size(), {0xFF, 0xF0}), true},
  };
  for (const auto& c : cases) {
    SDL_RWops* in = SDL_RWFromConstMem(c.bytes.data(), static_cast<int>(c.bytes.size()));
    SDL_Surface* own = IMG_LoadJPG_RW(in);
    SDL_RWclose(in);
    EXPECT_EQ(own != nullptr, c.loads) << c.name << ": SDL_image's own reading";
    SDL_FreeSurface(own);
    const std::string path = File(c.name, c.bytes);
    testing::internal::CaptureStderr();
    const ImageHandle loaded = LoadImage(path);
    const std::string said = testing::internal::GetCapturedStderr();
    if (c.loads) {
      EXPECT_EQ(ImageWidth(loaded), 24) << c.name << ": " << said;
      if (loaded < -1) ImageDestroy(loaded);
    } else {
      EXPECT_EQ(said, "picture \"" + path + "\" not loaded: damaged (a marker the decoder does not know)\n") << c.name;
    }
  }
}

// SDL_image asks libjpeg for RGB, which it makes of a frame of 1 or 3
// components, or takes CMYK of 4; libjpeg decodes up to 10, and FreeImage
// writes past its bitmap from 5 on. A frame of any other count is damaged,
// with its count, before SDL_image reads anything: a baseline 64x8 picture
// in 5 components (118 bytes) and its kin, which SDL_image decoded into
// nothing ("JPEG loading error"). 1, 3 and 4 components load.
TEST_F(PictureFiles, AJpegOfAComponentCountTheDecodersCannotTakeIsDamagedBeforeItIsRead) {
  ScreenMode(ImageCreate(8, 8, 32));
  ASSERT_EQ(assets::ComponentsJpeg(64, 8, 5).size(), 118u);
  std::vector<assets::NamedBytes> files = assets::ComponentCountJpegs();
  for (const int components : {1, 3, 4})
    files.push_back({"components_" + std::to_string(components) + ".jpg", assets::ComponentsJpeg(64, 8, components)});
  for (const assets::NamedBytes& f : files) {
    // The frame's count: after SOI (2 bytes), the table (69) and the frame's first 9.
    const int components = static_cast<unsigned char>(f.bytes.at(80));
    const bool takes = components == 1 || components == 3 || components == 4;
    SDL_RWops* in = SDL_RWFromConstMem(f.bytes.data(), static_cast<int>(f.bytes.size()));
    SDL_Surface* own = IMG_LoadJPG_RW(in);
    SDL_RWclose(in);
    EXPECT_EQ(own != nullptr, takes) << f.name << ": SDL_image's own reading";
    SDL_FreeSurface(own);
    const std::string path = File(f.name, Bytes(f.bytes.begin(), f.bytes.end()));
    testing::internal::CaptureStderr();
    const ImageHandle loaded = LoadImage(path);
    const std::string said = testing::internal::GetCapturedStderr();
    if (takes) {
      EXPECT_EQ(ImageWidth(loaded), 64) << f.name << ": " << said;
      if (loaded < -1) ImageDestroy(loaded);
    } else {
      EXPECT_EQ(said, "picture \"" + path + "\" not loaded: damaged (its frame has " + std::to_string(components) +
                          " components; the decoders take 1, 3 or 4)\n");
    }
  }
}

// What this process's /proc/self/status says of its resident memory, in KiB.
long StatusKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  return -1;
}

// Every pixel of an image as 0xAARRGGBB (a 32-bit image's).
std::vector<std::uint32_t> Pixels(ImageHandle image) {
  std::vector<std::uint32_t> out;
  const detail::ImageRecord* r = detail::Find(image);
  if (r == nullptr) return out;
  const core::Surface s = core::SurfaceOf(r->buffer);
  for (int y = 0; y < s.height; ++y) out.insert(out.end(), s.Row32(y), s.Row32(y) + s.width);
  return out;
}

// What makes no pixels never reaches libpng, nor what libjpeg refuses:
// compressed text chunks (libpng inflated and kept each: 15 of 7.9 MB took
// 0.66 s and 118 MB), and a scan whose spectral selection runs backwards or
// past 63 (refused by libjpeg only once room for every coefficient of the
// picture was made: 0.5 s and 105 MB for a 217-byte file). Each is refused
// or loads at once, as it loads without them.
TEST_F(PictureFiles, WhatMakesNoPixelsIsNeverRead) {
  ScreenMode(ImageCreate(8, 8, 32));
  const std::string quiet = assets::PngWithCompressedText(0, 0);
  const ImageHandle plain = LoadImage(File("quiet.png", Bytes(quiet.begin(), quiet.end())));
  ASSERT_LT(plain, -1);
  const std::string progression =
      "damaged (a scan's spectral selection or successive approximation is one the decoder refuses)";
  const struct {
    const char* name;
    std::string bytes;
    std::string reason;  // "" when it loads
  } cases[] = {
      {"compressed_text.png", assets::PngWithCompressedText(3, 7900000), ""},
      {"backward_selection.jpg", assets::BackwardSelectionJpeg(2048, 4), progression},
      {"selection_past_63.jpg", assets::BackwardSelectionJpeg(2048, 4, true), progression},
  };
  for (const auto& c : cases) {
    const std::string path = File(c.name, Bytes(c.bytes.begin(), c.bytes.end()));
    if (!(std::ofstream("/proc/self/clear_refs") << "5")) GTEST_SKIP() << "the peak cannot be reset here";
    testing::internal::CaptureStderr();
    const long before = StatusKiB("VmRSS");
    const ImageHandle loaded = LoadImage(path);
    const long grew = StatusKiB("VmHWM") - before;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_LT(grew, 8 * 1024) << c.name << " grew " << grew << " KiB";
    if (c.reason.empty()) {
      EXPECT_EQ(said, "") << c.name;
      EXPECT_EQ(Pixels(loaded), Pixels(plain)) << c.name;
    } else {
      EXPECT_EQ(said, "picture \"" + path + "\" not loaded: " + c.reason + "\n") << c.name;
    }
    if (loaded < -1) ImageDestroy(loaded);
  }
}

// Genuine pictures carry much besides their pixels (Exif with a thumbnail,
// XMP, ICC profiles, JFIF thumbnails, comments, text chunks), all of it
// dropped before SDL_image reads them: each loads with the pixels SDL_image
// gives of the whole file, the colour space an Adobe segment chooses
// included.
TEST_F(PictureFiles, GenuinePicturesWithMetadataKeepTheirPixels) {
  ScreenMode(ImageCreate(8, 8, 32));
  assets::Picture picture(48, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 48; ++x) picture.At(x, y) = assets::Rgb(x * 5, y * 7, (x * y) % 256, 40 + x * 4);
  for (const auto& c : assets::PicturesWithMetadata(picture)) {
    const std::string path = File(c.name, Bytes(c.bytes.begin(), c.bytes.end()));
    SDL_Surface* own = IMG_Load(path.c_str());
    ASSERT_NE(own, nullptr) << c.name << ": " << IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(own, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(own);
    ASSERT_NE(argb, nullptr) << c.name;
    std::vector<std::uint32_t> want;
    for (int y = 0; y < argb->h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
      want.insert(want.end(), row, row + argb->w);
    }
    SDL_FreeSurface(argb);
    const ImageHandle loaded = LoadImage(path);
    EXPECT_EQ(Pixels(loaded), want) << c.name;
    if (loaded < -1) ImageDestroy(loaded);
  }
}

TEST_F(PictureFiles, TheLimitCanBeLoweredAndAPictureAtItStillLoads) {
  ScreenMode(ImageCreate(8, 8, 32));
  const std::string path = File("sixty_four.png", PngOf(64, 64));
  core::SetPictureLimit(64 * 64 * 4 - 1);
  EXPECT_EQ(LoadImage(path), -1);
  EXPECT_EQ(LoadReports(), std::vector<std::string>{"picture \"" + path + "\" not loaded: too large (64x64 pixels)"});
  core::SetPictureLimit(64 * 64 * 4);
  const ImageHandle loaded = LoadImage(path);
  ASSERT_LT(loaded, -1);
  EXPECT_EQ(ImageWidth(loaded), 64);
}

TEST_F(PictureFiles, EachFailureNamesTheFileAndWhyOnceOnStderrAndInTheTrace) {
  ScreenMode(ImageCreate(8, 8, 32));
  const Bytes png = PngOf(8, 8);
  const std::string folder = Path("folder.png");
  std::filesystem::create_directories(folder);
  const struct {
    std::string path;
    int mode;
    std::string reason;
  } cases[] = {
      {Path("missing.png"), 0, "missing"},
      {folder, 0, "not a file"},
      {File("words.png", Bytes{'h', 'e', 'l', 'l', 'o', '\n'}), 0, "not a GIF, PNG or JPEG picture"},
      {File("cut.png", Bytes(png.begin(), png.begin() + 20)), 0, "damaged (its header is cut short or states no size)"},
      {File("no_data.png", Bytes(png.begin(), png.begin() + 33)), 0, "damaged ("},
      {File("rgba.png", png), 256, "not a palette picture, as mode 256 needs"},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadImage(c.path, c.mode), -1) << c.path;
    EXPECT_EQ(LoadImage(c.path, c.mode), -1) << c.path;  // said once only
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string line = "picture \"" + c.path + "\" not loaded: " + c.reason;
    EXPECT_EQ(said.rfind(line, 0), 0u) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  }
  const std::vector<std::string> reports = LoadReports();
  ASSERT_EQ(reports.size(), std::size(cases));
  for (std::size_t i = 0; i < reports.size(); ++i) EXPECT_EQ(reports[i].find(cases[i].path), 9u) << reports[i];
}

// The size read from the header is the size the decoder makes, also where a
// file would lead a careless reader to another frame or segment.
TEST_F(PictureFiles, TheHeaderStatesTheSizeTheDecoderMakes) {
  Bytes jpegWithDecoy = JpegOf(24, 16);
  // An application segment whose data look like a frame header, then bytes
  // that belong to no segment: neither is the picture's size.
  const Bytes app = {0xFF, 0xE1, 0x00, 0x0B, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x7F, 0xFF, 0x7F, 0xFF, 0x12, 0x34};
  jpegWithDecoy.insert(jpegWithDecoy.begin() + 2, app.begin(), app.end());
  // A graphic control extension whose first sub-block is empty: the decoder
  // reads on into the next bytes as its data (0x2C, a frame's first byte, as
  // a length of 44), so the 2x2 frame there is never seen.
  Bytes hiddenFrame = {0x21, 0xF9, 0x00, 0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0, 2, 2, 0x4C, 0x01, 0x00};
  while (hiddenFrame.size() < 4 + 44) hiddenFrame.push_back(0x11);
  hiddenFrame.push_back(0x00);
  const struct {
    const char* name;
    Bytes bytes;
    long long width, height;
  } cases[] = {
      {"plain gif", Gif(5, 3), 5, 3},
      {"gif frame larger than its screen", Gif(300, 200), 300, 200},
      {"gif hidden frame", Gif(300, 200, hiddenFrame), 300, 200},
      {"gif stray bytes before its frame", Gif(7, 9, {0x12, 0x34}), 7, 9},
      {"gif comment", Gif(7, 9, {0x21, 0xFE, 0x03, 'a', 'b', 'c', 0x00}), 7, 9},
      {"png", PngOf(33, 17), 33, 17},
      {"jpeg", JpegOf(40, 24), 40, 24},
      {"jpeg with a decoy segment", jpegWithDecoy, 24, 16},
  };
  for (const auto& c : cases) {
    detail::PictureHeader header;
    ASSERT_TRUE(detail::ReadPictureHeader(c.bytes.data(), c.bytes.size(), header)) << c.name;
    EXPECT_EQ(header.width, c.width) << c.name;
    EXPECT_EQ(header.height, c.height) << c.name;
    SDL_RWops* in = SDL_RWFromConstMem(c.bytes.data(), static_cast<int>(c.bytes.size()));
    SDL_Surface* decoded = header.format == detail::PictureFormat::Gif   ? IMG_LoadGIF_RW(in)
                           : header.format == detail::PictureFormat::Png ? IMG_LoadPNG_RW(in)
                                                                       : IMG_LoadJPG_RW(in);
    SDL_RWclose(in);
    ASSERT_NE(decoded, nullptr) << c.name << ": " << IMG_GetError();
    EXPECT_EQ(decoded->w, c.width) << c.name;
    EXPECT_EQ(decoded->h, c.height) << c.name;
    SDL_FreeSurface(decoded);
  }
}

// A palette picture is converted by looking its pixels up: the result is
// what SDL's conversion of the whole picture gives (a palette shorter than
// the indices used, entries of every alpha, with or without a colour key),
// and matched on an 8-bit screen as the same picture converted first (a
// transparent entry only where a transparent pixel is).
TEST_F(PictureFiles, APalettePictureConvertsAsSdlConvertsIt) {
  struct Freed {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  using Owned = std::unique_ptr<SDL_Surface, Freed>;
  std::vector<SDL_Color> colours(200);  // odd entries half transparent or less
  for (std::size_t i = 0; i < colours.size(); ++i)
    colours[i] = {static_cast<Uint8>(i * 3), static_cast<Uint8>(255 - i), static_cast<Uint8>(i * 11),
                  static_cast<Uint8>(i % 2 == 0 ? 255 : i % 128)};
  const struct {
    int spread;  // pixels take the indices 0 to spread - 1, times step
    int step;
    int key;
  } cases[] = {{256, 1, -1}, {256, 1, 5}, {100, 2, -1}, {100, 2, 4}, {100, 2, 250}};
  ScreenMode(13);
  const auto buffer = [](ImageHandle image) {
    const detail::ImageRecord* r = detail::Find(image);
    return r != nullptr ? core::SurfaceOf(r->buffer) : core::Surface{};
  };
  const auto transparent = [](ImageHandle image) { return detail::Find(image)->transparent; };
  for (const auto& c : cases) {
    const Owned indexed{SDL_CreateRGBSurfaceWithFormat(0, 37, 9, 8, SDL_PIXELFORMAT_INDEX8)};
    ASSERT_NE(indexed, nullptr);
    ASSERT_EQ(SDL_SetPaletteColors(indexed->format->palette, colours.data(), 0, 200), 0);
    for (int y = 0; y < indexed->h; ++y)
      for (int x = 0; x < indexed->w; ++x)
        static_cast<std::uint8_t*>(indexed->pixels)[y * indexed->pitch + x] =
            static_cast<std::uint8_t>((x * 7 + y * 31) % c.spread * c.step);
    if (c.key >= 0) SDL_SetColorKey(indexed.get(), SDL_TRUE, static_cast<Uint32>(c.key));
    const Owned whole{SDL_ConvertSurfaceFormat(indexed.get(), SDL_PIXELFORMAT_ARGB8888, 0)};
    ASSERT_NE(whole, nullptr);
    std::string why;
    const ImageHandle full = detail::ImageFromPicture(indexed.get(), 32, why);
    const ImageHandle matched = detail::ImageFromPicture(indexed.get(), 0, why);
    const ImageHandle matchedWhole = detail::ImageFromPicture(whole.get(), 0, why);
    ASSERT_TRUE(full < -1 && matched < -1 && matchedWhole < -1) << why;
    for (int y = 0; y < indexed->h; ++y) {
      const auto* expected =
          reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(whole->pixels) + y * whole->pitch);
      for (int x = 0; x < indexed->w; ++x) {
        ASSERT_EQ(buffer(full).Row32(y)[x], expected[x]) << c.spread << " key " << c.key << " at " << x << "," << y;
        ASSERT_EQ(buffer(matched).Row(y)[x], buffer(matchedWhole).Row(y)[x])
            << c.spread << " key " << c.key << " at " << x << "," << y;
      }
    }
    EXPECT_EQ(transparent(matched), transparent(matchedWhole)) << c.spread << " key " << c.key;
    for (ImageHandle image : {full, matched, matchedWhole}) ImageDestroy(image);
  }
}

}  // namespace
}  // namespace plat::v1

/*
 * Checks the PNG encoder by encoding target pictures with PngSaveMem and PngSave and inspecting
 * the bytes. The tests pin the exact layout of a 1x1 file, require the IDAT stream to equal one
 * compress() call on the unfiltered rows, and fix the IHDR of a tall picture. They also round-trip
 * target-2 and target-3 pictures through the decoder and check that pictures, targets and paths
 * the encoder cannot write are refused. ArgbPicture fills target-2 pictures from 0xAARRGGBB words,
 * and Encode copies PngSaveMem's buffer into Bytes, freeing it with std::free.
 */
#include "voxel/png/png_encoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

#include "platform/harness/scratch_dir.h"
#include "png_builder.h"
#include "voxel/png/png_decoder.h"

namespace voxel {
namespace {

using testing::Bytes;

// Lets unique_ptr release the encoder's buffer with std::free.
struct Freer {
  void operator()(uint8_t* p) const { std::free(p); }
};

// A target-2 picture filled with 0xAARRGGBB words.
void* ArgbPicture(int32_t w, int32_t h, const std::vector<uint32_t>& words) {
  void* p = nullptr;
  int32_t bits = 32;
  // Asks CreatePicture for 32 bits per pixel; rows are then filled through PictureRowPointer, so
  // any row padding is left alone.
  EXPECT_EQ(PngTargetByNumber(2)->CreatePicture(&p, w, h, &bits, 6, 8), 0);
  for (int32_t y = 0; y < h; ++y) {
    uint8_t* row = nullptr;
    PngTargetByNumber(2)->PictureRowPointer(p, &row, y);
    std::memcpy(row, words.data() + int64_t(y) * w, size_t(w) * 4);
  }
  return p;
}

Bytes Encode(void* picture, int32_t target) {
  int32_t size = 0;
  std::unique_ptr<uint8_t, Freer> bytes(PngSaveMem(&size, picture, target));
  // A refused encode gives empty Bytes, so the size checks in the tests fail instead of reading
  // null.
  if (!bytes) return {};
  return Bytes(bytes.get(), bytes.get() + size);
}

TEST(PngEncoder, BytesOfASmallPicture) {
  void* p = ArgbPicture(1, 1, {0x80FF0000u});
  const Bytes png = Encode(p, 2);
  PngTargetByNumber(2)->DestroyPicture(p);
  // 57 bytes are fixed framing: 8 of signature, 25 of IHDR, 12 of IDAT length, type and CRC, and
  // 12 of IEND; n is the length of the zlib stream.
  ASSERT_GT(png.size(), 57u);
  const size_t n = png.size() - 57;
  // 41 bytes: signature, IHDR, and the IDAT length and type.
  const Bytes head(png.begin(), png.begin() + 41);
  const Bytes expectedHead = testing::Join({testing::Signature(), testing::Chunk("IHDR", testing::HeaderData(1, 1, 8, 6, 0)),
                                            {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)}, {'I', 'D', 'A', 'T'}});
  EXPECT_EQ(head, expectedHead);
  const Bytes stream(png.begin() + 41, png.begin() + 41 + n);
  const Bytes idat = testing::Chunk("IDAT", stream);
  // After the stream come its CRC, checked against the builder's Chunk, then the fixed 12-byte
  // IEND chunk.
  EXPECT_EQ(Bytes(png.begin() + 41 + n, png.end()),
            testing::Join({Bytes(idat.end() - 4, idat.end()), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82}}));
  Bytes raw(16);
  uLongf rawSize = raw.size();
  ASSERT_EQ(uncompress(raw.data(), &rawSize, stream.data(), stream.size()), Z_OK);
  raw.resize(rawSize);
  // One row: filter byte 0, then the word 0x80FF0000 as R, G, B, A bytes FF, 00, 00, 80.
  EXPECT_EQ(raw, (Bytes{0x00, 0xFF, 0x00, 0x00, 0x80}));
  // The stream is zlib's default level, as compress() makes it.
  EXPECT_EQ(stream, testing::Deflate(raw));
}

// The rows are fed to deflate a slice at a time; the stream must still be
// exactly what one compress() call makes of all of them.
TEST(PngEncoder, StreamEqualsOneCompressCall) {
  const int32_t w = 300, h = 257;
  std::vector<uint32_t> words(size_t(w) * h);
  std::mt19937 rng(5);
  // Random words in every fifth group of seven, slowly rising greys elsewhere, so the picture
  // holds both noise and long repeats.
  for (size_t i = 0; i < words.size(); ++i) words[i] = (i / 7) % 5 == 0 ? rng() : uint32_t(i / 13) * 0x01010101u;
  void* p = ArgbPicture(w, h, words);
  const Bytes png = Encode(p, 2);
  PngTargetByNumber(2)->DestroyPicture(p);
  ASSERT_GT(png.size(), 57u);
  Bytes raw;
  // Each expected row is filter byte 0 followed by R, G, B, A per word, so the encoder must leave
  // rows unfiltered.
  for (int32_t y = 0; y < h; ++y) {
    raw.push_back(0);
    for (int32_t x = 0; x < w; ++x) {
      const uint32_t v = words[size_t(y) * w + x];
      raw.insert(raw.end(), {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), uint8_t(v >> 24)});
    }
  }
  // The stream lies between the 41-byte head and the last 16 bytes (IDAT CRC plus IEND), and must
  // equal one compress() of all the rows.
  EXPECT_EQ(Bytes(png.begin() + 41, png.end() - 16), testing::Deflate(raw));
}

TEST(PngEncoder, HeaderOfATallPicture) {
  void* p = ArgbPicture(32, 1024, std::vector<uint32_t>(32 * 1024, 0));
  const Bytes png = Encode(p, 2);
  PngTargetByNumber(2)->DestroyPicture(p);
  ASSERT_GT(png.size(), 33u);
  // The whole 25-byte IHDR chunk, CRC included, is compared against fixed bytes.
  EXPECT_EQ(Bytes(png.begin() + 8, png.begin() + 33),
            (Bytes{0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x04, 0x00, 0x08,
                   0x06, 0x00, 0x00, 0x00, 0x80, 0x99, 0x5B, 0xD1}));
}

TEST(PngEncoder, RoundTripsRandomPictures) {
  std::mt19937 rng(12);
  for (int i = 0; i < 20; ++i) {
    const int32_t w = 1 + int32_t(rng() % 40), h = 1 + int32_t(rng() % 40);
    std::vector<uint32_t> words(size_t(w) * h);
    // About a third of the words are 0, transparent black, so zero alpha must also survive the
    // round trip.
    for (uint32_t& v : words) v = rng() % 3 == 0 ? 0 : rng();
    void* p = ArgbPicture(w, h, words);
    const Bytes png = Encode(p, 2);
    void* back = PngLoadMem(png.data(), int32_t(png.size()), 2);
    ASSERT_NE(back, nullptr);
    for (int32_t y = 0; y < h; ++y) {
      uint8_t *a = nullptr, *b = nullptr;
      PngTargetByNumber(2)->PictureRowPointer(p, &a, y);
      PngTargetByNumber(2)->PictureRowPointer(back, &b, y);
      // Rows are compared through PictureRowPointer, so row padding plays no part.
      ASSERT_EQ(std::memcmp(a, b, size_t(w) * 4), 0) << w << "x" << h << " row " << y;
    }
    PngTargetByNumber(2)->DestroyPicture(p);
    PngTargetByNumber(2)->DestroyPicture(back);
  }
}

TEST(PngEncoder, RawRgbaPicturesKeepTheirBytesAndRowOrder) {
  const Bytes src = testing::BuildPng(testing::RandomImage(5, 3, 8, 6, 77), 0, {}, [](int r) { return r % 5; });
  void* p = PngLoadMem(src.data(), int32_t(src.size()), 3);
  ASSERT_NE(p, nullptr);
  const Bytes png = Encode(p, 3);
  void* back = PngLoadMem(png.data(), int32_t(png.size()), 3);
  ASSERT_NE(back, nullptr);
  // Target-3 pictures are compared as raw memory, 5*3 pixels of 4 bytes, so the bottom-up row
  // order must survive the encoding and the decoding.
  EXPECT_EQ(std::memcmp(p, back, 5 * 3 * 4), 0);
  PngTargetByNumber(3)->DestroyPicture(p);
  PngTargetByNumber(3)->DestroyPicture(back);
}

TEST(PngEncoder, Refusals) {
  void* p = nullptr;
  int32_t bits = 8;
  ASSERT_EQ(PngTargetByNumber(2)->CreatePicture(&p, 4, 4, &bits, 0, 8), 0);
  int32_t size = 9;
  // An 8-bit-per-pixel picture is refused, and size goes from 9 to 0.
  EXPECT_EQ(PngSaveMem(&size, p, 2), nullptr);
  EXPECT_EQ(size, 0);
  PngTargetByNumber(2)->DestroyPicture(p);
  p = nullptr;
  // A 16-bit-per-pixel picture is refused too.
  bits = 16;
  ASSERT_EQ(PngTargetByNumber(2)->CreatePicture(&p, 4, 4, &bits, 0, 8), 0);
  EXPECT_EQ(PngSaveMem(&size, p, 2), nullptr);
  PngTargetByNumber(2)->DestroyPicture(p);

  void* q = ArgbPicture(2, 2, {1, 2, 3, 4});
  // Target 4 and a null picture are refused.
  EXPECT_EQ(PngSaveMem(&size, q, 4), nullptr);
  EXPECT_EQ(PngSaveMem(&size, nullptr, 2), nullptr);

  const plat::harness::ScratchDir dir;
  // An empty name, a null name and a missing folder each return 1; a writable path returns 0.
  EXPECT_EQ(PngSave("", q, 2), 1);
  EXPECT_EQ(PngSave(nullptr, q, 2), 1);
  EXPECT_EQ(PngSave((dir / "no/such/folder/x.png").c_str(), q, 2), 1);
  const std::string name = (dir / "save.png").string();
  EXPECT_EQ(PngSave(name.c_str(), q, 2), 0);
  void* back = PngLoad(name.c_str(), 2);
  ASSERT_NE(back, nullptr);
  uint8_t* row = nullptr;
  PngTargetByNumber(2)->PictureRowPointer(back, &row, 1);
  uint32_t words[2];
  std::memcpy(words, row, 8);
  // Row 1 of the 2x2 picture holds words 3 and 4, so the saved file keeps both the row order and
  // the word values.
  EXPECT_EQ(words[0], 3u);
  EXPECT_EQ(words[1], 4u);
  PngTargetByNumber(2)->DestroyPicture(back);
  PngTargetByNumber(2)->DestroyPicture(q);
}

}  // namespace
}  // namespace voxel

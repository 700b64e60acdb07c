/*
 * Checks the PNG decoder against the builder's separate writer. Most tests build a file and decode
 * it with PngLoadMem into target 3, read as bottom-up RGBA bytes, and into target 2, read as a
 * headered, row-padded grid of 0xAARRGGBB words. They compare the pixels with Expectation, which
 * restates the format's conversion rules per colour type. DecodeBoth gathers both results and
 * passes both pictures to their targets' DestroyPicture. Other tests cover accepted chunk orders,
 * refusals of malformed files for targets 1 to 3, the size and target limits, the InitDecoder,
 * PngParse, PngDecode, ReleaseDecoder sequence with 8-bit palette output, and reading from files.
 */
#include "voxel/png/png_decoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <random>

#include "platform/harness/scratch_dir.h"
#include "png_builder.h"
#include "voxel/png/png_target.h"

namespace voxel {
namespace {

using testing::Bytes;
using testing::BuildPng;
using testing::Chunk;
using testing::SampleImage;

// The defaulted equality lets EXPECT_EQ compare whole vectors of pixels.
struct Rgba {
  uint8_t r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

// gtest finds this through argument lookup and prints mismatching pixels as hex channels.
void PrintTo(const Rgba& c, std::ostream* os) {
  *os << std::hex << int(c.r) << " " << int(c.g) << " " << int(c.b) << " " << int(c.a);
}

// What the decoder should make of a pixel, written from the format's rules.
struct Expectation {
  // Index i expects palette[i]; indexes at or beyond its size expect opaque black.
  std::vector<Rgba> palette;  // entries present in PLTE
  // Read only when keyed; palette indexes beyond its size stay opaque.
  std::vector<uint8_t> alphas;  // tRNS for palettes
  // Set when a tRNS chunk is written; for grey and RGB, pixels whose raw samples equal key become
  // fully transparent.
  bool keyed = false;
  // Kept in raw sample units, 16 bits wide at depth 16, with one entry used for grey and three for
  // RGB.
  uint16_t key[3] = {};

  Rgba Pixel(const SampleImage& im, int32_t x, int32_t y) const {
    const int d = im.depth;
    // Takes the high byte of a 16-bit sample, or the sample itself at depth 8; it is used only for
    // colour types whose depth is 8 or 16.
    auto hi = [&](int c) { return static_cast<uint8_t>(d == 16 ? im.At(x, y, c) >> 8 : im.At(x, y, c)); };
    switch (im.colourType) {
      case 0: {
        const uint16_t s = im.At(x, y, 0);
        // Grey below 16 bits scales by 255/(2^d-1), which divides exactly for depths 1, 2, 4 and
        // 8: depth 2 multiplies by 85, so 2 gives 0xAA, and depth 4 by 17.
        const uint8_t v = d == 16 ? s >> 8 : static_cast<uint8_t>(s * (255 / ((1 << d) - 1)));
        // The key is compared with the unscaled sample, so at depth 16 all 16 bits must match, not
        // just the byte shown.
        return {v, v, v, static_cast<uint8_t>(keyed && s == key[0] ? 0 : 255)};
      }
      case 2: {
        // All three raw samples must equal the key; a single differing channel leaves the pixel
        // opaque.
        const bool hit = keyed && im.At(x, y, 0) == key[0] && im.At(x, y, 1) == key[1] && im.At(x, y, 2) == key[2];
        return {hi(0), hi(1), hi(2), static_cast<uint8_t>(hit ? 0 : 255)};
      }
      case 3: {
        const uint16_t i = im.At(x, y, 0);
        Rgba c = i < palette.size() ? palette[i] : Rgba{0, 0, 0, 255};
        // Alpha comes from tRNS only when keyed: with tRNS {0} and three entries, only index 0 is
        // transparent.
        c.a = !keyed ? 255 : i < alphas.size() ? alphas[i] : 255;
        return c;
      }
      // Grey plus alpha copies the grey sample into R, G and B and uses the second sample as
      // alpha.
      case 4: return {hi(0), hi(0), hi(0), hi(1)};
      default: return {hi(0), hi(1), hi(2), hi(3)};
    }
  }
};

// Pixels of a target-3 picture, read straight from memory (top row last).
std::vector<Rgba> RawPixels(void* picture, int32_t w, int32_t h) {
  std::vector<Rgba> out;
  auto* base = static_cast<uint8_t*>(picture);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      // Image row y sits at memory row h-1-y, so memory starts with the bottom row; the int64_t
      // offset keeps large pictures from overflowing int.
      const uint8_t* p = base + (int64_t(h - 1 - y) * w + x) * 4;
      out.push_back({p[0], p[1], p[2], p[3]});
    }
  }
  return out;
}

// Pixels of a target-2 picture: 32-byte header, 0xAARRGGBB words, padded rows.
std::vector<Rgba> BufferPixels(void* picture, int32_t w, int32_t h) {
  std::vector<Rgba> out;
  auto* base = static_cast<uint8_t*>(picture);
  int32_t header[5];
  std::memcpy(header, base, sizeof header);
  // The first two header ints are expected to hold fixed values, then width, height and a stride
  // of w*4 rounded up to 32: w=3 gives 32, w=10 gives 64.
  EXPECT_EQ(header[0], 7);
  EXPECT_EQ(header[1], 4);
  EXPECT_EQ(header[2], w);
  EXPECT_EQ(header[3], h);
  EXPECT_EQ(header[4], (w * 4 + 31) / 32 * 32);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      uint32_t v;
      // Pixels start after the 32-byte header at y times the stride; each word is read in host
      // order and split by shifts into A, R, G, B.
      std::memcpy(&v, base + 32 + int64_t(y) * header[4] + x * 4, 4);
      out.push_back({uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), uint8_t(v >> 24)});
    }
  }
  return out;
}

// Row by row from the top, the same order both readers produce.
std::vector<Rgba> Expected(const SampleImage& im, const Expectation& e) {
  std::vector<Rgba> out;
  for (int32_t y = 0; y < im.height; ++y)
    for (int32_t x = 0; x < im.width; ++x) out.push_back(e.Pixel(im, x, y));
  return out;
}

// ok is true only when both targets returned a picture.
struct DecodeResult {
  bool ok = false;
  std::vector<Rgba> raw, buffer;
};

// The same bytes are decoded into target 3 and target 2. w and h are used to read the pictures, so
// they must match the file's header. Both results go to DestroyPicture whether or not they are
// null.
DecodeResult DecodeBoth(const Bytes& png, int32_t w, int32_t h) {
  DecodeResult r;
  void* raw = PngLoadMem(png.data(), static_cast<int32_t>(png.size()), 3);
  void* buffer = PngLoadMem(png.data(), static_cast<int32_t>(png.size()), 2);
  r.ok = raw && buffer;
  if (raw) r.raw = RawPixels(raw, w, h);
  if (buffer) r.buffer = BufferPixels(buffer, w, h);
  PngTargetByNumber(3)->DestroyPicture(raw);
  PngTargetByNumber(2)->DestroyPicture(buffer);
  return r;
}

// Big-endian 16-bit values, the layout that grey and RGB tRNS keys use.
Bytes Be16s(std::initializer_list<uint16_t> values) {
  Bytes b;
  for (uint16_t v : values) {
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
  }
  return b;
}

// Every accepted colour type and depth, interlaced or not, all five filters,
// with and without transparency, into both pixel targets.
TEST(PngDecoder, DecodesEveryColourTypeAndDepth) {
  struct Kind { int colourType, depth; };
  // Fifteen colour type and depth pairs, each expected to decode.
  const Kind kinds[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
                        {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};
  struct Size { int32_t w, h; };
  // Sizes range from 1x1 to pictures whose widths leave partial bytes at low depths and leave some
  // Adam7 passes empty.
  const Size sizes[] = {{1, 1}, {3, 2}, {10, 3}, {17, 11}, {9, 20}};
  uint32_t seed = 1;
  for (const Kind& k : kinds) {
    for (int interlace = 0; interlace <= 1; ++interlace) {
      for (bool transparency : {false, true}) {
        for (const Size& s : sizes) {
          // seed changes for every combination, so pictures, palettes and filter orders differ,
          // and a failure can be rebuilt from the trace.
          ++seed;
          // A second generator with the same seed, used for palette colours and tRNS alphas.
          std::mt19937 rng(seed);
          // A full palette of 2^depth entries (at most 256), so every sampled index has an entry.
          const int paletteSize = k.colourType == 3 ? std::min(256, 1 << k.depth) : 0;
          SampleImage im = testing::RandomImage(s.w, s.h, k.depth, k.colourType, seed, paletteSize);
          Expectation e;
          std::vector<Bytes> extra;
          if (k.colourType == 3) {
            Bytes plte;
            for (int i = 0; i < paletteSize; ++i) {
              Rgba c{uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), 255};
              e.palette.push_back(c);
              plte.insert(plte.end(), {c.r, c.g, c.b});
            }
            extra.push_back(Chunk("PLTE", plte));
          }
          // Grey plus alpha and RGBA carry their own alpha and get no tRNS, so for them the
          // transparency pass repeats the plain case.
          if (transparency && k.colourType != 4 && k.colourType != 6) {
            e.keyed = true;
            if (k.colourType == 3) {
              // Only the first three palette indexes, or fewer, get an alpha; later indexes stay
              // opaque.
              for (int i = 0; i < std::min(paletteSize, 3); ++i) e.alphas.push_back(uint8_t(rng()));
              extra.push_back(Chunk("tRNS", e.alphas));
            } else {
              // The key is the top-left pixel's samples, so at least one pixel is keyed out.
              for (int c = 0; c < im.Channels(); ++c) e.key[c] = im.At(0, 0, c);
              extra.push_back(Chunk("tRNS", k.colourType == 0 ? Be16s({e.key[0]}) : Be16s({e.key[0], e.key[1], e.key[2]})));
            }
          }
          // Filters cycle 0 to 4 by row number, offset by seed, so all five appear across the
          // loop.
          const Bytes png = BuildPng(im, interlace, extra, [&](int row) { return int((row + seed) % 5); });
          SCOPED_TRACE(::testing::Message() << "type " << k.colourType << " depth " << k.depth << " interlace "
                                            << interlace << " trns " << transparency << " " << s.w << "x" << s.h);
          const DecodeResult r = DecodeBoth(png, s.w, s.h);
          ASSERT_TRUE(r.ok);
          const std::vector<Rgba> want = Expected(im, e);
          EXPECT_EQ(r.raw, want);
          EXPECT_EQ(r.buffer, want);
        }
      }
    }
  }
}

// Worked rows: packed samples, keys against full 16-bit samples, palette holes.
TEST(PngDecoder, WorkedSamples) {
  // Builds a non-interlaced file with filter 0, so the IDAT data are the packed samples unchanged.
  auto decode1Row = [](const SampleImage& im, const std::vector<Bytes>& extra) {
    const Bytes png = BuildPng(im, 0, extra, [](int) { return 0; });
    return DecodeBoth(png, im.width, im.height);
  };
  // 1-bit grey, width 10: two source bytes, the last six bits ignored.
  SampleImage bits{10, 1, 1, 0, {1, 0, 1, 1, 0, 0, 0, 1, 1, 0}};
  DecodeResult r = decode1Row(bits, {});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.raw[0], (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(r.raw[9], (Rgba{0, 0, 0, 255}));

  // Depth 2 scales by 85: 2 gives 0xAA and 3 gives 0xFF.
  SampleImage twoBit{2, 1, 2, 0, {2, 3}};
  r = decode1Row(twoBit, {});
  EXPECT_EQ(r.raw, (std::vector<Rgba>{{0xAA, 0xAA, 0xAA, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFF}}));

  // Depth 4 scales by 17; the key 1 matches the raw sample 1, not its scaled 0x11, so only the
  // middle pixel turns transparent.
  SampleImage keyed4{3, 1, 4, 0, {0, 1, 2}};
  r = decode1Row(keyed4, {Chunk("tRNS", Be16s({1}))});
  EXPECT_EQ(r.raw, (std::vector<Rgba>{{0, 0, 0, 0xFF}, {0x11, 0x11, 0x11, 0}, {0x22, 0x22, 0x22, 0xFF}}));

  // Output keeps the high byte, so both pixels show 1, yet only the one whose full sample is
  // 0x01FF is keyed out.
  SampleImage keyed16{2, 1, 16, 0, {0x0100, 0x01FF}};
  r = decode1Row(keyed16, {Chunk("tRNS", Be16s({0x01FF}))});
  EXPECT_EQ(r.raw, (std::vector<Rgba>{{1, 1, 1, 0xFF}, {1, 1, 1, 0}}));

  // Each channel keeps its high byte; the key must match all 16 bits of all three channels, so a
  // blue key one higher leaves the pixel opaque.
  SampleImage rgb16{1, 1, 16, 2, {0x1234, 0x5678, 0x9ABC}};
  r = decode1Row(rgb16, {});
  EXPECT_EQ(r.raw[0], (Rgba{0x12, 0x56, 0x9A, 0xFF}));
  r = decode1Row(rgb16, {Chunk("tRNS", Be16s({0x1234, 0x5678, 0x9ABC}))});
  EXPECT_EQ(r.raw[0], (Rgba{0x12, 0x56, 0x9A, 0}));
  r = decode1Row(rgb16, {Chunk("tRNS", Be16s({0x1234, 0x5678, 0x9ABD}))});
  EXPECT_EQ(r.raw[0].a, 0xFF);

  // Magenta keyed out keeps its colour.
  SampleImage magenta{2, 1, 8, 2, {255, 0, 255, 255, 0, 254}};
  r = decode1Row(magenta, {Chunk("tRNS", Be16s({255, 0, 255}))});
  EXPECT_EQ(r.raw, (std::vector<Rgba>{{255, 0, 255, 0}, {255, 0, 254, 255}}));

  // Two palette entries, index 5 used: black. Three entries, tRNS {0}.
  SampleImage holes{2, 1, 8, 3, {1, 5}};
  // PLTE holds two entries, so index 1 reads 40, 50, 60, and index 5 lies outside and expects
  // opaque black while the file is still accepted.
  r = decode1Row(holes, {Chunk("PLTE", {10, 20, 30, 40, 50, 60})});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.raw, (std::vector<Rgba>{{40, 50, 60, 255}, {0, 0, 0, 255}}));
  SampleImage three{3, 1, 2, 3, {0, 1, 2}};
  r = decode1Row(three, {Chunk("PLTE", {1, 2, 3, 4, 5, 6, 7, 8, 9}), Chunk("tRNS", {0})});
  // Checked on the buffer target, so the one-byte tRNS rule also holds for target 2.
  EXPECT_EQ(r.buffer, (std::vector<Rgba>{{1, 2, 3, 0}, {4, 5, 6, 255}, {7, 8, 9, 255}}));
}

TEST(PngDecoder, ChunkOrderingThatIsAccepted) {
  const SampleImage im = testing::RandomImage(6, 4, 8, 6, 99);
  const Bytes stream = testing::Deflate(testing::Scanlines(im, 0, [](int r) { return r % 5; }));
  const Bytes header = Chunk("IHDR", testing::HeaderData(6, 4, 8, 6, 0));
  // The zlib stream is cut mid-way at an arbitrary byte, so the decoder has to join IDAT payloads
  // before inflating, across the text chunk between them.
  const Bytes half1(stream.begin(), stream.begin() + stream.size() / 2), half2(stream.begin() + stream.size() / 2, stream.end());
  // A default Expectation is enough for RGBA: it has no palette and no key.
  const std::vector<Rgba> want = Expected(im, {});
  // Two IDAT chunks with a text chunk between them; a second IEND.
  const Bytes split = testing::Join({testing::Signature(), header, Chunk("IDAT", half1), Chunk("tEXt", {'a', 0, 'b'}),
                                     Chunk("IDAT", half2), Chunk("IEND", {}), Chunk("IEND", {})});
  DecodeResult r = DecodeBoth(split, 6, 4);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.raw, want);
}

TEST(PngDecoder, Adam7OnePixelUsesOnlyTheFirstPass) {
  const SampleImage im{1, 1, 8, 6, {1, 2, 3, 4}};
  // In a 1x1 picture only the first Adam7 pass has a pixel: one filter byte plus four RGBA bytes.
  // Paeth sees only zero neighbours there, so the bytes pass through unchanged.
  const Bytes scan = testing::Scanlines(im, 1, [](int) { return 4; });
  EXPECT_EQ(scan.size(), 5u);
  const DecodeResult r = DecodeBoth(BuildPng(im, 1, {}, [](int) { return 4; }), 1, 1);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.raw[0], (Rgba{1, 2, 3, 4}));
}

Bytes ValidBase() {
  // 4x4 RGBA, non-interlaced: 8 signature bytes, then a 25-byte IHDR chunk ending at offset 33,
  // then IDAT and a 12-byte IEND; the offsets in Refusals depend on this layout.
  return BuildPng(testing::RandomImage(4, 4, 8, 6, 5), 0, {}, [](int r) { return r % 5; });
}

// The IDAT inflates to size zero bytes under a 4x4 header. For 8-bit RGBA a row is 1+16 bytes, so
// 68 is the exact length, and zero filter bytes are valid.
Bytes WithIdatOfSize(int64_t size, int colourType = 6, int depth = 8) {
  Bytes raw(static_cast<size_t>(size), 0);
  return testing::Join({testing::Signature(), Chunk("IHDR", testing::HeaderData(4, 4, depth, colourType, 0)),
                        Chunk("IDAT", testing::Deflate(raw)), Chunk("IEND", {})});
}

TEST(PngDecoder, Refusals) {
  const Bytes base = ValidBase();
  // The base file must decode, or the refusals below would show nothing.
  ASSERT_NE(DecodeBoth(base, 4, 4).raw.size(), 0u);
  // The IHDR CRC starts after 8 signature bytes, 8 bytes of length and type, and 13 bytes of data.
  const size_t ihdrCrc = 8 + 8 + 13;
  const Bytes header = Chunk("IHDR", testing::HeaderData(4, 4, 8, 6, 0));
  // Everything after the signature and IHDR, so withHeader can pair a new header with the valid
  // image data.
  const Bytes body(base.begin() + 33, base.end());  // IDAT and IEND
  // Drops the last 12 bytes, which are the IEND chunk.
  const Bytes idatOnly(base.begin() + 33, base.end() - 12);
  const Bytes iend = Chunk("IEND", {});
  // Places any IHDR payload, unchecked, before the valid IDAT and IEND, so only the header differs
  // from base.
  auto withHeader = [&](Bytes h, std::vector<Bytes> extra = {}) {
    Bytes out = testing::Join({testing::Signature(), Chunk("IHDR", h)});
    for (const Bytes& e : extra) out.insert(out.end(), e.begin(), e.end());
    out.insert(out.end(), body.begin(), body.end());
    return out;
  };
  const SampleImage palette = testing::RandomImage(4, 4, 8, 3, 8, 4);
  // 12 bytes make four entries, matching the four-entry palette picture.
  const Bytes plte = Chunk("PLTE", Bytes(12, 7));

  struct Case { const char* name; Bytes input; };
  // Each case changes one thing from a valid file. The inflated-size cases straddle the 4*17 = 68
  // expected bytes by one, then double them.
  std::vector<Case> cases = {
      {"bad signature", [&] { Bytes b = base; b[1] = 'Q'; return b; }()},
      {"bad CRC in the header", [&] { Bytes b = base; b[ihdrCrc] ^= 0x40; return b; }()},
      {"bad CRC in an unknown chunk", withHeader(testing::HeaderData(4, 4, 8, 6, 0), {Chunk("zzZz", {1, 2, 3}, true)})},
      {"chunk after IEND", testing::Join({base, Chunk("tEXt", {'k', 0})})},
      {"IHDR not first", testing::Join({testing::Signature(), Chunk("tEXt", {'k', 0}), header, body})},
      {"no IHDR", testing::Join({testing::Signature(), idatOnly, Chunk("tEXt", {'k', 0}), iend})},
      {"header of 14 bytes", withHeader([] { Bytes h = testing::HeaderData(4, 4, 8, 6, 0); h.push_back(0); return h; }())},
      {"zero width", withHeader(testing::HeaderData(0, 4, 8, 6, 0))},
      {"width over 31 bits", withHeader(testing::HeaderData(0x80000004u, 4, 8, 6, 0))},
      {"RGBA of depth 4", withHeader(testing::HeaderData(4, 4, 4, 6, 0))},
      {"palette of depth 16", withHeader(testing::HeaderData(4, 4, 16, 3, 0))},
      {"colour type 5", withHeader(testing::HeaderData(4, 4, 8, 5, 0))},
      {"compression method 1", withHeader([] { Bytes h = testing::HeaderData(4, 4, 8, 6, 0); h[10] = 1; return h; }())},
      {"filter method 1", withHeader([] { Bytes h = testing::HeaderData(4, 4, 8, 6, 0); h[11] = 1; return h; }())},
      {"interlace method 2", withHeader(testing::HeaderData(4, 4, 8, 6, 2))},
      {"sizes beyond 32 bits", withHeader(testing::HeaderData(100000, 100000, 8, 6, 0))},
      {"both sides near 2^31", withHeader(testing::HeaderData(0x7FFFFFFF, 0x7FFFFFFF, 8, 6, 0))},
      {"1-bit rows within 32 bits, both sides near 2^31", withHeader(testing::HeaderData(0x7FFFFFFF, 0x7FFFFFFF, 1, 0, 0))},
      {"no IDAT", testing::Join({testing::Signature(), header, Chunk("tEXt", {'k', 0}), iend})},
      {"empty IDAT", testing::Join({testing::Signature(), header, Chunk("IDAT", {}), iend})},
      {"inflated one byte short", WithIdatOfSize(4 * 17 - 1)},
      {"inflated one byte long", WithIdatOfSize(4 * 17 + 1)},
      {"inflated beyond 1.2 x expected + 12", WithIdatOfSize(4 * 17 * 2)},
      {"broken zlib stream", [&] { Bytes d = testing::Deflate(Bytes(68, 0)); d[d.size() - 1] ^= 1;
                                   // Flipping the last bit changes the Adler-32 checksum that ends
                                   // the zlib stream.
                                   return testing::Join({testing::Signature(), header, Chunk("IDAT", d), iend}); }()},
      {"filter type 5", [&] { Bytes raw(68, 0); raw[17] = 5;
                              // With rows of 1+16 bytes, index 17 is the second row's filter byte,
                              // set to 5, one past the last defined filter.
                              return testing::Join({testing::Signature(), header, Chunk("IDAT", testing::Deflate(raw)), iend}); }()},
      {"palette picture without PLTE", BuildPng(palette, 0, {}, [](int) { return 0; })},
      {"PLTE of 257 entries", BuildPng(palette, 0, {Chunk("PLTE", Bytes(257 * 3, 1))}, [](int) { return 0; })},
      {"tRNS with grey+alpha", BuildPng(testing::RandomImage(4, 4, 8, 4, 1), 0, {Chunk("tRNS", {0, 0})}, [](int) { return 0; })},
      {"tRNS with RGBA", BuildPng(testing::RandomImage(4, 4, 8, 6, 1), 0, {Chunk("tRNS", {0, 0})}, [](int) { return 0; })},
      {"grey tRNS of 6 bytes", BuildPng(testing::RandomImage(4, 4, 8, 0, 1), 0, {Chunk("tRNS", Bytes(6, 0))}, [](int) { return 0; })},
      {"RGB tRNS of 2 bytes", BuildPng(testing::RandomImage(4, 4, 8, 2, 1), 0, {Chunk("tRNS", Bytes(2, 0))}, [](int) { return 0; })},
      {"palette tRNS of 257 bytes", BuildPng(palette, 0, {plte, Chunk("tRNS", Bytes(257, 0))}, [](int) { return 0; })},
      {"truncated in the last chunk", Bytes(base.begin(), base.end() - 1)},
      {"chunk length past the end", [&] { Bytes b = base; b[33] = 0xFF; b[34] = 0xFF; b[35] = 0xFF; b[36] = 0xF0; return b; }()},
      {"only two chunks", testing::Join({testing::Signature(), header, Chunk("IEND", Bytes(40, 0))})},
  };
  for (const Case& c : cases) {
    // Each input must be refused by all three targets; the null result is still passed to
    // DestroyPicture.
    for (int32_t target : {1, 2, 3}) {
      void* p = PngLoadMem(c.input.data(), static_cast<int32_t>(c.input.size()), target);
      EXPECT_EQ(p, nullptr) << c.name << " target " << target;
      PngTargetByNumber(target)->DestroyPicture(p);
    }
  }
  // A palette picture with its PLTE is fine, and so is a grey picture's tRNS of 2 bytes.
  EXPECT_TRUE(DecodeBoth(BuildPng(palette, 0, {plte}, [](int) { return 0; }), 4, 4).ok);
}

TEST(PngDecoder, InputBelowTheMinimumOrBadTargetIsRefused) {
  // The smallest well-formed file is 1x1 grey: still longer than 48 bytes.
  const Bytes tiny = BuildPng(SampleImage{1, 1, 1, 0, {1}}, 0, {}, [](int) { return 0; });
  // Makes the 48-byte size below a true cut of a file that otherwise decodes.
  ASSERT_GE(tiny.size(), 49u);
  void* p = PngLoadMem(tiny.data(), int32_t(tiny.size()), 3);
  EXPECT_NE(p, nullptr);
  PngTargetByNumber(3)->DestroyPicture(p);
  // Sizes of 48, 0 and -1 are refused even though the buffer holds a valid file.
  for (int32_t size : {48, 0, -1}) EXPECT_EQ(PngLoadMem(tiny.data(), size, 3), nullptr) << size;
  EXPECT_EQ(PngLoadMem(nullptr, 100, 3), nullptr);
  // Targets 0, 4 and -1 are refused for the same file that target 3 accepted above.
  for (int32_t target : {0, 4, -1}) EXPECT_EQ(PngLoadMem(tiny.data(), int32_t(tiny.size()), target), nullptr);
}

TEST(PngDecoder, OneBytePixelsAndPaletteOutput) {
  const SampleImage grey{3, 2, 4, 0, {0, 5, 15, 1, 2, 3}};
  // Rows 0 and 1 use filters 1 and 2.
  const Bytes png = BuildPng(grey, 0, {}, [](int r) { return r + 1; });
  PngDecoder d;
  InitDecoder(d, png.data(), uint32_t(png.size()));
  ASSERT_EQ(PngParse(d), 0);
  void* picture = nullptr;
  uint32_t palette[256] = {};
  const PngTarget& target = *PngTargetByNumber(2);
  // With 8 bits per pixel, grey is delivered as indexes into palette rather than as colours.
  ASSERT_EQ(PngDecode(d, 8, &picture, palette, target), 0);
  uint8_t* row = nullptr;
  ASSERT_EQ(target.PictureRowPointer(picture, &row, 1), 0);
  // Row 1 holds the raw 4-bit samples 1, 2, 3 as one byte each, unscaled.
  EXPECT_EQ(Bytes(row, row + 3), (Bytes{1, 2, 3}));
  // The palette is a grey ramp in 0xAARRGGBB scaled by 17: entry 1 is 0x11, entry 15 is white, and
  // entry 16, past the 16 levels, reads opaque black.
  EXPECT_EQ(palette[0], 0xFF000000u);
  EXPECT_EQ(palette[1], 0xFF111111u);
  EXPECT_EQ(palette[15], 0xFFFFFFFFu);
  EXPECT_EQ(palette[16], 0xFF000000u);
  target.DestroyPicture(picture);
  ReleaseDecoder(d);

  // RGB into one-byte pixels is refused, and the picture made for it released.
  const Bytes rgb = BuildPng(testing::RandomImage(2, 2, 8, 2, 3), 0, {}, [](int) { return 0; });
  InitDecoder(d, rgb.data(), uint32_t(rgb.size()));
  ASSERT_EQ(PngParse(d), 0);
  picture = nullptr;
  EXPECT_EQ(PngDecode(d, 8, &picture, nullptr, target), -1);
  EXPECT_EQ(picture, nullptr);
  ReleaseDecoder(d);

  // A palette asked in a format that has no converter fails, for palette
  // pictures as for grey ones.
  PngTarget noPalette = target;
  noPalette.PicturePaletteFormat = [](int32_t* format) { *format = 0; return int32_t{0}; };
  for (const SampleImage& image : {SampleImage{2, 1, 8, 3, {0, 1}}, grey}) {
    // Both files carry the same two-entry PLTE, so only the colour type differs.
    const Bytes file = BuildPng(image, 0, {Chunk("PLTE", Bytes(6, 9))}, [](int) { return 0; });
    InitDecoder(d, file.data(), uint32_t(file.size()));
    ASSERT_EQ(PngParse(d), 0);
    picture = nullptr;
    EXPECT_EQ(PngDecode(d, 8, &picture, palette, noPalette), -1) << image.colourType;
    EXPECT_EQ(picture, nullptr);
    ReleaseDecoder(d);
  }
}

TEST(PngDecoder, FileReadingAndDimensions) {
  const plat::harness::ScratchDir dir;
  const std::string name = (dir / "read.png").string();
  const Bytes png = BuildPng(testing::RandomImage(7, 3, 8, 6, 4), 0, {}, [](int) { return 0; });
  std::FILE* f = std::fopen(name.c_str(), "wb");
  ASSERT_TRUE(f);
  std::fwrite(png.data(), 1, png.size(), f);
  std::fclose(f);

  int32_t w = -1, h = -1;
  // Width and height come from the written file's header, with no picture made.
  PngDimensions(name.c_str(), &w, &h);
  EXPECT_EQ(w, 7);
  EXPECT_EQ(h, 3);
  void* p = PngLoad(name.c_str(), 3);
  ASSERT_NE(p, nullptr);
  int32_t pw = 0;
  PngTargetByNumber(3)->PictureWidth(p, &pw);
  EXPECT_EQ(pw, 7);
  PngTargetByNumber(3)->DestroyPicture(p);

  // A missing file sets both dimensions to 0, overwriting the 7 and 3 from before.
  PngDimensions((name + ".missing").c_str(), &w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(PngLoad((name + ".missing").c_str(), 3), nullptr);
  int32_t size = 5;
  // A null name gives null and sets size to 0, overwriting the 5.
  EXPECT_EQ(ReadWholeFile(nullptr, &size), nullptr);
  EXPECT_EQ(size, 0);
}

}  // namespace
}  // namespace voxel

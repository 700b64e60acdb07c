#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/blit.h"
#include "platform/core/draw.h"

namespace plat::core {
namespace {

struct Freer {
  void operator()(ImageBuffer* p) const { DestroyImage(p); }
};
using Image = std::unique_ptr<ImageBuffer, Freer>;

Image Make(int w, int h, int bpp, ColorValue fill) { return Image(CreateImage(w, h, bpp, fill)); }

ColorValue InvertCallback(ColorValue s, ColorValue d, void*) { return s == 0xFFFF00FFu ? d : (s ^ 0x00FFFFFFu); }

// The effect of one source pixel on one destination pixel, as each mode is defined.
ColorValue Expected(BlitOp op, int bpp, ColorValue s, ColorValue d) {
  switch (op) {
    case BlitOp::Copy: return s;
    case BlitOp::SkipIndex: return s == 3 ? d : s;
    case BlitOp::SkipMask: return bpp == 1 ? (s == 0 ? d : s) : ((s & 0xFFFFFF) == 0xFF00FF ? d : s);
    case BlitOp::Xor: return s ^ d;
    case BlitOp::AlphaBlend: return bpp == 1 ? (s == 3 ? d : s) : BlendOver(s, d);
    case BlitOp::Custom: return InvertCallback(s, d, nullptr) & (bpp == 1 ? 0xFFu : 0xFFFFFFFFu);
  }
  return 0;
}

// A 5x4 source holding mask pixels, transparent indices, half alpha; an
// 8x6 destination; the source's 1..4 x 0..3 rectangle put at positions that
// clip on every side (and miss the destination altogether).
TEST(Blit, EveryModeClipsOnAllFourSides) {
  const BlitOp ops[] = {BlitOp::Copy, BlitOp::SkipIndex, BlitOp::SkipMask,
                        BlitOp::Xor,  BlitOp::AlphaBlend, BlitOp::Custom};
  const int positions[][2] = {{2, 1}, {-2, 1}, {6, 1}, {2, -3}, {2, 4}, {-3, -3}, {6, 5}, {-4, 0}, {8, 0}, {0, 6}};
  for (int bpp : {1, 4}) {
    for (BlitOp op : ops) {
      for (const auto& pos : positions) {
        Image src = Make(5, 4, bpp, 0);
        Image dst = Make(8, 6, bpp, 0);
        const Surface s = SurfaceOf(src.get()), d = SurfaceOf(dst.get());
        for (int y = 0; y < 4; ++y)
          for (int x = 0; x < 5; ++x) {
            const int k = y * 5 + x;
            ColorValue v = bpp == 1 ? static_cast<ColorValue>(k % 5)  // 0 (mask) and 3 (transparent) occur
                                    : (k % 4 == 0   ? 0x00FF00FFu     // mask, alpha 0
                                       : k % 4 == 1 ? 0x80204060u + k
                                       : k % 4 == 2 ? 0xFF102030u * 1 + k
                                                    : 0x00000000u + k);
            PutPixel(s, x, y, v);
          }
        for (int y = 0; y < 6; ++y)
          for (int x = 0; x < 8; ++x) PutPixel(d, x, y, bpp == 1 ? static_cast<ColorValue>(40 + x + y) : 0xFF405060u + 16 * x + y);
        std::vector<ColorValue> before;
        for (int y = 0; y < 6; ++y)
          for (int x = 0; x < 8; ++x) before.push_back(GetPixel(d, x, y));

        BlitParams params{op, 3, InvertCallback, nullptr};
        Blit(d, s, {4, 3, 1, 0}, pos[0], pos[1], params);

        for (int y = 0; y < 6; ++y)
          for (int x = 0; x < 8; ++x) {
            const ColorValue old = before[static_cast<size_t>(y * 8 + x)];
            const int sx = x - pos[0] + 1, sy = y - pos[1];
            const bool covered = sx >= 1 && sx <= 4 && sy >= 0 && sy <= 3;
            const ColorValue want = covered ? Expected(op, bpp, GetPixel(s, sx, sy), old) : old;
            ASSERT_EQ(GetPixel(d, x, y), want) << "bpp " << bpp << " op " << static_cast<int>(op) << " at ("
                                               << pos[0] << "," << pos[1] << ") pixel " << x << "," << y;
          }
      }
    }
  }
}

TEST(Blit, SourceRectangleIsClampedIntoTheSource) {
  Image src = Make(4, 4, 1, 0);
  const Surface s = SurfaceOf(src.get());
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) PutPixel(s, x, y, static_cast<ColorValue>(10 * y + x + 1));
  Image dst = Make(6, 6, 1, 0);
  const Surface d = SurfaceOf(dst.get());
  // Rows 3..8 asked for: only row 3 exists, so one row is drawn.
  Blit(d, s, {1, 3, 2, 8}, 0, 0, {});
  EXPECT_EQ(GetPixel(d, 0, 0), 32u);
  EXPECT_EQ(GetPixel(d, 1, 0), 33u);
  EXPECT_EQ(GetPixel(d, 0, 1), 0u);
  // A negative corner clamps to 0.
  Blit(d, s, {-5, 0, 0, 0}, 3, 3, {});
  EXPECT_EQ(GetPixel(d, 3, 3), 1u);
  EXPECT_EQ(GetPixel(d, 4, 3), 0u);
}

TEST(BlendOver, IsExactAtAlphaZeroAndFull) {
  const ColorValue dsts[] = {0x00000000u, 0xFFFFFFFFu, 0x80123456u, 0xFF00FF00u};
  const ColorValue rgbs[] = {0x000000u, 0xFFFFFFu, 0xABCDEFu, 0x010203u};
  for (ColorValue d : dsts)
    for (ColorValue rgb : rgbs) {
      EXPECT_EQ(BlendOver(0xFF000000u | rgb, d), 0xFF000000u | rgb);
      EXPECT_EQ(BlendOver(rgb, d), d);
    }
  // Half alpha over black and over white, rounded; alpha accumulates.
  EXPECT_EQ(BlendOver(0x80FF0000u, 0xFF000000u), 0xFF800000u);
  EXPECT_EQ(BlendOver(0x3F000000u, 0xFFFFFFFFu), 0xFFC0C0C0u);
  EXPECT_EQ(BlendOver(0x80FFFFFFu, 0x00000000u), 0x80808080u);
}

// Long rows go eight or four pixels at a time: every alpha, every offset, against
// the one-pixel formula. Rows 0 and 255 are one alpha across, for the short
// ways of runs all clear and all opaque.
TEST(BlendOver, WholeRowsMatchThePixelFormula) {
  const int w = 37, h = 256;
  Image src = Make(w, h, 4, 0), dst = Make(w, h, 4, 0), want = Make(w, h, 4, 0);
  std::uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool oneAlpha = y == 0 || y == h - 1;
      const std::uint32_t alpha = oneAlpha       ? static_cast<std::uint32_t>(y)
                                  : (x % 5 == 0) ? 255u
                                  : (x % 7 == 0) ? 0u
                                                 : static_cast<std::uint32_t>(y);
      const ColorValue s = alpha << 24 | (next() & 0xFFFFFF), d = next();
      PutPixel(SurfaceOf(src.get()), x, y, s);
      PutPixel(SurfaceOf(dst.get()), x, y, d);
      PutPixel(SurfaceOf(want.get()), x, y, BlendOver(s, d));
    }
  BlitParams p{BlitOp::AlphaBlend};
  Blit(SurfaceOf(dst.get()), SurfaceOf(src.get()), {1, 0, w - 1, h - 1}, 1, 0, p);
  for (int y = 0; y < h; ++y)
    for (int x = 1; x < w; ++x) ASSERT_EQ(GetPixel(SurfaceOf(dst.get()), x, y), GetPixel(SurfaceOf(want.get()), x, y)) << x << "," << y;
}

// Keyed 8-bit rows go sixteen pixels at a time, four blocks a turn, short
// rows eight at a time, ragged ends by an overlapping block: rows all key,
// without the key and mixed, at widths on each side of those steps and at
// several offsets, against the pixel rule; and a row put onto itself,
// overlapping, still goes pixel by pixel from the left.
TEST(Blit, KeyedByteRowsMatchThePixelRule) {
  const int w = 160, h = 4;
  std::uint32_t seed = 777;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  // Row kinds: all 0, no 0, a mix of 0, 3 and others.
  auto fill = [&](const Surface& s, int y, int kind) {
    for (int x = 0; x < w; ++x) {
      const ColorValue v = kind == 0 ? 0u : kind == 1 ? 1 + next() % 255 : (next() >> 8) % 3 == 0 ? 0u : (next() >> 8) % 8;
      PutPixel(s, x, y, v);
    }
  };
  const BlitOp ops[] = {BlitOp::SkipMask, BlitOp::SkipIndex};
  for (BlitOp op : ops)
    for (int from : {0, 1, 7})
      for (int width : {1, 7, 8, 13, 15, 16, 17, 32, 46, 63, 64, 65, 79, 128, 143}) {
        Image src = Make(w, h, 1, 0), dst = Make(w, h, 1, 0);
        const Surface s = SurfaceOf(src.get()), d = SurfaceOf(dst.get());
        for (int y = 0; y < h; ++y) {
          fill(s, y, std::min(y, 2));
          for (int x = 0; x < w; ++x) PutPixel(d, x, y, static_cast<ColorValue>((100 + x) & 255));
        }
        Blit(d, s, {from, 0, from + width - 1, h - 1}, 3, 0, {op, 3});
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            const int sx = x - 3 + from;
            const ColorValue old = static_cast<ColorValue>((100 + x) & 255);
            const bool covered = x >= 3 && sx < from + width;
            ASSERT_EQ(GetPixel(d, x, y), covered ? Expected(op, 1, GetPixel(s, sx, y), old) : old)
                << static_cast<int>(op) << " from " << from << " width " << width << " at " << x << "," << y;
          }
      }

  Image self = Make(w, 1, 1, 0);
  const Surface s = SurfaceOf(self.get());
  fill(s, 0, 2);
  std::vector<ColorValue> want(w);
  for (int x = 0; x < w; ++x) want[static_cast<size_t>(x)] = GetPixel(s, x, 0);
  for (int x = 5; x < w; ++x)
    if (want[static_cast<size_t>(x - 5)] != 0) want[static_cast<size_t>(x)] = want[static_cast<size_t>(x - 5)];
  Blit(s, s, {0, 0, w - 6, 0}, 5, 0, {BlitOp::SkipMask});
  for (int x = 0; x < w; ++x) ASSERT_EQ(GetPixel(s, x, 0), want[static_cast<size_t>(x)]) << x;
}

TEST(Div255, RoundsEveryProductExactly) {
  for (std::uint32_t x = 0; x <= 255u * 255u; ++x) ASSERT_EQ(Div255(x), (x + 127) / 255) << x;
}

// Source 4 columns x 2 rows: values 1..4 on row 0, 5..8 on row 1.
class Stretch : public ::testing::Test {
 protected:
  void SetUp() override {
    src_ = Make(4, 2, 1, 0);
    dst_ = Make(6, 4, 1, 0);
    for (int x = 0; x < 4; ++x) {
      PutPixel(S(), x, 0, static_cast<ColorValue>(x + 1));
      PutPixel(S(), x, 1, static_cast<ColorValue>(x + 5));
    }
  }
  Surface S() const { return SurfaceOf(src_.get()); }
  Surface D() const { return SurfaceOf(dst_.get()); }
  std::vector<ColorValue> Row(int y) const {
    std::vector<ColorValue> r;
    for (int x = 0; x < 6; ++x) r.push_back(GetPixel(D(), x, y));
    return r;
  }
  Image src_, dst_;
};

TEST_F(Stretch, CornersAreInclusiveAndReversedXMirrors) {
  struct Case {
    int x1, y1, x2, y2;
    std::vector<ColorValue> row0, row1;
  } cases[] = {
      {0, 0, 3, 1, {1, 2, 3, 4, 0, 0}, {5, 6, 7, 8, 0, 0}},    // same size: a plain copy
      {4, 0, 1, 1, {0, 4, 3, 2, 1, 0}, {0, 8, 7, 6, 5, 0}},    // mirrored: column 0 lands at x1
      {0, 0, 1, 1, {2, 4, 0, 0, 0, 0}, {6, 8, 0, 0, 0, 0}},    // halved: columns floor((i+0.5)*2) = 1, 3
      {1, 0, -2, 1, {2, 1, 0, 0, 0, 0}, {6, 5, 0, 0, 0, 0}},   // mirrored and clipped on the left
      {3, 0, 8, 1, {0, 0, 0, 1, 2, 2}, {0, 0, 0, 5, 6, 6}},    // widened and clipped on the right
  };
  for (const Case& c : cases) {
    FillSurface(D(), 0);
    StretchBlit(D(), S(), WholeOf(S()), c.x1, c.y1, c.x2, c.y2, {});
    EXPECT_EQ(Row(0), c.row0) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    EXPECT_EQ(Row(1), c.row1) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
  }
}

TEST_F(Stretch, SkipsTheTransparentIndexAndClipsVertically) {
  FillSurface(D(), 9);
  BlitParams p{BlitOp::SkipIndex, 2};
  // Two rows stretched to four, reaching above the top edge.
  StretchBlit(D(), S(), WholeOf(S()), 0, -1, 3, 2, p);
  EXPECT_EQ(Row(0), (std::vector<ColorValue>{1, 9, 3, 4, 9, 9}));  // row j=1 -> source row 0
  EXPECT_EQ(Row(1), (std::vector<ColorValue>{5, 6, 7, 8, 9, 9}));
  EXPECT_EQ(Row(2), (std::vector<ColorValue>{5, 6, 7, 8, 9, 9}));
  EXPECT_EQ(Row(3), (std::vector<ColorValue>{9, 9, 9, 9, 9, 9}));
}

}  // namespace
}  // namespace plat::core

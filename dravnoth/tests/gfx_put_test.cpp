// The rotating and scaling blit, through the exported GFXPut.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "dravnoth/dravnoth.h"
#include "helpers/picture.h"

using gfxtest::Picture;

namespace {

constexpr std::uint8_t kGfxMirror = 1, kGfxDownHalf = 2, kGfxUpHalf = 4, kGfxRightHalf = 8, kGfxLeftHalf = 16;
constexpr std::uint8_t kGfxShade = 32, kGfxRedEffect = 64, kGfxGreenBlueEffect = 128;
constexpr std::uint32_t kBack = 0xFF101010u;

// The source pixel each destination pixel shows (or -1 for untouched), row by row.
std::vector<std::vector<int>> Sampled(const Picture& dst, const Picture& src) {
  std::vector<std::vector<int>> out(dst.Height(), std::vector<int>(dst.Width(), -1));
  for (int y = 0; y < dst.Height(); ++y)
    for (int x = 0; x < dst.Width(); ++x) {
      const std::uint32_t p = dst.At(x, y);
      if (p == kBack) continue;
      const int sx = p & 0xFF, sy = (p >> 8) & 0xFF;
      EXPECT_LT(sx, src.Width());
      EXPECT_LT(sy, src.Height());
      out[y][x] = sy * 100 + sx;
    }
  return out;
}

struct Placement {
  const char* name;
  int x, y;
  std::uint8_t flags;
  int srcSize;
  int firstCol, firstRow;   // top-left destination pixel drawn
  std::vector<int> columns;  // source column shown in each destination column
  std::vector<int> rows;     // source row shown in each destination row
};

void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }

class PutPlacement : public ::testing::TestWithParam<Placement> {};

TEST_P(PutPlacement, CoversTheExpectedPixels) {
  const Placement& c = GetParam();
  Picture src = Picture::Numbered(c.srcSize, c.srcSize);
  Picture dst(16, 16, kBack, 3);
  GFXPut(dst.Data(), src.Data(), static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y), 1.0f, 0.0f, c.flags,
         255);
  const auto got = Sampled(dst, src);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const int i = x - c.firstCol, j = y - c.firstRow;
      const bool inside = i >= 0 && i < static_cast<int>(c.columns.size()) && j >= 0 && j < static_cast<int>(c.rows.size());
      const int want = inside ? c.rows[j] * 100 + c.columns[i] : -1;
      EXPECT_EQ(got[y][x], want) << "at " << x << "," << y;
    }
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(dst.Pad(x, y), 0xDEADBEEFu);
}

INSTANTIATE_TEST_SUITE_P(
    AtAngleZero, PutPlacement,
    ::testing::Values(
        // Centred: the step is (w - 1) / w, so the first line shows twice and the last not at all.
        Placement{"Centred", 6, 6, 0, 4, 4, 4, {0, 0, 1, 2}, {0, 0, 1, 2}},
        Placement{"CentredOdd", 6, 6, 0, 5, 3, 3, {0, 0, 1, 2, 3}, {0, 0, 1, 2, 3}},
        // Top-left anchor, mirrored: every column, in reverse order.
        Placement{"TopLeftMirrored", 6, 6, kGfxMirror | kGfxDownHalf | kGfxRightHalf, 4, 6, 6, {3, 2, 1, 0},
                  {0, 0, 1, 2}},
        Placement{"BottomRight", 6, 6, kGfxUpHalf | kGfxLeftHalf, 4, 2, 2, {0, 0, 1, 2}, {0, 0, 1, 2}},
        // Past the right and bottom edges: drawn up to the last row and column.
        Placement{"PastRightAndBottom", 15, 15, 0, 4, 13, 13, {0, 0, 1}, {0, 0, 1}},
        // Cut at column 0: the source position jumps to floor(cut x step) and
        // the fraction starts afresh, so the cut span is not a window on the whole one.
        Placement{"CutAtTheLeft", 0, 8, 0, 8, 0, 4, {3, 3, 4, 5}, {0, 0, 1, 2, 3, 4, 5, 6}},
        Placement{"MostlyCutAtTheLeft", -3, 8, 0, 8, 0, 4, {6}, {0, 0, 1, 2, 3, 4, 5, 6}}),
    [](const ::testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

// Drawing past the top, right or bottom edge gives what a larger canvas
// shows through a window of the destination's size: those cuts never shift.
TEST(Put, ClipsAtTopRightAndBottomLikeAWindowOnALargerCanvas) {
  Picture src = Picture::Numbered(8, 8);
  const int offset = 12;
  for (int x : {4, 8, 14, 17}) {
    for (int y : {-3, 0, 2, 8, 14, 17}) {
      Picture small(16, 16, kBack, 1);
      Picture large(40, 40, kBack);
      GFXPut(small.Data(), src.Data(), static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 1.0f, 0.0f, 0, 255);
      GFXPut(large.Data(), src.Data(), static_cast<std::int16_t>(x + offset), static_cast<std::int16_t>(y + offset),
             1.0f, 0.0f, 0, 255);
      for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i)
          ASSERT_EQ(small.At(i, j), large.At(i + offset, j + offset)) << "drawn at " << x << "," << y;
    }
  }
}

// At angle 0 every span reads one source row, stepping its column by an
// integer and a fraction in 1/100000 units; this walks those steps one pixel
// at a time, as plainly as they are defined, for scales on both sides of 1.
TEST(Put, UnrotatedSpansStepTheSourceInFixedPoint) {
  const int w = 13, h = 9, x = 30, y = 30;
  Picture src = Picture::Numbered(w, h);
  for (float scale : {0.3f, 0.75f, 1.0f, 1.25f, 1.7f, 2.5f, 3.3f}) {
    Picture dst(64, 64, kBack);
    GFXPut(dst.Data(), src.Data(), x, y, scale, 0.0f, 0, 255);
    const auto left = static_cast<int>(std::floor(static_cast<float>(-(w / 2.0) * scale) + x));
    const auto right = static_cast<int>(std::floor(static_cast<float>(w / 2.0 * scale) + x));
    const auto top = static_cast<int>(std::floor(static_cast<float>(-(h / 2.0) * scale) + y));
    const auto bottom = static_cast<int>(std::floor(static_cast<float>(h / 2.0 * scale) + y));
    const float spanDu = static_cast<float>(w - 1) / static_cast<float>(right - left);
    const float dv = static_cast<float>(h - 1) / static_cast<float>(bottom - top);
    const int duI = static_cast<int>(std::floor(spanDu));
    const int duF = static_cast<int>(std::nearbyint((spanDu - duI) * 100000.0));
    float edgeV = 0;
    for (int row = 0; row < 64; ++row) {
      int su = 0, acc = 0;
      for (int col = 0; col < 64; ++col) {
        const bool drawn = row >= top && row < bottom && col >= left && col < right;
        const std::uint32_t want =
            drawn ? 0xFF000000u | static_cast<std::uint32_t>(static_cast<int>(std::floor(edgeV)) << 8 | su) : kBack;
        ASSERT_EQ(dst.At(col, row), want) << "scale " << scale << " at " << col << "," << row;
        if (drawn) {
          su += duI;
          acc += duF;
          if (acc >= 100000) {
            ++su;
            acc -= 100000;
          }
        }
      }
      if (row >= top) edgeV += dv;
    }
  }
}

TEST(Put, ScaleZeroOrBelowDrawsOnePixelOfTheTopLeft) {
  Picture src = Picture::Numbered(4, 4);
  for (float scale : {0.0f, -2.0f}) {
    Picture dst(16, 16, kBack);
    GFXPut(dst.Data(), src.Data(), 6, 6, scale, 0.0f, 0, 255);
    const auto got = Sampled(dst, src);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) EXPECT_EQ(got[y][x], (x == 5 && y == 5) ? 0 : -1);
  }
}

std::vector<std::uint32_t> Drawn(float angle, float scale = 1.0f) {
  Picture src = Picture::Numbered(9, 6);
  Picture dst(24, 24, kBack);
  GFXPut(dst.Data(), src.Data(), 12, 11, scale, angle, 0, 255);
  std::vector<std::uint32_t> out;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) out.push_back(dst.At(x, y));
  return out;
}

TEST(Put, AnglesAreReducedInSingles) {
  EXPECT_EQ(Drawn(-90.0f), Drawn(270.0f));
  EXPECT_EQ(Drawn(-450.0f, 1.3f), Drawn(270.0f, 1.3f));
  // 360 degrees leaves a rotation of about 1.7e-7 radians after the single
  // reduction, which already moves a floored corner.
  EXPECT_NE(Drawn(360.0f), Drawn(0.0f));
}

TEST(Put, QuarterTurnClockwise) {
  // A 2-pixel-wide strip turned by 90 degrees stands upright with its first
  // row on the right.
  Picture src = Picture::Numbered(4, 2);
  Picture dst(16, 16, kBack);
  GFXPut(dst.Data(), src.Data(), 8, 8, 1.0f, 90.0f, 0, 255);
  const auto got = Sampled(dst, src);
  int rowZeroX = -1, rowOneX = -1;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      if (got[y][x] == 0) rowZeroX = x;
      if (got[y][x] == 100) rowOneX = x;
    }
  ASSERT_NE(rowZeroX, -1);
  ASSERT_NE(rowOneX, -1);
  EXPECT_GT(rowZeroX, rowOneX);
}

TEST(Put, HugeScalesStayInsideTheSource) {
  Picture src = Picture::Numbered(4, 4);
  for (float scale : {1e6f, 3e38f, std::numeric_limits<float>::infinity()}) {
    for (float angle : {0.0f, 33.0f}) {
      Picture dst(16, 16, kBack);
      GFXPut(dst.Data(), src.Data(), 6, 6, scale, angle, 0, 255);
      Sampled(dst, src);  // every drawn pixel names a real source pixel
    }
  }
}

TEST(Put, DrawsNothingForRefusedPictures) {
  Picture src = Picture::Numbered(4, 4);
  Picture tiny(1, 4, 0xFF000000u);
  Picture smallDst(3, 16, kBack);
  Picture dst(16, 16, kBack);
  GFXPut(dst.Data(), nullptr, 6, 6, 1.0f, 0.0f, 0, 255);
  GFXPut(nullptr, src.Data(), 6, 6, 1.0f, 0.0f, 0, 255);
  GFXPut(dst.Data(), tiny.Data(), 6, 6, 1.0f, 0.0f, 0, 255);
  GFXPut(smallDst.Data(), src.Data(), 1, 6, 1.0f, 0.0f, 0, 255);
  GFXPut(dst.Data(), src.Data(), 6, 6, 1.0f, 0.0f, 0, 0);
  GFXPut(dst.Data(), src.Data(), 6, 6, 1.0f, std::numeric_limits<float>::quiet_NaN(), 0, 255);
  // A 2-byte-per-pixel source against a 4-byte destination.
  Picture wide = Picture::Numbered(4, 4);
  static_cast<std::uint32_t*>(wide.Data())[1] = 2;
  GFXPut(dst.Data(), wide.Data(), 6, 6, 1.0f, 0.0f, 0, 255);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      EXPECT_EQ(dst.At(x, y), kBack);
      if (x < 3) {
        EXPECT_EQ(smallDst.At(x, y), kBack);
      }
    }
}

TEST(Put, SkipsTheMaskColourWhateverItsAlpha) {
  Picture src(4, 4, 0x12345678u);
  src.At(1, 0) = 0x00FF00FFu;
  src.At(2, 0) = 0xFFFF00FFu;
  src.At(3, 0) = 0x7FFF00FEu;  // one step off: drawn
  Picture dst(16, 16, kBack);
  GFXPut(dst.Data(), src.Data(), 2, 2, 1.0f, 0.0f, kGfxDownHalf | kGfxRightHalf, 255);
  // Destination columns 2..5 show source columns 0, 0, 1, 2 in its first rows.
  EXPECT_EQ(dst.At(2, 2), 0x12345678u);  // the source's own alpha is copied
  EXPECT_EQ(dst.At(4, 2), kBack);
  EXPECT_EQ(dst.At(5, 2), kBack);
  Picture shifted(16, 16, kBack);
  GFXPut(shifted.Data(), src.Data(), 1, 2, 1.0f, 0.0f, kGfxDownHalf | kGfxRightHalf | kGfxMirror, 255);
  EXPECT_EQ(shifted.At(1, 2), 0x7FFF00FEu);
}

struct RuleCase {
  const char* name;
  std::uint32_t src, dst;
  std::uint8_t flags, alpha;
  std::uint32_t want;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class PutPixelRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(PutPixelRule, GivesTheExpectedPixel) {
  const RuleCase& c = GetParam();
  Picture src(4, 4, c.src);
  Picture dst(8, 8, c.dst);
  GFXPut(dst.Data(), src.Data(), 4, 4, 1.0f, 0.0f, c.flags, c.alpha);
  EXPECT_EQ(dst.At(3, 3), c.want) << std::hex << dst.At(3, 3);
  EXPECT_EQ(dst.At(0, 0), c.dst);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PutPixelRule,
    ::testing::Values(
        RuleCase{"Copy", 0x80C86432u, 0xFF0A141Eu, 0, 255, 0x80C86432u},
        RuleCase{"CopyIgnoresEffects", 0x80C86432u, 0xFF0A141Eu, kGfxShade | kGfxRedEffect, 255, 0x80C86432u},
        RuleCase{"BlendOverTransparent", 0x80C86432u, 0x000A141Eu, 0, 128, 0x80C86432u},
        RuleCase{"BlendOverOpaque", 0x80C86432u, 0xFF0A141Eu, 0, 128, 0xFF693C28u},
        RuleCase{"BlendOverTranslucent", 0x80C86432u, 0x640A141Eu, 0, 128, 0xB2924D2Cu},
        RuleCase{"ShadeWhite", 0x80C86432u, 0xFFFFFFFFu, kGfxShade, 128, 0xFF7F7F7Fu},
        RuleCase{"ShadeWinsOverEffects", 0x80C86432u, 0x00FFFFFFu, kGfxShade | kGfxRedEffect, 128, 0xFF7F7F7Fu},
        RuleCase{"RedEffect", 0x80F01020u, 0xFF0A141Eu, kGfxRedEffect, 128, 0xFF9F1020u},
        RuleCase{"RedEffectWinsOverGreenBlue", 0x80F01020u, 0xFF0A141Eu, kGfxRedEffect | kGfxGreenBlueEffect, 128,
                 0xFF9F1020u},
        RuleCase{"GreenBlueEffect", 0x80F0C864u, 0xFF0A141Eu, kGfxGreenBlueEffect, 128, 0xFFF0953Eu}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

}  // namespace

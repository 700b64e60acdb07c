// The glyph strip as the asset generator writes it, read the way the
// program reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine_fixture.h"
#include "fontdemo/font_engine.h"
#include "fontdemo/strip_format.h"
#include "platform/v2.h"

namespace fontdemo {
namespace {

constexpr const char* kStrip = "gfx/gothic.bmp";

// Runs of strip columns that hold a glyph pixel: [from, to).
struct InkRun {
  int from, to;
};

class GeneratedStrip : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(plat::v2::ScreenRes(64, 64, 32, 1, plat::v2::kScreenNoWindow), 0);
    fontImage = plat::v2::ImageCreate(kStripWidth, kStripHeight);
    ResetFontEngine();
  }
  void TearDown() override {
    plat::v2::ImageDestroy(fontImage);
    fontImage = nullptr;
  }

  static std::vector<InkRun> InkRuns() {
    std::vector<InkRun> runs;
    for (int x = 0; x < kStripWidth; ++x) {
      bool ink = false;
      for (int y = 0; y < kStripHeight; ++y) ink |= plat::v2::ReadPixel(x, y, fontImage) != maskColor;
      if (!ink) continue;
      if (!runs.empty() && runs.back().to == x)
        runs.back().to = x + 1;
      else
        runs.push_back({x, x + 1});
    }
    return runs;
  }
};

TEST_F(GeneratedStrip, IsA24BitBmpOfTheStripsSizeInMaskAndBlack) {
  std::ifstream file(kStrip, std::ios::binary);
  ASSERT_TRUE(file) << kStrip;
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
  ASSERT_GT(bytes.size(), 54u);
  auto le32 = [&](size_t at) {
    return static_cast<std::int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
  };
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(le32(18), kStripWidth);
  EXPECT_EQ(std::abs(le32(22)), kStripHeight);
  EXPECT_EQ(bytes[28] | bytes[29] << 8, 24);

  ASSERT_EQ(plat::v2::LoadBitmap(kStrip, fontImage), 0);
  int black = 0;
  for (int y = 0; y < kStripHeight; ++y)
    for (int x = 0; x < kStripWidth; ++x) {
      const ColorValue p = plat::v2::ReadPixel(x, y, fontImage);
      ASSERT_TRUE(p == 0xFFFF00FFu || p == 0xFF000000u) << x << "," << y;
      black += p == 0xFF000000u;
    }
  EXPECT_GT(black, 89 * 40);
}

TEST_F(GeneratedStrip, ScansIntoExactlyItsGlyphs) {
  LoadGlyphStrip(fontImage, kStrip);
  const std::vector<InkRun> runs = InkRuns();
  // Every glyph one unbroken run, then the sentinel that ends the last scan.
  ASSERT_EQ(runs.size(), static_cast<size_t>(kGlyphCount + 1));
  EXPECT_LE(runs[0].from, 1);
  for (int n = 0; n < kGlyphCount; ++n) {
    const unsigned char c = GlyphAt(n);
    const int start = n == 0 ? 0 : runs[static_cast<size_t>(n)].from;
    const int next = runs[static_cast<size_t>(n) + 1].from;
    // The glyph and its gap within one scan's reach.
    EXPECT_LE(next - start, kScanLimit) << "glyph " << n;
    if (n == 62 + 9) continue;  // the first '*', overwritten by the second
    EXPECT_EQ(glyphStart[c], start) << "glyph " << n;
    EXPECT_EQ(glyphWidth[c], next - 1 - start) << "glyph " << n;
  }
  EXPECT_EQ(scanColumn, runs.back().from);
  EXPECT_LT(runs.back().to, kStripWidth);
}

TEST_F(GeneratedStrip, GlyphsSitOnOneBaselineWithinTheCell) {
  // Upper case and figures stand on the baseline; the cell keeps rows for
  // ascenders and descenders, and nothing touches its top or bottom row.
  LoadGlyphStrip(fontImage, kStrip);
  auto lowestInk = [](unsigned char c) {
    int lowest = -1;
    for (int x = glyphStart[c]; x < glyphStart[c] + glyphWidth[c]; ++x)
      for (int y = 0; y < kStripHeight; ++y)
        if (plat::v2::ReadPixel(x, y, fontImage) != maskColor) lowest = std::max(lowest, y);
    return lowest;
  };
  const int baseline = lowestInk('H');
  for (unsigned char c : {'E', 'M', 'n', 'x', '1', '7'}) EXPECT_EQ(lowestInk(c), baseline) << c;
  EXPECT_GT(lowestInk('p'), baseline + 3);
  for (int x = 0; x < kStripWidth; ++x) {
    EXPECT_EQ(plat::v2::ReadPixel(x, 0, fontImage), maskColor) << x;
    EXPECT_EQ(plat::v2::ReadPixel(x, kStripHeight - 1, fontImage), maskColor) << x;
  }
}

}  // namespace
}  // namespace fontdemo

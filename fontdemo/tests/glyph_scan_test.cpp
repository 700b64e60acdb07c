// Finding glyphs in a strip: starts, widths and where the scanner stops.
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "fontdemo/strip_format.h"

namespace fontdemo {
namespace {

struct InkRun {
  int from, to;  // strip columns [from, to)
};

struct ScanCase {
  std::string name;
  std::vector<InkRun> ink;
  int width;       // of the first glyph scanned
  int nextColumn;  // where the scanner stands afterwards
};

class GlyphScanTest : public FontEngineTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(GlyphScanTest, FirstGlyphOfTheStrip) {
  for (const InkRun& run : GetParam().ink) InkColumns(run.from, run.to);
  GlyphScan('A');
  EXPECT_EQ(glyphStart['A'], 0);
  EXPECT_EQ(glyphWidth['A'], GetParam().width);
  EXPECT_EQ(scanColumn, GetParam().nextColumn);
}

INSTANTIATE_TEST_SUITE_P(
    Strips, GlyphScanTest,
    ::testing::Values(
        // The scan stops on the next glyph's first column; the gap but its
        // last column belongs to the glyph.
        ScanCase{"AtColumn0", {{0, 5}, {7, 9}}, 6, 7},
        // Column 0 is never looked at: an empty one joins the glyph.
        ScanCase{"AtColumn1", {{1, 5}, {7, 9}}, 6, 7},
        ScanCase{"OneColumnGap", {{0, 5}, {6, 9}}, 5, 6},
        ScanCase{"WideGap", {{0, 3}, {20, 22}}, 19, 20},
        // Glyph and gap spanning the whole 35 columns still find the next one.
        ScanCase{"NextAtTheLimit", {{0, 30}, {35, 36}}, 34, 35},
        // One column further and the scan gives up inside the gap...
        ScanCase{"NextPastTheLimit", {{0, 30}, {36, 37}}, 34, 35},
        // ...or inside a glyph with no gap at all.
        ScanCase{"NoGapWithinTheLimit", {{0, 40}}, 34, 35},
        // Nothing after the glyph: no sentinel to stop on.
        ScanCase{"NoSentinel", {{0, 5}}, 34, 35}),
    [](const auto& info) { return info.param.name; });

TEST_F(FontEngineTest, ScanOfTheLastGlyphStopsAtTheStripsEnd) {
  // Columns past the strip read -1, which is not the mask colour.
  InkColumns(1490, 1496);
  scanColumn = 1490;
  GlyphScan('z');
  EXPECT_EQ(glyphStart['z'], 1490);
  EXPECT_EQ(glyphWidth['z'], 9);
  EXPECT_EQ(scanColumn, kStripWidth);
}

TEST_F(FontEngineTest, ScansFollowOneAnother) {
  InkColumns(0, 4);
  InkColumns(6, 15);
  InkColumns(18, 19);
  GlyphScan('A');
  GlyphScan('B');
  EXPECT_EQ(glyphStart['B'], 6);
  EXPECT_EQ(glyphWidth['B'], 11);
  EXPECT_EQ(scanColumn, 18);
}

TEST_F(FontEngineTest, AColumnOfAnyOtherColourIsNotEmpty) {
  // Only the exact mask colour is empty: 0x00FF00FF differs in alpha alone.
  plat::v2::DrawPixel(3, 31, 0x00FF00FFu, fontImage);
  InkColumns(0, 2);
  GlyphScan('A');
  EXPECT_EQ(glyphWidth['A'], 2);
  EXPECT_EQ(scanColumn, 3);
}

TEST_F(FontEngineTest, MissingStripLeavesNoRealGlyphsAndTheSecondStarWins) {
  LoadGlyphStrip(fontImage, "no/such/strip.bmp");
  // Every scan runs its full length over the empty strip, but the one that
  // reaches the strip's end stops there: columns past it are not empty.
  auto start = [](int n) { return n <= 42 ? 35 * n : 1500 + 35 * (n - 43); };
  for (int n = 0; n < kGlyphCount; ++n) {
    const unsigned char c = GlyphAt(n);
    if (c == '*') continue;
    EXPECT_EQ(glyphStart[c], start(n)) << n;
    EXPECT_EQ(glyphWidth[c], n == 42 ? 29 : 34) << n;
  }
  const int secondStar = 26 + 26 + 10 + 12;
  EXPECT_EQ(glyphStart['*'], start(secondStar));
  EXPECT_EQ(scanColumn, start(kGlyphCount));
  EXPECT_EQ(glyphWidth[' '], 0);
  // The defaults the program draws with.
  EXPECT_EQ(fontFg, 0xFFFFFFFFu);
  EXPECT_EQ(fontBg, 0xFF000000u);
  EXPECT_EQ(fontBgMode, 1);
  EXPECT_EQ(fontScale, 0.58f);
  EXPECT_EQ(lineRows, 1);
}

TEST_F(FontEngineTest, WithoutAStripNothingIsReadFromTheScreen) {
  // A null picture means the work page to the platform. Here the screen
  // would give a 2-column glyph; without a strip every column reads -1.
  plat::v2::DrawLine(0, 0, 159, 63, maskColor, plat::v2::LineKind::FilledBox);
  plat::v2::DrawPixel(3, 16, kBlack);
  plat::v2::ImageDestroy(fontImage);
  fontImage = nullptr;
  GlyphScan('A');
  EXPECT_EQ(glyphWidth['A'], 34);
}

}  // namespace
}  // namespace fontdemo

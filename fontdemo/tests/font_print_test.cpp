// Drawing text: sampling at a scale, colours, background modes, blanks,
// line breaks and where the cursor is left.
#include <algorithm>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace fontdemo {
namespace {

using plat::v2::CursorColumn;
using plat::v2::CursorRow;
using plat::v2::Locate;

// A glyph whose every pixel names its own strip column and row, so that a
// drawn pixel (with fontFg 0) tells where it was sampled.
constexpr int kCodedStart = 100;
constexpr int kCodedWidth = 20;

ColorValue Code(int column, int row) { return 0xFF000000u | static_cast<ColorValue>(column) << 8 | static_cast<ColorValue>(row); }
int CodeColumn(ColorValue p) { return static_cast<int>((p & 0x00FFFF00u) >> 8); }
int CodeRow(ColorValue p) { return static_cast<int>(p & 0xFFu); }

class FontPrintTest : public FontEngineTest {
 protected:
  void SetUp() override {
    FontEngineTest::SetUp();
    for (int x = kCodedStart; x < kCodedStart + kCodedWidth; ++x)
      for (int y = 0; y < kStripHeight; ++y) plat::v2::DrawPixel(x, y, Code(x, y), fontImage);
    glyphStart['A'] = kCodedStart;
    glyphWidth['A'] = kCodedWidth;
    // 'I': one black column, then mask.
    for (int y = 0; y < kStripHeight; ++y) plat::v2::DrawPixel(200, y, kBlack, fontImage);
    glyphStart['I'] = 200;
    glyphWidth['I'] = 6;
  }

  // The first and last rows and columns that differ from the screen colour.
  struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  };
  static Box Drawn() {
    Box b;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 160; ++x)
        if (Screen(x, y) != kScreenColour) {
          b.left = std::min(b.left, x), b.right = std::max(b.right, x);
          b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
        }
    return b;
  }
};

struct Sample {
  int j, k;           // pixel of the drawn cell
  int column, row;    // strip pixel it shows
};

struct ScaleCase {
  float scale;
  int top;      // y0 from text row 5
  int columns;  // drawn of the 20-column glyph
  int rows;
  int advance;
  std::vector<Sample> samples;
};

class ScaledPrintTest : public FontPrintTest, public ::testing::WithParamInterface<ScaleCase> {
 protected:
  void PrintAndCheck() {
    const ScaleCase& c = GetParam();
    Locate(5, 1);
    FontPrint("A", 5.0f, -1, ";");
    const Box b = Drawn();
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.top, c.top);
    EXPECT_EQ(b.right, c.columns - 1);
    EXPECT_EQ(b.bottom, c.top + c.rows - 1);
    for (const Sample& s : c.samples) {
      const ColorValue p = Screen(s.j, c.top + s.k);
      EXPECT_EQ(CodeColumn(p), kCodedStart + s.column) << "j " << s.j;
      EXPECT_EQ(CodeRow(p), s.row) << "k " << s.k;
    }
    // ";" keeps the text row and leaves the cursor in the cell where x fell.
    EXPECT_EQ(CursorRow(), 5);
    EXPECT_EQ(CursorColumn(), c.advance / 8 + 1);
  }
};

TEST_P(ScaledPrintTest, TheGlobalScaleOverridesTheArgument) {
  fontScale = GetParam().scale;
  PrintAndCheck();
}

TEST_P(ScaledPrintTest, TheArgumentCountsWhenTheGlobalScaleIsOff) {
  // At 0.001 the global scale is off and the call's own scale counts.
  fontScale = 0.001f;
  Locate(5, 1);
  FontPrint("A", GetParam().scale, -1, ";");
  const Box b = Drawn();
  EXPECT_EQ(b.right, GetParam().columns - 1);
  EXPECT_EQ(b.bottom, GetParam().top + GetParam().rows - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, ScaledPrintTest,
    ::testing::Values(
        // 20 x 0.58 = 11.6: columns 0..11 and an advance of 12; rows 0..17.
        ScaleCase{0.58f, 21, 12, 18, 12, {{0, 0, 0, 0}, {1, 1, 2, 2}, {11, 17, 19, 29}, {6, 9, 10, 16}}},
        ScaleCase{0.7f, 18, 14, 22, 14, {{1, 1, 1, 1}, {13, 21, 19, 30}, {7, 11, 10, 16}}},
        ScaleCase{1.0f, 8, 20, 32, 20, {{5, 7, 5, 7}, {19, 31, 19, 31}}}),
    [](const auto& info) { return "Scale" + std::to_string(static_cast<int>(info.param.scale * 100)); });

TEST_F(FontPrintTest, GlyphPixelsAreXoredAndTheBackgroundFollowsTheMode) {
  fontFg = 0xFFFFFFFFu;
  fontBg = 0xFF112233u;
  struct Case {
    int globalMode, argument;
    bool opaque;
  };
  for (const Case c : {Case{0, -1, true}, Case{1, -1, false}, Case{7, -1, false}, Case{1, 0, true}, Case{0, 1, false},
                       Case{0, 2, false}}) {
    plat::v2::ClearScreen();
    fontBgMode = c.globalMode;
    Locate(5, 1);
    FontPrint("I", 1.0f, c.argument, ";");
    // Black XOR white: red, green and blue show the foreground, alpha clears.
    EXPECT_EQ(Screen(0, 20), 0x00FFFFFFu);
    EXPECT_EQ(Screen(3, 20), c.opaque ? fontBg : kScreenColour) << c.globalMode << " " << c.argument;
  }
}

TEST_F(FontPrintTest, BytesWithoutAGlyph) {
  fontScale = 0.58f;
  fontBg = 0xFF112233u;
  // A blank advances by round(12 x s): 7 at 0.58; the opaque box spans
  // x to x + 12 s (rounded: 8 columns) and 19 rows, one more than a glyph.
  Locate(5, 1);
  FontPrint(" ", 1.0f, 0, ";");
  EXPECT_EQ(Screen(7, 21 + 18), fontBg);
  EXPECT_EQ(Screen(8, 21), kScreenColour);
  EXPECT_EQ(Screen(0, 21 + 19), kScreenColour);
  // The next glyph starts 7 pixels on; in the transparent mode the blank is unseen.
  plat::v2::ClearScreen();
  Locate(5, 1);
  FontPrint(" A", 1.0f, 1, ";");
  EXPECT_EQ(Drawn().left, 7);
  // At 0.7 the blank is round(8.4) = 8 wide.
  plat::v2::ClearScreen();
  fontScale = 0.7f;
  Locate(5, 1);
  FontPrint(" A", 1.0f, 1, ";");
  EXPECT_EQ(Drawn().left, 8);
}

TEST_F(FontPrintTest, LineFeedDrawsNothingAndDoesNotMove) {
  fontBgMode = 0;
  fontBg = 0xFF112233u;
  Locate(5, 1);
  FontPrint("A\nA", 1.0f, -1, ";");
  EXPECT_EQ(Drawn().right, 2 * kCodedWidth - 1);
  EXPECT_EQ(CodeColumn(Screen(kCodedWidth, 8)), kCodedStart);
}

TEST_F(FontPrintTest, CarriageReturnStartsTheNextLineAtTheLeftEdge) {
  fontScale = 0.58f;
  struct Case {
    int lineRows, secondTop;
  };
  // lineRows 1: 8 pixels down; lineRows 0: the glyph height, 18 at 0.58.
  for (const Case c : {Case{1, 5 + 8}, Case{0, 5 + 18}}) {
    plat::v2::ClearScreen();
    lineRows = c.lineRows;
    // Text row 3 at column 3: the first glyph at x 16, y0 = round(24 - 18.56) = 5.
    Locate(3, 3);
    FontPrint("A\rA", 1.0f, 1, ";");
    EXPECT_EQ(CodeColumn(Screen(16, 5)), kCodedStart);
    EXPECT_EQ(CodeColumn(Screen(0, c.secondTop)), kCodedStart) << c.lineRows;
    EXPECT_EQ(Screen(0, 5), kScreenColour);
  }
}

TEST_F(FontPrintTest, TheCursorAfterAPrint) {
  fontScale = 0.58f;
  lineRows = 1;
  struct Case {
    std::string text, terminator;
    int row, column;
  };
  for (const Case& c : {Case{"", "", 5, 1}, Case{"", ";", 4, 1}, Case{"A", ";", 4, 2}, Case{"A", "", 5, 1},
                        Case{"AAA", ";", 4, 5}, Case{"A\r", ";", 5, 1}, Case{"A\rA", "", 6, 1}}) {
    Locate(4, 1);
    FontPrint(c.text, 1.0f, 1, c.terminator);
    EXPECT_EQ(CursorRow(), c.row) << "\"" << c.text << "\" \"" << c.terminator << "\"";
    EXPECT_EQ(CursorColumn(), c.column) << "\"" << c.text << "\" \"" << c.terminator << "\"";
  }
  // With lineRows 3 a line break moves three text rows.
  lineRows = 3;
  Locate(2, 1);
  FontPrint("A", 1.0f, 1, "");
  EXPECT_EQ(CursorRow(), 5);
}

TEST_F(FontPrintTest, SamplesPastTheStripShowTheForegroundInverted) {
  fontFg = 0x12345678u;
  glyphStart['Z'] = 1495;
  glyphWidth['Z'] = 10;
  Locate(5, 1);
  FontPrint("Z", 1.0f, 1, ";");
  EXPECT_EQ(Screen(1, 8), kScreenColour);
  EXPECT_EQ(Screen(5, 8), fontFg ^ 0xFFFFFFFFu);
}

}  // namespace
}  // namespace fontdemo

/*
 * Checks face 2 text on a small 32-bit screen of 8x8 cells, reading rows back as characters drawn
 * in white: number spacing, 14-column zones, wrapping and scrolling, Locate bounds,
 * formatted-print overflow and pixel-placed DrawText.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/screen.h"
#include "platform/core/tests/cell_reader.h"
#include "platform/v2.h"

namespace plat::v2 {
namespace {

constexpr ColorValue kWhite = 0xFFFFFFFFu;

// A 32-bit screen of `columns` x 4 cells of 8x8, white on black, cleared.
class Face2Text : public ::testing::Test {
 protected:
  // The screen is columns x 8 pixels wide and 32 high, which gives four rows of cells.
  void Open(int columns) {
    ASSERT_EQ(ScreenRes(columns * 8, 32, 32, 1, kScreenNoWindow), 0);
    ClearScreen();
  }
  void SetUp() override { Open(10); }
  static std::string Row(int r) {
    return core::testing::ReadRow(core::CurrentScreen().WorkPage(), core::kFont8x8, r, kWhite);
  }
};

TEST_F(Face2Text, NumbersHaveALeadingBlankAndNoTrailingOne) {
  PrintString("W", PrintEnd::Stay);
  PrintInt(3, PrintEnd::Stay);
  PrintInt(-1, PrintEnd::Stay);
  PrintByte(0);
  PrintSingle(0.9f);
  // PrintInt(3) gives " 3" and -1 gives "-1": a leading blank only for non-negative values, never
  // a trailing one.
  EXPECT_EQ(Row(1), "W 3-1 0   ");
  EXPECT_EQ(Row(2), " 0.9      ");
  EXPECT_EQ(CursorRow(), 3);
  EXPECT_EQ(CursorColumn(), 1);
}

TEST_F(Face2Text, ZonesAreFourteenColumnsWide) {
  Open(30);
  PrintInt(119, PrintEnd::Zone);
  PrintSingle(0.9f, PrintEnd::Zone);
  // Zones start at columns 1, 15 and 29: " 119" moves the cursor to 15, and " 0.9" there moves it
  // to 29.
  EXPECT_EQ(CursorColumn(), 29);
  PrintString("x", PrintEnd::Zone);  // no zone left on the row: a line end
  EXPECT_EQ(Row(1), " 119           0.9          x ");
  EXPECT_EQ(CursorRow(), 2);
  EXPECT_EQ(CursorColumn(), 1);
}

TEST_F(Face2Text, WrapsAtTheLastColumnAndScrollsOnlyPastTheLastRow) {
  Locate(3, 1);
  PrintString("x");  // a line end on the row before the last: no scroll
  EXPECT_EQ(Row(3), "x         ");
  EXPECT_EQ(CursorRow(), 4);
  Locate(4, 8);
  PrintString("abcde", PrintEnd::Stay);
  EXPECT_EQ(Row(2), "x         ");
  // From column 8, "abc" fills columns 8 to 10 and "de" wraps; row 4 is the last, so the page
  // scrolls and "x" rises to row 2.
  EXPECT_EQ(Row(3), "       abc");
  EXPECT_EQ(Row(4), "de        ");
  EXPECT_EQ(CursorRow(), 4);
  EXPECT_EQ(CursorColumn(), 3);
}

TEST_F(Face2Text, LocateRefusesPositionsOffTheGrid) {
  Locate(2, 3);
  // Rows 0 and 5 and columns 0 and 11 lie just outside the 4x10 grid.
  const int refused[][2] = {{0, 1}, {5, 1}, {1, 0}, {1, 11}, {-1, -1}};
  for (const auto& p : refused) {
    Locate(p[0], p[1]);
    EXPECT_EQ(CursorRow(), 2) << p[0] << "," << p[1];
    EXPECT_EQ(CursorColumn(), 3) << p[0] << "," << p[1];
  }
  Locate(4, 10);
  EXPECT_EQ(CursorRow(), 4);
  EXPECT_EQ(CursorColumn(), 10);
}

TEST_F(Face2Text, PrintUsingShowsAnOverflowWithAPercentSign) {
  Open(30);
  PrintUsingBegin("X:## (##) \\  \\!");
  PrintUsingInt(123);
  PrintUsingInt(7);
  PrintUsingString("abcdef");
  PrintUsingEnd();
  // 123 needs three digits where ## gives two, so it is shown with a leading %; the four-column
  // backslash field keeps "abcd".
  EXPECT_EQ(Row(1), "X:%123 ( 7) abcd!             ");
  EXPECT_EQ(CursorRow(), 2);
}

TEST_F(Face2Text, DrawTextPaintsGlyphPixelsOnly) {
  SetColor(std::nullopt, 0xFF0000FFu);
  ClearScreen();
  DrawText(3, 2, "I", 0xFF00FF00u);
  EXPECT_EQ(ReadPixel(3, 2), 0xFF0000FFu);  // the cell's corner is background: kept
  int green = 0;
  for (int y = 2; y < 10; ++y)
    for (int x = 3; x < 11; ++x) green += ReadPixel(x, y) == 0xFF00FF00u;
  EXPECT_GT(green, 5);
  EXPECT_EQ(CursorRow(), 1);
}

}  // namespace
}  // namespace plat::v2

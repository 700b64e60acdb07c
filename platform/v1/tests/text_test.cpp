/*
 * Checks Face 1 text on screen mode 13: printed numbers get a blank on each side, print mode 2
 * leaves the background under a glyph, and bad fonts or cursor positions log runtime errors.
 */
#include <gtest/gtest.h>

#include "platform/core/error.h"
#include "platform/core/screen.h"
#include "platform/core/tests/cell_reader.h"
#include "platform/v1.h"
#include "platform/v1/images.h"

namespace plat::v1 {
namespace {

// Reads text row r of image 0's buffer in the 8x8 font, cut to its first 12 characters.
std::string Row(int r) { return core::testing::ReadRow(detail::Find(0)->buffer, core::kFont8x8, r, 15).substr(0, 12); }

TEST(Face1Text, NumbersHaveABlankOnEachSide) {
  ScreenMode(7);
  ScreenMode(13);
  Locate(2, 1);
  PrintString("Round", PrintEnd::Stay);
  PrintNumber(3, PrintEnd::Stay);
  PrintString("of", PrintEnd::Stay);
  PrintNumber(-1.5f);
  // "Round" then " 3 " then "of" then "-1.5 ": a negative number gets no leading blank, and the
  // 12-character cut leaves only "-1".
  EXPECT_EQ(Row(2), "Round 3 of-1");
  // The last print ends with the default line end, moving the cursor from row 2 to row 3.
  EXPECT_EQ(CursorRow(), 3);
}

TEST(Face1Text, PrintModeTwoKeepsTheBackgroundAndDrawTextHonoursIt) {
  ScreenMode(7);
  ScreenMode(13);
  ClearScreen(4);
  SetColor(15, 0);
  SetPrintMode(2);
  DrawText(0, 0, " ");
  // A blank glyph has no set pixels, so in mode 2 pixel (3,3) keeps the background 4 from
  // ClearScreen; in mode 1 the cell is painted with background 0.
  EXPECT_EQ(core::GetPixel(core::SurfaceOf(detail::Find(0)->buffer), 3, 3), 4u);
  SetPrintMode(1);
  DrawText(0, 0, " ");
  EXPECT_EQ(core::GetPixel(core::SurfaceOf(detail::Find(0)->buffer), 3, 3), 0u);
  EXPECT_EQ(TextWidth("File"), 32);
}

TEST(Face1Text, FontsAndBadPositions) {
  core::ClearRuntimeErrorLog();
  ScreenMode(13);
  EXPECT_EQ(GetFont(), kFont8x8);
  SetFont(kFont8x16);
  EXPECT_EQ(FontHeight(), 16);
  // Both calls fail and the font stays 8x16: a 200-pixel-high screen has 12 rows of 8x16, so row
  // 26 is off the grid.
  SetFont(3);
  Locate(26, 1);  // 25 rows of 8x8, 12 of 8x16
  EXPECT_EQ(core::RuntimeErrorLog().size(), 2u);
  EXPECT_EQ(LoadFont("any.fnt", 16), -1);
}

}  // namespace
}  // namespace plat::v1

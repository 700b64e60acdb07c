/*
 * Google Test checks for the drawing primitives on small in-memory images. Canvas owns a fresh
 * image and counts pixels of one value. Each test draws boxes, lines, circles or turtle commands
 * and checks exact pixel positions and counts, including clipping at the edges.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/draw.h"

namespace plat::core {
namespace {

// Canvas owns the image for the test's lifetime and destroys it on scope exit.
struct Canvas {
  explicit Canvas(int w, int h) : image(CreateImage(w, h, 1, 0)) {}
  ~Canvas() { DestroyImage(image); }
  Surface S() const { return SurfaceOf(image); }
  // Counts matching pixels by scanning the whole surface.
  int Count(ColorValue v) const {
    int n = 0;
    for (int y = 0; y < S().height; ++y)
      for (int x = 0; x < S().width; ++x) n += GetPixel(S(), x, y) == v;
    return n;
  }
  ImageBuffer* image;
};

TEST(Draw, BoxesAreInclusiveInAnyCornerOrderAndClipped) {
  Canvas c(10, 10);
  // Corners are given in any order: x 2..5 and y 3..6 inclusive make 4 by 4 pixels.
  DrawBox(c.S(), 5, 6, 2, 3, 7, true);
  EXPECT_EQ(c.Count(7), 4 * 4);
  DrawBox(c.S(), -3, -3, 12, 12, 8, false);  // wholly outside but for nothing
  EXPECT_EQ(c.Count(8), 0);
  // The outline covers x -3..3 and y 2..4. The top row and right edge land on the canvas, while
  // interior pixel (1,3) stays 0.
  DrawBox(c.S(), -3, 2, 3, 4, 9, false);     // outline clipped on the left
  EXPECT_EQ(GetPixel(c.S(), 0, 2), 9u);
  EXPECT_EQ(GetPixel(c.S(), 3, 3), 9u);
  EXPECT_EQ(GetPixel(c.S(), 1, 3), 0u);
}

TEST(Draw, LinesDrawBothEndsAndReadOutsideIsMinusOne) {
  Canvas c(8, 8);
  DrawLine(c.S(), 1, 1, 6, 4, 3);
  EXPECT_EQ(GetPixel(c.S(), 1, 1), 3u);
  EXPECT_EQ(GetPixel(c.S(), 6, 4), 3u);
  // From (1,1) to (6,4) the x span is 5, so a line that includes both ends has 6 pixels.
  EXPECT_EQ(c.Count(3), 6);
  DrawLine(c.S(), -100, 7, 100, 7, 4);
  EXPECT_EQ(c.Count(4), 8);
  EXPECT_EQ(GetPixel(c.S(), -1, 0), kNoPixel);
  EXPECT_EQ(GetPixel(c.S(), 0, 8), kNoPixel);
}

TEST(Draw, CoordinatesRoundHalvesAwayFromZero) {
  const double in[] = {0.5, 1.5, 2.5, -0.5, -1.5, 2.49, -2.51};
  const int out[] = {1, 2, 3, -1, -2, 2, -3};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(RoundCoordinate(in[i]), out[i]) << in[i];
}

TEST(Draw, DiscOfFiveMinusDiscOfFourLeavesTheRing) {
  Canvas c(20, 20);
  DrawCircle(c.S(), 10, 10, 5, 1, true);
  DrawCircle(c.S(), 10, 10, 4, 0, true);
  // Every remaining pixel has a 4-neighbour that was never in the big disc:
  // a one-pixel ring, and it holds the radius-5 outline exactly.
  Canvas outline(20, 20);
  DrawCircle(outline.S(), 10, 10, 5, 1, false);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      if (GetPixel(outline.S(), x, y) == 1) {
        EXPECT_EQ(GetPixel(c.S(), x, y), 1u) << x << "," << y;
      }
  EXPECT_GT(c.Count(1), 0);
  EXPECT_EQ(GetPixel(c.S(), 10, 10), 0u);
  // Redrawing the outline in 0 erases exactly what it drew.
  Canvas again(20, 20);
  DrawCircle(again.S(), 10, 10, 9, 5, false);
  DrawCircle(again.S(), 10, 10, 9, 0, false);
  // Erasing the same outline in 0 leaves all 20x20 pixels at 0.
  EXPECT_EQ(again.Count(0), 400);
}

TEST(Draw, TurtleCommandsDrawFromThePen) {
  Canvas c(16, 16);
  ColorValue colour = 9;
  int x = 0, y = 0;
  // c4 sets colour 4 and bm2,3 moves without drawing. r3 then draws (2..5,3), and d2 adds (5,4)
  // and (5,5). After C7 and bm10,10, h2 draws up-left to (8,8) and e1 ends at (9,7). Blanks and
  // upper-case letters are accepted.
  const std::string cmd = "c4bm2,3r3d2 C7 bm10,10 h2 e1";
  DrawCommands(c.S(), cmd.data(), cmd.size(), colour, x, y);
  EXPECT_EQ(colour, 7u);
  EXPECT_EQ(c.Count(4), 4 + 2);  // R3 covers 4 pixels, D2 adds 2
  EXPECT_EQ(GetPixel(c.S(), 5, 5), 4u);
  EXPECT_EQ(GetPixel(c.S(), 8, 8), 7u);
  EXPECT_EQ(x, 9);
  EXPECT_EQ(y, 7);
}

}  // namespace
}  // namespace plat::core

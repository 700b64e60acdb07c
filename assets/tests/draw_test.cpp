/*
 * Unit tests for the drawing kit, each building its own Picture so no test depends on another.
 * Coverage is checked by summing alpha over every pixel and comparing the total with a shape's
 * exact area. Single-pixel checks cover solid interiors, hard edges, clipping at the picture's
 * border, gradient stops, alpha blending and shrinking without colour bleeding from transparent
 * pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kit/draw.h"

namespace assets {
namespace {

const Rgba kRed = Rgb(255, 0, 0);

// Counts each pixel's alpha as a fraction from 0 to 1, so a fully painted pixel adds 1 and an
// antialiased edge pixel adds its coverage. The total approximates the painted area in pixels: for
// example, a disc of radius 20 gives about π·400 ≈ 1256.6.
double AlphaSum(const Picture& p) {
  double sum = 0;
  for (Rgba c : p.Pixels()) sum += c.a / 255.0;
  return sum;
}

TEST(Draw, DiscCoversItsAreaAndIsSolidInside) {
  Picture p(64, 64);
  Disc(p, 32, 32, 20, kRed);
  EXPECT_NEAR(AlphaSum(p), std::numbers::pi * 400, 2.0);
  EXPECT_EQ(p.At(32, 32), kRed);
  EXPECT_EQ(p.At(32, 10).a, 0);  // a pixel wholly outside the rim
  EXPECT_EQ(p.At(0, 0), kTransparent);
}

TEST(Draw, HardEdgesLeaveNoPartialPixels) {
  Picture p(40, 40);
  // With antialiasing off, every pixel must be either untouched or fully painted, which the loop
  // below checks for all three shapes.
  p.antialias = false;
  Disc(p, 20, 20, 13.3, kRed);
  Line(p, 2, 3, 37, 30, Rgb(0, 0, 255), 2.5);
  Polygon(p, {{3, 30}, {35, 5}, {20, 38}}, Rgb(0, 255, 0));
  for (Rgba c : p.Pixels()) EXPECT_TRUE(c.a == 0 || c.a == 255);
}

TEST(Draw, RectangleOnPixelEdgesCoversExactlyItsPixels) {
  Picture p(20, 20);
  // Rect takes x, y, width and height, so this covers x 3 to 12 and y 4 to 8. Its edges fall
  // exactly on pixel borders, so no pixel is partly covered.
  Rect(p, 3, 4, 10, 5, kRed);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      bool inside = x >= 3 && x < 13 && y >= 4 && y < 9;
      EXPECT_EQ(p.At(x, y).a, inside ? 255 : 0) << x << "," << y;
    }
}

TEST(Draw, ConcavePolygonLeavesItsNotchEmpty) {
  Picture p(20, 20);
  // An L: the square from (10,0) to (20,10) is outside.
  Polygon(p, {{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}, {0, 20}}, kRed);
  EXPECT_EQ(p.At(15, 5).a, 0);
  EXPECT_EQ(p.At(5, 5).a, 255);
  EXPECT_EQ(p.At(15, 15).a, 255);
  // The L's area is the 20·20 square less the 10·10 notch, which is 300.
  EXPECT_NEAR(AlphaSum(p), 300, 0.01);
}

TEST(Draw, TranslucentStrokeCoversJointsOnce) {
  Picture p(40, 40);
  Rgba half = Rgb(0, 0, 0, 128);
  Stroke(p, {{5, 5}, {20, 20}, {35, 5}}, half, 4);
  // If the two segments were composed one after the other, the overlap at the joint would reach
  // more than 128. Exactly 128 shows the joint was covered only once.
  EXPECT_EQ(p.At(20, 19).a, 128);  // at the joint
  EXPECT_EQ(p.At(12, 12).a, 128);  // along a segment
}

TEST(Draw, ShapesPartlyOutsideAreClipped) {
  Picture p(10, 10);
  Disc(p, -3, 5, 6, kRed);
  Circle(p, 12, 12, 5, kRed, 3);
  Polygon(p, {{-20, -20}, {30, -5}, {5, 40}}, kRed);
  Line(p, -100, -100, 100, 100, kRed, 3);
  FillRect(p, -5, -5, 8, 8, kRed);
  EXPECT_EQ(p.At(0, 0), kRed);
}

TEST(Draw, RingHasAHole) {
  Picture p(50, 50);
  Circle(p, 25, 25, 15, kRed, 4);
  EXPECT_EQ(p.At(25, 25).a, 0);
  EXPECT_EQ(p.At(25 + 15, 25).a, 255);
  // A thin ring's area is about its circumference times its width: 2π·15·4 ≈ 377.
  EXPECT_NEAR(AlphaSum(p), 2 * std::numbers::pi * 15 * 4, 3.0);
}

TEST(Draw, EllipseMatchesItsArea) {
  Picture p(80, 50);
  Ellipse(p, 40, 25, 30, 15, kRed);
  EXPECT_NEAR(AlphaSum(p), std::numbers::pi * 30 * 15, 3.0);
}

TEST(Paint, GradientsRunBetweenTheirStops) {
  Paint linear = Paint::Linear(0, 0, 100, 0, Rgb(0, 0, 0), Rgb(200, 100, 50));
  EXPECT_EQ(linear.At(-10, 7), Rgb(0, 0, 0));
  // The point x 50 lies halfway along 0 to 100, so each channel is half of the end colour.
  EXPECT_EQ(linear.At(50, 7), Rgb(100, 50, 25));
  EXPECT_EQ(linear.At(150, 7), Rgb(200, 100, 50));
  Paint radial = Paint::Radial(10, 10, 10, {{0, Rgb(255, 255, 255)}, {0.5, Rgb(0, 0, 0)}, {1, Rgb(0, 0, 255)}});
  EXPECT_EQ(radial.At(10, 10), Rgb(255, 255, 255));
  // The point (15,10) is 5 from the centre, t = 0.5, which hits the black stop. The point (10,25)
  // is 15 away, beyond the radius, so it clamps to the last stop.
  EXPECT_EQ(radial.At(15, 10), Rgb(0, 0, 0));
  EXPECT_EQ(radial.At(10, 25), Rgb(0, 0, 255));
}

TEST(Picture, BlendComposesOverTransparentAndOpaque) {
  Picture p(2, 1);
  p.At(1, 0) = Rgb(0, 0, 255);
  p.Blend(0, 0, Rgb(200, 0, 0, 100));
  p.Blend(1, 0, Rgb(255, 0, 0), 0.5);
  EXPECT_EQ(p.At(0, 0), Rgb(200, 0, 0, 100));  // colour kept, only alpha added
  // Opaque red at weight 0.5 over opaque blue gives about 255·0.5 in each of red and blue, rounded
  // to 128.
  EXPECT_EQ(p.At(1, 0), Rgb(128, 0, 128));
}

TEST(Picture, ShrinkingDoesNotBleedTransparentColour) {
  Picture p(4, 4, Rgb(0, 255, 0, 0));  // transparent green
  FillRect(p, 0, 0, 2, 4, Rgb(255, 0, 0));
  Picture half = p.Downsampled(2);
  EXPECT_EQ(half.At(0, 0), Rgb(255, 0, 0));
  EXPECT_EQ(half.At(1, 0).a, 0);
  Picture resized = p.Resized(1, 1);
  // The single pixel averages two opaque red columns with two transparent ones, giving alpha 128.
  // Its colour is pure red because the transparent green pixels add no colour.
  EXPECT_EQ(resized.At(0, 0), Rgb(255, 0, 0, 128));
  Picture grown = p.Resized(8, 8);
  EXPECT_EQ(grown.At(0, 0), Rgb(255, 0, 0));
  EXPECT_EQ(grown.At(7, 7).a, 0);
}

}  // namespace
}  // namespace assets

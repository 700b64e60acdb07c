// Volume instances and the volume font on a real GL.
#include <GL/gl.h>

#include <cmath>
#include <string>
#include <vector>

#include "real_gl.h"
#include "store_fixture.h"
#include "voxel/volume/camera.h"
#include "voxel/volume/drawing.h"
#include "voxel/volume/render.h"
#include "voxel/volume/volume_font.h"
#include "voxel/volume/volume_instance.h"

namespace voxel {
namespace {

// The size of the frame the tests draw and read back, taken from the bottom left of the larger
// window.
constexpr int W = testing::RealGl::kWindowWidth;
constexpr int H = testing::RealGl::kWindowHeight;

using Instances = testing::RealGl;

TEST_F(Instances, MatrixOperationsComposeInTheInstancesOwnFrame) {
  VolumeInstance i;
  EXPECT_EQ(i.volume, -1);
  EXPECT_EQ(i.boxMin, Vec3i(-1, -1, -1));
  // A new instance's scaled stays -1 after ScaleInstance; only ResetInstance sets it to 0.
  ScaleInstance(i, 2.0);
  EXPECT_EQ(i.scaled, -1);
  // The translation is applied after the scale, in the instance's own frame, so a move of 1 along
  // x becomes 2 in the matrix.
  TranslateInstance(i, 1, 0, 0);
  EXPECT_EQ(i.matrix[12], 2.0);  // one unit of the scaled instance

  ResetInstance(i);
  EXPECT_EQ(i.scaled, 0);
  glMatrixMode(GL_MODELVIEW);
  RotateInstance(i, 1.5707963, 0, 0, 1);
  // A quarter turn about z sends x to y: the first column becomes (0, 1, 0) and the second becomes
  // (-1, 0, 0).
  const double want[8] = {0, 1, 0, 0, -1, 0, 0, 0};
  for (int k = 0; k < 8; ++k) EXPECT_NEAR(i.matrix[k], want[k], 1e-6) << k;

  ResetInstance(i);
  ScaleInstanceAxes(i, 2, 3, 4);
  TranslateInstance(i, Vec3i(1, 1, 1));
  EXPECT_EQ(i.matrix[0], 2.0);
  EXPECT_EQ(i.matrix[5], 3.0);
  EXPECT_EQ(i.matrix[10], 4.0);
  // Scaling by (2, 3, 4) and then moving by (1, 1, 1) puts the offset at (2, 3, 4), whose sum is
  // 9.
  EXPECT_EQ(i.matrix[12] + i.matrix[13] + i.matrix[14], 9.0);
}

TEST_F(Instances, ScaledInstancesKeepTheirLightingAndLeaveNormalizeAsFound) {
  ResizeMainVolume(2, 2, 2, 0);
  PutVoxel({0, 0, 1}, 0xFF336699u);
  VolumeInstance i;
  ScaleInstance(i, 2.0);  // without renormalised normals, the face would be dim
  SetViewDistance(20);
  // Runs once with GL_NORMALIZE off and once with it on, so DrawInstance has to restore whichever
  // state it found.
  for (bool normalizeOn : {false, true}) {
    normalizeOn ? glEnable(GL_NORMALIZE) : glDisable(GL_NORMALIZE);
    BeginFrame(W, H, 0);
    DrawInstance(i);
    EXPECT_EQ(glIsEnabled(GL_NORMALIZE) == GL_TRUE, normalizeOn);
    // Applies the instance matrix to the frame's modelview, so Project maps instance coordinates
    // to the window.
    glMultMatrixd(i.matrix);
    int wx = 0, wy = 0;
    // (0.5, 0.5, 2.0) is the centre of the top face of voxel (0, 0, 1).
    ASSERT_TRUE(Project(0.5, 0.5, 2.0, wx, wy));
    const uint32_t seen = PixelAt(ReadPixels(W, H), W, wx, wy);
    // The blue channel of 0x336699 is 0x99; the tolerance of 1 allows for rounding.
    EXPECT_NEAR(static_cast<int>(seen & 255), 0x99, 1);
  }
}

TEST_F(Instances, PickThroughTheMatrixWithoutTouchingTheCallersDistance) {
  ResizeMainVolume(4, 4, 4, 0);
  PutVoxel({1, 1, 3}, 0xFFFFFFFFu);
  // The next PutVoxel goes into the new volume, and the pick at (2, 2, 3) below depends on that.
  const int32_t other = NewVolume(4, 4, 4, TextureAndRam);
  PutVoxel({2, 2, 3}, 0xFFFFFFFFu);
  VolumeInstance i;
  i.volume = other;
  ScaleInstance(i, 0.5);
  TranslateInstance(i, 4, 4, 0);  // the other volume drawn in the top right quarter
  BeginFrame(W, H, FrameNoClear | FrameNoLights | FrameNoState);
  glPushMatrix();
  glMultMatrixd(i.matrix);
  int wx = 0, wy = 0;
  // (2.5, 2.5, 4) is the centre of the top face of cell (2, 2, 3) in the other volume's
  // coordinates.
  ASSERT_TRUE(Project(2.5, 2.5, 4, wx, wy));
  glPopMatrix();
  Vec3i hit, front;
  const double best = -1.0;
  // The window row is flipped because picks take mouse rows counted from the top; -1 reports a
  // hit.
  EXPECT_EQ(PickInstance(i, hit, front, wx, H - 1 - wy, best), -1);
  EXPECT_EQ(hit, Vec3i(2, 2, 3));
  EXPECT_EQ(front, Vec3i(2, 2, 4));
  // After the pick, the instance's volume is the current target.
  EXPECT_EQ(CurrentContext().targetVolume, other);
  // Nearer than anything there: no hit.
  EXPECT_EQ(PickInstance(i, hit, front, wx, H - 1 - wy, 0.001), 0);

  // A box of the instance: cells outside it are empty.
  i.boxMin = {0, 0, 0};
  i.boxMax = {1, 3, 3};
  // The box covers x 0 to 1, but the solid cell is at x 2, so the ray finds nothing; the box
  // corners come back unchanged.
  EXPECT_EQ(PickInstance(i, hit, front, wx, H - 1 - wy, -1.0), 0);
  EXPECT_EQ(i.boxMax, Vec3i(1, 3, 3));
}

using Font = testing::RealGl;

TEST_F(Font, TheTextWalkBreaksLinesOnCarriageReturns) {
  VolumeFont font;
  // Each glyph is 4 cells wide and 5 high, and the pen steps by the same amounts.
  font.glyphSize = font.spacing = {4, 5, 1};
  struct Case {
    std::string text;
    std::vector<std::pair<Vec3i, int>> glyphs;
  };
  // A carriage return sends the pen back to x 0 and down by 5, and a line feed right after it is
  // skipped. A lone line feed is drawn as glyph 10 and advances like any other character. Trailing
  // line breaks emit nothing.
  const Case cases[] = {
      {"AB", {{{0, 0, 0}, 'A'}, {{4, 0, 0}, 'B'}}},
      {"A\r\nB", {{{0, 0, 0}, 'A'}, {{0, -5, 0}, 'B'}}},
      {"A\rB", {{{0, 0, 0}, 'A'}, {{0, -5, 0}, 'B'}}},
      {"A\nB", {{{0, 0, 0}, 'A'}, {{4, 0, 0}, 10}, {{8, 0, 0}, 'B'}}},
      {"\r\n\r\n", {}},
      {"A\r", {{{0, 0, 0}, 'A'}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<Vec3i, int>> seen;
    WalkText(font, c.text, [&](Vec3i pen, uint8_t code) { seen.push_back({pen, code}); });
    EXPECT_EQ(seen, c.glyphs) << c.text;
  }
  // The sheet is 16 glyphs per row, with row 0 at the top: code 17 is column 1, row 1, giving x =
  // 4 and y = 75 - 5 = 70; code 255 is column 15, row 15, giving (60, 0, 0).
  EXPECT_EQ(GlyphCorner(font, 0), Vec3i(0, 75, 0));
  EXPECT_EQ(GlyphCorner(font, 17), Vec3i(4, 70, 0));
  EXPECT_EQ(GlyphCorner(font, 255), Vec3i(60, 0, 0));
}

TEST_F(Font, PrintsRecoloursAndRulesTheSheet) {
  ResizeMainVolume(16, 8, 2, 0);
  // A 32 x 32 sheet divided into 16 x 16 slots gives glyphs of 2 x 2, the size checked below.
  const int32_t sheet = NewVolume(32, 32, 1, TextureAndRam);  // glyphs of 2 x 2 x 1
  // The throwaway VolumeFont only serves to find the corner of 'A' on the sheet, which is the
  // target after NewVolume.
  PutVoxel(GlyphCorner(VolumeFont{0, {2, 2, 1}, {}, 0}, 'A'), 0xFF00FF00u);
  VolumeFont font;
  InitVolumeFont(font, sheet);
  EXPECT_EQ(font.glyphSize, Vec3i(2, 2, 1));
  EXPECT_EQ(font.spacing, Vec3i(2, 2, 1));

  SetTargetVolume(0);
  // At steps of 2, 'A', 'A', line feed and 'A' land at x 0, 2, 4 and 6; the line feed draws the
  // empty glyph 10.
  PrintVolumeText(font, "AA\nA");
  // The main volume is made the target again before reading voxels back after printing.
  SetTargetVolume(0);
  for (int32_t x : {0, 2, 6}) EXPECT_EQ(GetVoxel({x, 0, 0}), 0xFF00FF00u) << x;
  EXPECT_EQ(GetVoxel({4, 0, 0}), 0u);  // glyph 10 is empty

  font.color = 0xFF00FF00u;
  // Swaps font.color for the new colour on the sheet and stores the new colour in font.color.
  ReplaceFontColor(font, 0xFFFF0000u);
  SetTargetVolume(sheet);
  EXPECT_EQ(GetVoxel(GlyphCorner(font, 'A')), 0xFFFF0000u);
  EXPECT_EQ(font.color, 0xFFFF0000u);

  font.color = 0xFF0000FFu;
  DrawFontRowLines(font);
  SetTargetVolume(sheet);
  // At the sheet's right edge, the row line is expected at y 30 and not at y 31.
  EXPECT_EQ(GetVoxel({31, 30, 0}), 0xFF0000FFu);
  EXPECT_EQ(GetVoxel({31, 31, 0}), 0u);
  PaintFontColor(font);
  SetTargetVolume(sheet);
  EXPECT_EQ(GetVoxel(GlyphCorner(font, 'A')), 0xFF0000FFu);
  DrawFontRowMidLines(font);
  SetTargetVolume(sheet);
  EXPECT_EQ(GetVoxel({5, 31, 0}), 0xFF0000FFu);
}

}  // namespace
}  // namespace voxel

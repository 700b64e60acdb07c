// The engine's small companions: text width, the strip blend and the
// strip conversion tool.
#include <filesystem>
#include <string>

#include "engine_fixture.h"
#include "platform/harness/scratch_dir.h"

namespace fontdemo {
namespace {

TEST_F(FontEngineTest, TextWidthIsTheWidestLineUnscaled) {
  glyphWidth['A'] = 20;
  glyphWidth['b'] = 9;
  fontScale = 0.58f;  // no effect on widths
  struct Case {
    std::string text;
    int width;
  };
  for (const Case& c : {Case{"", 0}, Case{"Ab", 29}, Case{"A b", 41}, Case{"A\nb", 29}, Case{"~", 12},
                        Case{"AA\rb", 40}, Case{"b\rAAb", 49}, Case{"A\r", 20}, Case{"\r\r", 0}}) {
    EXPECT_EQ(FontTextWidth(c.text), c.width) << c.text;
  }
}

TEST_F(FontEngineTest, XorBlendShowsStripPixelsInTheForegroundAndSkipsTheMask) {
  fontFg = 0xFFFFFFFFu;
  EXPECT_EQ(XorBlend(0xFF000000u, 0xFF123456u, nullptr), 0xFFFFFFFFu);
  EXPECT_EQ(XorBlend(maskColor, 0xFF123456u, nullptr), 0xFF123456u);
  // Alpha is always opaque, whatever the pixels carry; the parameter is ignored.
  fontFg = 0x00F00000u;
  int ignored = 0;
  EXPECT_EQ(XorBlend(0x000F0F0Fu, 0xFF123456u, &ignored), 0xFFFF0F0Fu);
  // Only the exact mask colour is skipped.
  EXPECT_EQ(XorBlend(0x00FF00FFu, 0xFF123456u, nullptr), 0xFF0F00FFu);
}

TEST_F(FontEngineTest, XorBlendDrawsTheStripThroughPutImage) {
  fontFg = 0xFFFFFFFFu;
  InkColumns(2, 3);
  plat::v2::PutImage(0, 0, fontImage, XorBlend, nullptr);
  EXPECT_EQ(Screen(2, 16), 0xFFFFFFFFu);
  EXPECT_EQ(Screen(1, 16), kScreenColour);
}

// Runs in a fresh folder, with "gfx" in it.
class ConvertFontImageTest : public FontEngineTest {
 protected:
  void SetUp() override {
    FontEngineTest::SetUp();
    std::filesystem::create_directory(dir_ / "gfx");
  }
  plat::harness::ScratchDir dir_{plat::harness::ScratchDir::kEnter};
};

TEST_F(ConvertFontImageTest, TurnsTheOldStripIntoMaskAndBlackGlyphs) {
  // The old strip: glyph colour in red and green, a near-magenta background.
  ImageBuffer* old = plat::v2::ImageCreate(kStripWidth, kStripHeight);
  struct Case {
    ColorValue before, after;
  };
  const Case cases[] = {
      {0xFFFF00FFu, 0xFFFF00FFu},  // the mask colour stays
      {0xFFFE02FEu, 0xFFFF00FFu},  // red > 253, green < 3, blue > 253: mask
      {0xFFFD02FEu, 0xFFFDFFFEu},  // red 253 is not: green becomes red XOR green
      {0xFFFE03FEu, 0xFFFEFDFEu},  // nor is green 3
      {0xFF123456u, 0xFF122656u},
      {0xFF000000u, 0xFF000000u},
  };
  for (int i = 0; i < 6; ++i) plat::v2::DrawPixel(10 * i, 5, cases[i].before, old);
  ASSERT_EQ(plat::v2::SaveBitmap("gfx\\myfont3.bmp", old), 0);
  plat::v2::ImageDestroy(old);

  ConvertFontImage();

  ASSERT_EQ(plat::v2::LoadBitmap("gfx/gothic.bmp", fontImage), 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(plat::v2::ReadPixel(10 * i, 5, fontImage), cases[i].after) << i;
  EXPECT_EQ(plat::v2::ReadPixel(1499, 31, fontImage), maskColor);
}

TEST_F(ConvertFontImageTest, LeavesTheOldStripInFontImage) {
  ImageBuffer* old = plat::v2::ImageCreate(kStripWidth, kStripHeight, 0xFF123456u);
  ASSERT_EQ(plat::v2::SaveBitmap("gfx\\myfont3.bmp", old), 0);
  plat::v2::ImageDestroy(old);
  ConvertFontImage();
  EXPECT_EQ(plat::v2::ReadPixel(7, 7, fontImage), 0xFF123456u);
  EXPECT_TRUE(std::filesystem::exists("gfx/gothic.bmp"));
}

}  // namespace
}  // namespace fontdemo

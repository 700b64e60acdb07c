// The font engine's state back at its start values, and a test fixture with
// a small screen without a window and an empty glyph strip.
#pragma once

#include <gtest/gtest.h>

#include "fontdemo/font_engine.h"
#include "platform/v2.h"

namespace fontdemo {

// The engine's state as a fresh program has it.
inline void ResetFontEngine() {
  maskColor = 0xFFFF00FFu;
  glyphStart.fill(0);
  glyphWidth.fill(0);
  scanColumn = 0;
  fontFg = fontBg = 0;
  fontScale = 1.0f;
  fontBgMode = 0;
  lineRows = 0;
}

class FontEngineTest : public ::testing::Test {
 protected:
  static constexpr ColorValue kBlack = 0xFF000000u;
  static constexpr ColorValue kScreenColour = 0xFF204060u;

  void SetUp() override {
    ASSERT_EQ(plat::v2::ScreenRes(160, 64, 32, 1, plat::v2::kScreenNoWindow), 0);
    plat::v2::SetColor(0xFFFFFFFFu, kScreenColour);
    plat::v2::ClearScreen();
    fontImage = plat::v2::ImageCreate(kStripWidth, kStripHeight);
    ASSERT_NE(fontImage, nullptr);
    ResetFontEngine();
  }
  void TearDown() override {
    plat::v2::ImageDestroy(fontImage);
    fontImage = nullptr;
  }

  // Strip columns [from, to) with one black pixel each: not empty.
  static void InkColumns(int from, int to) {
    for (int x = from; x < to; ++x) plat::v2::DrawPixel(x, 16, kBlack, fontImage);
  }
  static ColorValue Screen(int x, int y) { return plat::v2::ReadPixel(x, y); }
};

}  // namespace fontdemo

// The engine's state, its colour setters and the strip reader.
#include "fontdemo/font_engine.h"

namespace fontdemo {

ImageBuffer* fontImage = nullptr;
ColorValue maskColor = 0xFFFF00FFu;
std::array<std::int32_t, 256> glyphStart{};
std::array<std::int32_t, 256> glyphWidth{};
std::int32_t scanColumn = 0;
ColorValue fontFg = 0;
ColorValue fontBg = 0;
float fontScale = 1.0f;
std::int32_t fontBgMode = 0;
std::int32_t lineRows = 0;

void SetFontColors(ColorValue fg, ColorValue bg) {
  fontFg = fg;
  fontBg = bg;
}

void SetTextAndFontColors(ColorValue fg, ColorValue bg) {
  SetFontColors(fg, bg);
  plat::v2::SetColor(fg, bg);
}

ColorValue StripPixel(double x, double y) {
  // The platform reads the work page for a null image: never the strip.
  if (fontImage == nullptr) return 0xFFFFFFFFu;
  return plat::v2::ReadPixel(x, y, fontImage);
}

}  // namespace fontdemo

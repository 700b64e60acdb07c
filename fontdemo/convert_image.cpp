// The tool that turned the earlier strip, whose glyphs carried their colour
// in red and green, into the present one.
#include "fontdemo/font_engine.h"

namespace fontdemo {

void ConvertFontImage() {
  using namespace plat::v2;
  ImageBuffer* converted = ImageCreate(kStripWidth, kStripHeight);
  // With no screen there is no picture, and a null one would mean the screen.
  if (converted == nullptr) return;
  if (fontImage != nullptr) LoadBitmap("gfx\\myfont3.bmp", fontImage);
  for (int x = 0; x < kStripWidth; ++x) {
    for (int y = 0; y < kStripHeight; ++y) {
      const ColorValue p = StripPixel(x, y);
      const ColorValue r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      ColorValue q;
      if (p == maskColor || (r > 253 && g < 3 && b > 253))
        q = maskColor;
      else
        q = 0xFF000000u | r << 16 | (r ^ g) << 8 | b;
      DrawPixel(x, y, q, converted);
    }
  }
  SaveBitmap("gfx\\gothic.bmp", converted);
  ImageDestroy(converted);
}

}  // namespace fontdemo

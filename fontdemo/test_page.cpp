// The program: a window nearly the desktop's size, the glyph strip, the
// font's test page, then the title screen.
#include <cstdio>

#include "fontdemo/demo.h"
#include "fontdemo/font_engine.h"

namespace fontdemo {

namespace {

// Room left for the desktop's task bar.
constexpr int kTaskBarHeight = 32;

void DrawTestPage() {
  using namespace plat::v2;
  // The strip itself: whole, coloured like text, and from its column 900 on.
  PutImage(0, 430, fontImage, XorBlend, nullptr);
  PutImage(-900, 385, fontImage, PutModeTrans);

  Locate(2, 1);
  lineRows = 3;
  FontPrint("A B C D E F G H I J K L M N O P Q R S T U V W X Y Z TestZ abcd Shop test 01", 0.75f, -1, "");
  FontPrint(StringLower("A B C D E F G H I J K L M N O P Q R S T U V W X Y Z"), 0.75f, -1, "");
  for (const char c : kCharset) FontPrint(StringConcat(ByteString(1, c), "  "), 0.75f, 1, ";");

  // Opaque, in the screen's own background colour.
  Locate(12, 1);
  SetFontColors(0xFFF00000u, 0xFF00C864u);
  FontPrint("ABCDEFghijkl Shop,ok.?etc...'{}'\xB0$=(ok)+ ", 1.0f, 0, "");

  Locate(16, 1);
  SetFontColors(0xFFC8C800u, 0xFF0000BEu);
  SetFontColors(0xFF280028u, 0xFF00C864u);
  fontScale = 0.7f;
  lineRows = 3;
  fontBgMode = 1;
  const ByteString reminder = StringConcat("Dont forget Shop", ByteString(kCharset));
  FontPrint(reminder, 1.0f, -1, ";");
  for (int i = 0; i < 4; ++i) FontPrint(reminder, 1.0f, -1, "");
}

}  // namespace

void FontDemoMain() {
  using namespace plat::v2;
  int width, height, depth;
  ScreenInfo(width, height, depth);
  if (ScreenRes(width, height - kTaskBarHeight, 32, 0, kScreenWindow) != 0) {
    std::fprintf(stderr, "fontdemo: cannot open a %dx%d window\n", width, height - kTaskBarHeight);
    EndProgram(1);
  }
  SetColor(0xFF0000E6u, 0xFF00C864u);
  SetFontColors(0xFF0000E6u, 0xFF00C864u);
  ClearScreen();
  fontImage = ImageCreate(kStripWidth, kStripHeight);
  LoadGlyphStrip(fontImage, "gfx\\gothic.bmp");

  DrawTestPage();
  Sleep();
  ShowIntro();

  ImageDestroy(fontImage);
  fontImage = nullptr;
  EndProgram(0);
}

}  // namespace fontdemo

// The blend that shows the strip itself the way FontPrint colours glyphs.
#include "fontdemo/font_engine.h"

namespace fontdemo {

ColorValue XorBlend(ColorValue src, ColorValue dst, void* /*param*/) {
  if (src == maskColor) return dst;
  return 0xFF000000u | ((src ^ fontFg) & 0x00FFFFFFu);
}

}  // namespace fontdemo

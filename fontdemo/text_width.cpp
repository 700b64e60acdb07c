// The width a text would take at scale 1: its widest line.
#include <algorithm>

#include "fontdemo/font_engine.h"

namespace fontdemo {

std::int32_t FontTextWidth(const ByteString& text) {
  std::int32_t widest = 0, line = 0;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (glyphWidth[c] > 0) {
      line += glyphWidth[c];
    } else if (c == 13) {
      widest = std::max(widest, line);
      line = 0;
    } else if (c != 10) {
      line += 12;
    }
  }
  return std::max(widest, line);
}

}  // namespace fontdemo

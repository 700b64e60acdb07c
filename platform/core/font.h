// The built-in bitmap fonts: 8x8 and 8x16, code-page-437 layout.
#pragma once

#include <cstdint>

#include "platform/core/textstate.h"

namespace plat::core {

struct Font {
  int width;   // 8
  int height;  // 8 or 16
  const std::uint8_t* glyphs;  // `height` bytes per character, top row first, bit 7 = left pixel
  const std::uint8_t* Glyph(unsigned char c) const { return glyphs + static_cast<int>(c) * height; }
};

// kFont8x8 (1) or kFont8x16 (2); null for any other number.
const Font* BuiltinFont(int number);
// The built-in font whose cells are `cellHeight` pixels high (8 or 16).
int FontForCellHeight(int cellHeight);

}  // namespace plat::core

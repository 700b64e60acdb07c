/*
 * Maps font numbers and cell heights to the two built-in bitmap fonts.
 */
#include "platform/core/font.h"

#include "platform/builtin_fonts.h"

namespace plat::core {

const Font* BuiltinFont(int number) {
  static const Font small{8, 8, kFont8x8Glyphs};
  static const Font tall{8, 16, kFont8x16Glyphs};
  if (number == kFont8x8) return &small;
  if (number == kFont8x16) return &tall;
  return nullptr;
}

// Any height below 16, even 0 or negative, picks 8x8.
int FontForCellHeight(int cellHeight) { return cellHeight >= 16 ? kFont8x16 : kFont8x8; }

}  // namespace plat::core

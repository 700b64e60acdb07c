// Text state of a drawing target: font, colours, print mode and cursor.
#pragma once

#include "platform/core/types.h"

namespace plat::core {

inline constexpr int kFont8x8 = 1;
inline constexpr int kFont8x16 = 2;

struct TextState {
  int font = kFont8x8;
  ColorValue foreground = 15;
  ColorValue background = 0;
  int printMode = 1;  // 1: glyph and background cell; 2: glyph pixels only
  int row = 1;        // cursor, from 1
  int column = 1;
};

}  // namespace plat::core

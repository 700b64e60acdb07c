// Test helper: reads back the characters printed on a text grid by matching
// each cell's foreground pixels against the built-in font.
#pragma once

#include <string>

#include "platform/core/font.h"
#include "platform/core/image.h"
#include "platform/core/draw.h"

namespace plat::core::testing {

// Row `row` (from 1) of the grid, one byte per cell; '?' for a cell that is
// no glyph in `foreground`. Blank cells read as ' '.
inline std::string ReadRow(const ImageBuffer* image, int fontNumber, int row, ColorValue foreground) {
  const Font& font = *BuiltinFont(fontNumber);
  const Surface s = SurfaceOf(image);
  std::string out;
  for (int col = 0; col < s.width / font.width; ++col) {
    const int x0 = col * font.width, y0 = (row - 1) * font.height;
    char found = '?';
    for (int pass = 0; pass < 256 && found == '?'; ++pass) {
      const int c = (pass + 32) & 255;  // blank first, so empty cells read as ' '
      const std::uint8_t* g = font.Glyph(static_cast<unsigned char>(c));
      bool same = true;
      for (int y = 0; y < font.height && same; ++y)
        for (int x = 0; x < font.width && same; ++x)
          same = ((g[y] & (0x80 >> x)) != 0) == (GetPixel(s, x0 + x, y0 + y) == foreground);
      if (same) found = static_cast<char>(c);
    }
    out += found;
  }
  return out;
}

}  // namespace plat::core::testing

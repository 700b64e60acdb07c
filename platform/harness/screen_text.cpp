/*
 * Reads characters back from a frame. For each cell it tries every printable ASCII glyph of the
 * built-in font. A glyph matches only when its set bits are exactly the cell's pixels of the given
 * colour, and pixels off the frame count as not that colour.
 */
#include "platform/harness/screen_text.h"

#include "platform/core/font.h"

namespace plat::harness {

std::string TextAt(const core::Frame& frame, int x, int y, int cells, std::uint32_t colour, int cellHeight) {
  const core::Font* font = core::BuiltinFont(core::FontForCellHeight(cellHeight));
  std::string text;
  for (int cell = 0; cell < cells; ++cell) {
    char found = '?';
    // The first matching code wins and stops the search. With no font every cell reads '?', and a
    // cell with no pixel of the colour matches the space.
    for (int c = 32; font && c < 127 && found == '?'; ++c) {
      const std::uint8_t* glyph = font->Glyph(static_cast<unsigned char>(c));
      bool same = true;
      for (int row = 0; row < font->height && same; ++row) {
        for (int col = 0; col < font->width && same; ++col) {
          const int px = x + cell * font->width + col, py = y + row;
          const bool inside = px >= 0 && py >= 0 && px < frame.width && py < frame.height;
          // Bit 7 of a glyph row is the leftmost column: col 2 tests mask 0x20.
          same = ((glyph[row] & (0x80 >> col)) != 0) == (inside && frame.At(px, py) == colour);
        }
      }
      if (same) found = static_cast<char>(c);
    }
    text += found;
  }
  return text;
}

}  // namespace plat::harness

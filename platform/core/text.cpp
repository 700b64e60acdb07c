/*
 * Draws text onto surfaces of 1 or 4 bytes per pixel. DrawGlyphs clips each font-width cell to the
 * surface and writes palette bytes, plain 32-bit values or blended ones. PrintText draws one byte
 * at a time at the state's cursor through DrawGlyphs, wrapping after the last column and scrolling
 * through NewLine and ScrollUp. LocateCursor moves that cursor within the grid.
 */
#include "platform/core/text.h"

#include <algorithm>
#include <cstring>

namespace plat::core {

namespace {

// One glyph cell whose rows top..bottom-1 and columns left..right-1 lie on
// the surface; `Put` writes one pixel of a row.
template <typename Row, typename Put>
void Cell(const Surface& s, const Font& font, const std::uint8_t* g, long long cx, int y, int top, int bottom,
          int left, int right, Put put) {
  // Each glyph row is one byte with the leftmost pixel in the top bit; cx is added to the row
  // pointer, so col counts within the cell and only columns left..right-1 are touched.
  for (int row = top; row < bottom; ++row) {
    Row* line = reinterpret_cast<Row*>(s.Row(y + row)) + cx;
    const unsigned bits = g[row];
    for (int col = left; col < right; ++col) put(line[col], (bits & (0x80u >> col)) != 0);
  }
  (void)font;
}

}  // namespace

void DrawGlyphs(const Surface& s, const Font& font, int x, int y, std::string_view text, ColorValue foreground,
                const ColorValue* background, Ink ink) {
  if (!s.Valid() || (s.bpp != 1 && s.bpp != 4)) return;
  // The whole line of text lies above or below the surface, so there is nothing to draw.
  if (y >= s.height || y + font.height <= 0) return;
  // Example: y = -3 with a font height of 8 on a 100-row surface gives top 3 and bottom 8, so the
  // first three glyph rows are skipped.
  const int top = std::max(0, -y), bottom = std::min(font.height, s.height - y);
  const bool paint = background != nullptr;
  const ColorValue bg = paint ? *background : 0;
  // long long keeps the running x position and the sums built from it from overflowing int.
  long long cx = x;
  for (unsigned char c : text) {
    // Past the right edge no later glyph can show, so the loop stops; cells wholly left of the
    // surface are skipped but still advance cx.
    if (cx >= s.width) break;
    if (cx + font.width > 0) {
      const std::uint8_t* g = font.Glyph(c);
      const int left = static_cast<int>(std::max(0LL, -cx));
      // Example: cx = 95, font width 8 and a surface 100 wide give left 0 and right 5, so only
      // columns 0..4 are drawn.
      const int right = static_cast<int>(std::min<long long>(font.width, s.width - cx));
      if (s.bpp == 1) {
        const auto fg8 = static_cast<std::uint8_t>(foreground), bg8 = static_cast<std::uint8_t>(bg);
        Cell<std::uint8_t>(s, font, g, cx, y, top, bottom, left, right, [&](std::uint8_t& p, bool on) {
          if (on)
            p = fg8;
          else if (paint)
            p = bg8;
        });
      } else if (ink == Ink::Set || ((foreground >> 24) == 255 && (!paint || (bg >> 24) == 255))) {
        // Direct stores when ink is Set, or when the foreground and, if painted, the background
        // have alpha 255; otherwise the branch below blends with BlendOver.
        Cell<std::uint32_t>(s, font, g, cx, y, top, bottom, left, right, [&](std::uint32_t& p, bool on) {
          if (on)
            p = foreground;
          else if (paint)
            p = bg;
        });
      } else {
        Cell<std::uint32_t>(s, font, g, cx, y, top, bottom, left, right, [&](std::uint32_t& p, bool on) {
          if (on)
            p = BlendOver(foreground, p);
          else if (paint)
            p = BlendOver(bg, p);
        });
      }
    }
    cx += font.width;
  }
}

bool LocateCursor(const Surface& s, TextState& state, int row, int column) {
  const Font* font = BuiltinFont(state.font);
  if (font == nullptr || !s.Valid()) return false;
  // Rows and columns count from 1; a position off the grid or an unknown font leaves the state
  // unchanged.
  if (row < 1 || column < 1 || row > GridRows(s, *font) || column > GridColumns(s, *font)) return false;
  state.row = row;
  state.column = column;
  return true;
}

namespace {

void ScrollUp(const Surface& s, const Font& font, ColorValue background, int rows) {
  // Only whole cell rows scroll: with a height of 100 and 16-pixel cells that is 96 lines, and
  // rows 96..99 are left alone.
  const int lines = rows * font.height;  // the grid's pixel rows
  // Each pixel row takes the one a cell height below it, working top down, so every source row is
  // read before it is overwritten.
  for (int y = 0; y + font.height < lines; ++y)
    std::memmove(s.Row(y), s.Row(y + font.height), static_cast<size_t>(s.width) * static_cast<size_t>(s.bpp));
  // The freed last cell row is painted in the background colour.
  DrawBox(s, 0, lines - font.height, s.width - 1, lines - 1, background, true);
}

void NewLine(const Surface& s, const Font& font, TextState& st) {
  // At least one row, so a surface shorter than a cell still has a row 1.
  const int rows = std::max(1, GridRows(s, font));
  st.column = 1;
  // On the last row the surface scrolls instead of the cursor moving down.
  if (st.row >= rows) {
    ScrollUp(s, font, st.background, rows);
    st.row = rows;
  } else {
    ++st.row;
  }
}

}  // namespace

void PrintText(const Surface& s, TextState& st, std::string_view text, PrintEnd end, bool paintBackground, Ink ink) {
  const Font* font = BuiltinFont(st.font);
  if (font == nullptr || !s.Valid()) return;
  const int columns = std::max(1, GridColumns(s, *font));
  auto put = [&](unsigned char c) {
    // The wrap happens before a byte is drawn, so after filling the last column the cursor sits at
    // columns + 1 until the next byte.
    if (st.column > columns) NewLine(s, *font, st);
    const char ch = static_cast<char>(c);
    DrawGlyphs(s, *font, (st.column - 1) * font->width, (st.row - 1) * font->height, std::string_view(&ch, 1),
               st.foreground, paintBackground ? &st.background : nullptr, ink);
    ++st.column;
  };
  for (unsigned char c : text) put(c);
  switch (end) {
    case PrintEnd::Line:
      NewLine(s, *font, st);
      break;
    case PrintEnd::Stay:
      break;
    case PrintEnd::Zone: {
      // Example: column 5 gives ((4 / 14) + 1) * 14 + 1 = 15; column 15 gives 29, so a cursor
      // already at a zone start still moves on to the next zone.
      const int next = ((st.column - 1) / kZoneWidth + 1) * kZoneWidth + 1;
      // When the next zone starts past the last column, a new line is taken instead of padding.
      if (next > columns) {
        NewLine(s, *font, st);
      } else {
        while (st.column < next) put(' ');
      }
      break;
    }
  }
}

}  // namespace plat::core

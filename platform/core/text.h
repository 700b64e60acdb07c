// The text engine: glyphs at a pixel, and printing at a text cursor on a
// grid of cells (columns and rows from 1, width/8 by height/cellHeight).
#pragma once

#include <string_view>

#include "platform/core/draw.h"
#include "platform/core/font.h"
#include "platform/core/image.h"
#include "platform/core/textstate.h"

namespace plat::core {

// What follows a printed item: a line end, nothing (the cursor stays after
// it), or blanks up to the next print zone (columns 1, 15, 29, ...).
enum class PrintEnd { Line, Stay, Zone };

inline constexpr int kZoneWidth = 14;

// Glyphs of `text` with the top-left corner at (x, y), 8 pixels per byte.
// With `background` the whole cell is painted, else only glyph pixels.
void DrawGlyphs(const Surface& s, const Font& font, int x, int y, std::string_view text, ColorValue foreground,
                const ColorValue* background, Ink ink = Ink::Set);

inline int GridColumns(const Surface& s, const Font& font) { return s.width / font.width; }
inline int GridRows(const Surface& s, const Font& font) { return s.height / font.height; }

// Cursor to (row, column) when it lies on the grid; false (cursor kept) otherwise.
bool LocateCursor(const Surface& s, TextState& state, int row, int column);

// Prints at the cursor in the state's colours and font. A byte past the last
// column goes on at column 1 of the next row; a line end on the last row
// scrolls the surface up by one row of cells and paints the freed row in the
// background colour. `paintBackground` paints each cell (print mode 1).
void PrintText(const Surface& s, TextState& state, std::string_view text, PrintEnd end, bool paintBackground,
               Ink ink = Ink::Set);

}  // namespace plat::core

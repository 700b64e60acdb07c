// The glyph sheets both adventure programs build from tile pictures at
// start-up, and the text helpers that draw with them. Glyphs are found by
// scanning a sheet's character order to its end, so the last matching place
// wins; a byte the order lacks is drawn with whatever cell any helper found
// last (glyphX, glyphY are shared by all of them).
#pragma once

#include <array>

#include "platform/core/types.h"
#include "platform/v2/graphics.h"

namespace adventure {

using plat::ByteString;
using plat::v2::ImageBuffer;

// Character orders, glyph j (from 1) in cell j - 1 of its sheet.
extern ByteString bigCharset;    // 91 characters, 16 x 16 cells, 16 a row
extern ByteString smallCharset;  // 69 characters, 8 x 16 cells, 16 a row
extern ByteString hugeCharset;   // "0123456789$,* ", 32 x 32 cells, 8 a row

extern ImageBuffer* bigGlyphSheet;        // 256 x 96
extern ImageBuffer* highlightGlyphSheet;  // the big sheet, colour 31 turned to 12
extern ImageBuffer* smallGlyphSheet;      // 128 x 96
extern ImageBuffer* hugeGlyphSheet;       // 256 x 64
extern std::array<ImageBuffer*, 10> digitImages;  // 16 x 32: "1" .. "9", then "0"

// Top-left corner in its sheet of the glyph cell last found by any helper.
extern int glyphX;
extern int glyphY;

inline constexpr int kGlyphInk = 31;       // white: the colour the highlight sheet turns
inline constexpr int kHighlightInk = 12;   // light red

// The character orders as they stand.
ByteString BigCharsetOrder();
ByteString SmallCharsetOrder();
ByteString HugeCharsetOrder();

// Start-up of both programs, on a cleared 8-bit screen: sets the orders and
// menuCursor = 1, draws the glyph pictures on the work page and captures the
// sheets (earlier sheets are freed).
void BuildGlyphSheets();

// Glyph i of the text at pixel (16 * (col + i - 1), 16 * row), transparent.
void DrawBigText(int row, int col, const ByteString& text);
void DrawBigTextHighlight(int row, int col, const ByteString& text);
// At (8 * (col + i - 1), 16 * row); lower-case letters as capitals; mode 0
// transparent, 1 opaque (the whole cell), any other mode draws nothing.
void DrawSmallText(int row, int col, const ByteString& text, int mode);
// At (24 * (col + i - 1), 24 * row), opaque: the 32-pixel glyphs overlap.
void DrawHugeText(int row, int col, const ByteString& text);
// Each digit byte of the text from digitImages at (x + (i - 1) * 16, y),
// transparent; other bytes leave their place empty.
void DrawDigits(int x, int y, const ByteString& text);

// The big text drawn opaque, from the plain or the highlight sheet (the menu).
void DrawBigTextOpaque(int row, int col, const ByteString& text, bool highlight);

}  // namespace adventure

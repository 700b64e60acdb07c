/*
 * Builds the glyph sheets from tile pictures and draws text with them. BuildGlyphSheets sets the
 * three character orders. For each sheet it draws a set of pictures on the work page from (0,0),
 * captures that region as an image, and clears the screen before the next set. Each text helper
 * maps every byte to a sheet cell through FindGlyph, which writes the shared glyphX and glyphY,
 * then copies that cell from its sheet. The position is shared, so a byte missing from one order
 * reuses the cell that any helper found last, even on another sheet. DrawDigits instead uses one
 * captured image per digit.
 */
#include "adventure/common/glyphs.h"

#include "adventure/common/menu.h"
#include "adventure/common/pix_tile.h"
#include "platform/v2.h"

namespace adventure {

namespace v2 = plat::v2;

ByteString bigCharset;
ByteString smallCharset;
ByteString hugeCharset;
ImageBuffer* bigGlyphSheet = nullptr;
ImageBuffer* highlightGlyphSheet = nullptr;
ImageBuffer* smallGlyphSheet = nullptr;
ImageBuffer* hugeGlyphSheet = nullptr;
std::array<ImageBuffer*, 10> digitImages{};
int glyphX = 0;
int glyphY = 0;

ByteString BigCharsetOrder() {
  return ":!|$+%~'  * ,-./"
         "0123456789@#^  ?"
         " ABCDEFGHIJKLMNO"
         "PQRSTUVWXYZ&()[]"
         " abcdefghijklmno"
         "pqrstuvwxyz";
}

ByteString SmallCharsetOrder() {
  return "ABCDEFGHIJKLMNO!"
         "PQRSTUVWXYZ@#$%^"
         "0123456789&*()_+"
         "~`-={}[]|\\:;',.?"
         ",<>/ ";
}

ByteString HugeCharsetOrder() { return "0123456789$,* "; }

namespace {

struct SheetLayout {
  int cellWidth;
  int cellHeight;
  int perRow;
};

constexpr SheetLayout kBig{16, 16, 16};
constexpr SheetLayout kSmall{8, 16, 16};
constexpr SheetLayout kHuge{32, 32, 8};

// Folds only a..z, by subtracting 32: 'q' (113) becomes 'Q' (81). Every other byte passes through
// unchanged.
unsigned char Upper(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c; }

// Step 1 of every helper: the last place of the order that matches moves the
// shared glyph position; no match leaves it where it was.
void FindGlyph(const ByteString& order, const SheetLayout& layout, unsigned char byte, bool foldCase) {
  // The scan never stops early, so for a byte with several places the last one wins. The blank
  // appears at big cells 8, 9, 11, 29, 30, 32 and 64, and ends on 64.
  for (std::size_t j = 0; j < order.size(); ++j) {
    const unsigned char c = static_cast<unsigned char>(order[j]);
    if (c == byte || (foldCase && c == Upper(byte))) {
      const int cell = static_cast<int>(j);
      // Cell to pixel: big cell 65 ('a') is column 1, row 4 of 16 a row, giving glyphX 16 and
      // glyphY 64.
      glyphX = (cell % layout.perRow) * layout.cellWidth;
      glyphY = (cell / layout.perRow) * layout.cellHeight;
    }
  }
}

void DrawGlyphs(const ImageBuffer* sheet, const ByteString& order, const SheetLayout& layout, int x0, int y0,
                int stepX, const ByteString& text, v2::PutMode mode, bool foldCase) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    FindGlyph(order, layout, static_cast<unsigned char>(text[i]), foldCase);
    // With no sheet the shared position still moves, so a later helper sees it; only the copy is
    // skipped.
    if (!sheet) continue;
    // Glyph i goes i * stepX pixels right of the start. The source corners are inclusive, hence
    // the - 1 on the far corner.
    v2::PutImage(x0 + static_cast<int>(i) * stepX, y0, sheet, mode, glyphX, glyphY, glyphX + layout.cellWidth - 1,
                 glyphY + layout.cellHeight - 1);
  }
}

// The old image is freed before the new one is stored, so running BuildGlyphSheets again replaces
// each sheet instead of adding to it.
void Replace(ImageBuffer*& image, ImageBuffer* fresh) {
  v2::ImageDestroy(image);
  image = fresh;
}

// Draws pictures prefix1.pix to prefixN.pix in a row, the i-th (from 0) at x = i * stepX on line
// y, each size pixels square.
void DrawRow(const char* prefix, int count, int size, int y, int stepX) {
  for (int i = 0; i < count; ++i)
    DrawTile(ByteString(prefix) + std::to_string(i + 1) + ".pix", i * stepX, y, size);
}

}  // namespace

void BuildGlyphSheets() {
  bigCharset = BigCharsetOrder();
  smallCharset = SmallCharsetOrder();
  hugeCharset = HugeCharsetOrder();
  // Resetting here makes a menu built after start-up open on entry 1.
  menuCursor = 1;

  // Big sheet: three rows of eight pictures of 2 x 2 glyphs.
  DrawRow("texta", 8, 32, 0, 32);
  DrawRow("textb", 8, 32, 32, 32);
  DrawRow("textc", 8, 32, 64, 32);
  // Eight 32-pixel pictures by three rows cover 256 x 96, captured inclusive as (0,0)-(255,95): 16
  // cells a row in 6 rows.
  Replace(bigGlyphSheet, v2::GetImage(0, 0, 255, 95));
  // The big sheet is still on screen, so each ink pixel is recoloured in place before the second
  // capture. The highlight sheet therefore differs from the big sheet only in those pixels.
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 256; ++x)
      if (v2::ReadPixel(x, y) == static_cast<plat::ColorValue>(kGlyphInk)) v2::DrawPixel(x, y, kHighlightInk);
  Replace(highlightGlyphSheet, v2::GetImage(0, 0, 255, 95));
  // Every set is drawn from (0,0), so clearing keeps one sheet's pixels out of the next capture.
  v2::ClearScreen();

  // Small sheet: pictures of 4 x 2 cells.
  DrawRow("stexta", 4, 32, 0, 32);
  DrawRow("stextb", 4, 32, 32, 32);
  DrawTile("stextc1.pix", 0, 64, 32);
  // Four 32-pixel pictures across give the 128-pixel width: 16 cells of 8 pixels a row.
  Replace(smallGlyphSheet, v2::GetImage(0, 0, 127, 95));
  v2::ClearScreen();

  // Digits, two to a picture.
  const char* const digitPictures[5] = {"n12.pix", "n34.pix", "n56.pix", "n78.pix", "n90.pix"};
  for (int i = 0; i < 5; ++i) DrawTile(digitPictures[i], i * 32, 0, 32);
  // Each picture holds two 16 x 32 digits side by side, so image k is cut from x = 16k. With
  // pictures ordered 12, 34, ..., 90, image 0 is '1' and image 9 is '0'.
  for (int k = 0; k < 10; ++k) Replace(digitImages[k], v2::GetImage(16 * k, 0, 16 * k + 15, 31));
  v2::ClearScreen();

  // Huge sheet: four pictures of 2 x 2 glyphs at size 64.
  DrawRow("ec", 4, 64, 0, 64);
  // Four 64-pixel pictures make 256 x 64, which is 8 cells of 32 pixels a row in two rows.
  Replace(hugeGlyphSheet, v2::GetImage(0, 0, 255, 63));
  v2::ClearScreen();
}

void DrawBigText(int row, int col, const ByteString& text) {
  // Row and column count 16-pixel text cells, so row 2, column 3 starts at pixel (48, 32).
  DrawGlyphs(bigGlyphSheet, bigCharset, kBig, 16 * col, 16 * row, 16, text, v2::PutModeTrans, false);
}

void DrawBigTextHighlight(int row, int col, const ByteString& text) {
  DrawGlyphs(highlightGlyphSheet, bigCharset, kBig, 16 * col, 16 * row, 16, text, v2::PutModeTrans, false);
}

void DrawBigTextOpaque(int row, int col, const ByteString& text, bool highlight) {
  // Pset copies the whole cell, value 0 included, so the glyph's background covers whatever was
  // there.
  DrawGlyphs(highlight ? highlightGlyphSheet : bigGlyphSheet, bigCharset, kBig, 16 * col, 16 * row, 16, text,
             v2::PutModePset, false);
}

void DrawSmallText(int row, int col, const ByteString& text, int mode) {
  // Any mode other than 0 or 1 returns before FindGlyph, so it neither draws nor moves the shared
  // position.
  if (mode != 0 && mode != 1) return;
  DrawGlyphs(smallGlyphSheet, smallCharset, kSmall, 8 * col, 16 * row, 8, text,
             mode == 0 ? v2::PutModeTrans : v2::PutModePset, true);
}

void DrawHugeText(int row, int col, const ByteString& text) {
  // Places step 24 pixels while cells are 32 wide, so each glyph covers the previous one's last 8
  // columns. Because drawing is opaque, the later glyph wins there.
  DrawGlyphs(hugeGlyphSheet, hugeCharset, kHuge, 24 * col, 24 * row, 24, text, v2::PutModePset, false);
}

void DrawDigits(int x, int y, const ByteString& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') continue;
    // Images are stored '1' to '9' then '0', so '1' maps to index 0 and '0' to 9. A skipped byte
    // still uses up its place, which leaves a 16-pixel gap.
    const int index = c == '0' ? 9 : c - '1';
    if (digitImages[index]) v2::PutImage(x + static_cast<int>(i) * 16, y, digitImages[index], v2::PutModeTrans);
  }
}

}  // namespace adventure

// Finding the glyphs in the strip: each one runs from its first column to
// the first column of the next, across at least one empty column.
#include "fontdemo/font_engine.h"

namespace fontdemo {

namespace {

bool ColumnEmpty(int column) {
  for (int row = 0; row < kStripHeight; ++row)
    if (StripPixel(column, row) != maskColor) return false;
  return true;
}

}  // namespace

void GlyphScan(int code) {
  glyphStart[code] = scanColumn;
  bool inGap = false;
  for (int step = 0; step < kScanLimit; ++step) {
    ++scanColumn;
    const bool empty = ColumnEmpty(scanColumn);
    if (!inGap && empty) inGap = true;
    if (inGap && !empty) break;
  }
  glyphWidth[code] = scanColumn - 1 - glyphStart[code];
}

void LoadGlyphStrip(ImageBuffer* img, const ByteString& file) {
  // A null picture would make the platform load into the screen.
  if (img != nullptr) plat::v2::LoadBitmap(file, img);
  for (int n = 0; n < kGlyphCount; ++n) GlyphScan(GlyphAt(n));
  SetFontColors(0xFFFFFFFFu, 0xFF000000u);
  fontBgMode = 1;
  fontScale = 0.58f;
  lineRows = 1;
}

}  // namespace fontdemo

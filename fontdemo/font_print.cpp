// Drawing text at the text cursor: each glyph sampled at the scale, glyph
// pixels XORed with the foreground, the background painted or kept.
#include <cmath>

#include "fontdemo/font_engine.h"

namespace fontdemo {

namespace {

// Nearest integer, halves to even (the default rounding mode).
int Round(double v) { return static_cast<int>(std::nearbyint(v)); }
int Floor(double v) { return static_cast<int>(std::floor(v)); }

// The pen: the left edge and the top of the glyph cells of the current line.
struct Pen {
  int x;
  int y0;
};

void BreakLine(Pen& pen, double s) {
  pen.x = 0;
  pen.y0 = lineRows == 0 ? pen.y0 + Floor(32 * s + 0.01) : pen.y0 + 8 * lineRows;
}

void DrawGlyph(const Pen& pen, unsigned char c, float s, bool opaque) {
  const int lastColumn = Floor(glyphWidth[c] * static_cast<double>(s) - 0.01);
  const int lastRow = Floor(static_cast<double>(s) * 32 - 0.99);
  for (int j = 0; j <= lastColumn; ++j) {
    // Sample positions are singles, as the strip was laid out for them.
    const float column = static_cast<float>(glyphStart[c]) + static_cast<float>(j) / s;
    for (int k = 0; k <= lastRow; ++k) {
      const float row = static_cast<float>(k) / s;
      const ColorValue p = StripPixel(column, row);
      if (p != maskColor)
        plat::v2::DrawPixel(pen.x + j, pen.y0 + k, fontFg ^ p);
      else if (opaque)
        plat::v2::DrawPixel(pen.x + j, pen.y0 + k, fontBg);
    }
  }
}

}  // namespace

void FontPrint(const ByteString& text, float scale, std::int32_t bgMode, const ByteString& terminator) {
  const float s = fontScale > 0.001f ? fontScale : scale;
  const double sd = s;
  const bool opaque = (bgMode >= 0 ? bgMode : fontBgMode) == 0;
  Pen pen{(plat::v2::CursorColumn() - 1) * 8, Round(plat::v2::CursorRow() * 8 - 32 * sd)};
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (glyphWidth[c] > 0) {
      DrawGlyph(pen, c, s, opaque);
      pen.x = Round(pen.x + glyphWidth[c] * sd - 0.01);
    } else if (c != 10) {
      if (opaque)
        plat::v2::DrawLine(pen.x, pen.y0, pen.x + 12 * sd, pen.y0 + Floor(32 * sd - 0.01), fontBg,
                           plat::v2::LineKind::FilledBox);
      pen.x = Round(pen.x + 12 * sd);
    }
    if (c == 13) {
      BreakLine(pen, sd);
      plat::v2::Locate(pen.y0 / 8, pen.x / 8 + 1);
    }
  }
  if (terminator != ";") BreakLine(pen, sd);
  plat::v2::Locate(Round(pen.y0 + 32 * sd) / 8, pen.x / 8 + 1);
}

}  // namespace fontdemo

/*
 * Draws panels in one of four coordinate styles. Styles 0 to 2 turn their arguments into pixels
 * and pass a shadow rectangle and a panel rectangle to Framed. Framed paints the shadow, the
 * filled panel and the outline in that order, each over the last. Style 3 fills the area and
 * stacks ten nested outlines as a bevel.
 */
#include "adventure/common/panel.h"

#include "platform/v2.h"

namespace adventure {

namespace {

using plat::core::LineKind;

void Box(int x1, int y1, int x2, int y2, int colour, LineKind kind) {
  plat::v2::DrawLine(x1, y1, x2, y2, static_cast<plat::ColorValue>(colour), kind);
}

// Shadow, filled panel, outline.
void Framed(int sx1, int sy1, int sx2, int sy2, int px1, int py1, int px2, int py2, int fill, int outline,
            int shadow) {
  Box(sx1, sy1, sx2, sy2, shadow, LineKind::FilledBox);
  Box(px1, py1, px2, py2, fill, LineKind::FilledBox);
  Box(px1, py1, px2, py2, outline, LineKind::Box);
}

// Outline colours from the outer edge inward; each one sits one pixel further in on every side.
constexpr int kBevelColours[10] = {8, 8, 7, 7, 15, 15, 7, 7, 8, 8};

}  // namespace

void DrawPanel(int style, int a, int b, int c, int d, int fill, int outline, int shadow) {
  switch (style) {
    case 0:
      // The panel is the shadow box moved 8 pixels up and left, so the shadow shows along its
      // right and bottom.
      Framed(a, b, c, d, a - 8, b - 8, c - 8, d - 8, fill, outline, shadow);
      break;
    case 1: {
      // Text cells count from 1: row 3, column 3 gives x1 16 and y1 32, so the panel starts at
      // (12, 28).
      const int x1 = (b - 1) * 8, y1 = (a - 1) * 16, x2 = (d - 1) * 8, y2 = (c - 1) * 16;
      Framed(x1, y1, x2, y2 + 4, x1 - 4, y1 - 4, x2 - 4, y2, fill, outline, shadow);
      break;
    }
    case 2: {
      const int x1 = b * 16, y1 = a * 16, x2 = d * 16, y2 = c * 16;
      // Rows 1..2, columns 1..3 give a panel (12,12)-(50,34) over a shadow reaching (52,36).
      Framed(x1, y1, x2 + 4, y2 + 4, x1 - 4, y1 - 4, x2 + 2, y2 + 2, fill, outline, shadow);
      break;
    }
    case 3: {
      const int x1 = b * 16, y1 = a * 16, x2 = d * 16, y2 = c * 16;
      // Fill and bevel run from 12 pixels above and left of the first cell to 6 short of the far
      // corner. Rows 2..6, columns 21..24 give (324,20)-(378,90).
      Box(x1 - 12, y1 - 12, x2 - 6, y2 - 6, fill, LineKind::FilledBox);
      for (int k = 0; k < 10; ++k) Box(x1 - 12 + k, y1 - 12 + k, x2 - 6 - k, y2 - 6 - k, kBevelColours[k], LineKind::Box);
      break;
    }
    default:
      break;
  }
}

}  // namespace adventure

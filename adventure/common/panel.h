// Framed panels: a shadow, a filled panel and its outline, or a bevelled
// panel, on one of three coordinate grids.
#pragma once

namespace adventure {

// Style 0: a, b, c, d are pixels x1, y1, x2, y2 of the shadow box.
// Style 1: row1, col1, row2, col2 of 8 x 16 text cells counted from 1.
// Styles 2 and 3: row1, col1, row2, col2 of 16-pixel cells counted from 0;
// style 3 draws a grey bevel and ignores the outline and shadow colours.
// Any other style draws nothing.
void DrawPanel(int style, int a, int b, int c, int d, int fill, int outline, int shadow);

}  // namespace adventure

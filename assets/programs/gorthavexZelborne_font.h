// A stroke font for the menu pictures: capitals, digits and a little
// punctuation, each glyph a few polylines on a 4x6 grid, drawn as thick
// round strokes with a dark rim.
#pragma once

#include <string>

#include "kit/paint.h"
#include "kit/picture.h"

namespace assets::gorthavexZelborne {

struct TextStyle {
  double unit = 2;        // pixels per grid step: a capital is 6 units high
  double weight = 1.6;    // stroke width in pixels
  double rim = 1.2;       // the dark rim's width on each side
  Rgba rimColour = Rgb(0, 0, 0);
  double spacing = 1.4;   // units between glyphs
};

// Width in pixels of the text in the style.
double TextWidth(const std::string& text, const TextStyle& style);
// Draws text with the top-left of its first capital at (x, y); the fill is
// evaluated per pixel, so gradients follow the letters.
void DrawText(Picture& pic, const std::string& text, double x, double y, const TextStyle& style, const Paint& fill);
// The same, centred on x.
void DrawTextCentred(Picture& pic, const std::string& text, double cx, double y, const TextStyle& style,
                     const Paint& fill);

}  // namespace assets::gorthavexZelborne

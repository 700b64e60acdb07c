// A broad-nib pen for letters: a flat nib held at a fixed angle is dragged
// along each stroke, so strokes across the nib are broad and strokes along it
// are hairlines, as in written blackletter.
#pragma once

#include <vector>

#include "kit/draw.h"

namespace assets::fontdemo {

struct Nib {
  double width = 3.0;      // edge to edge of the flat nib, in pixels
  double angleDeg = 40;    // the nib's edge against the horizontal, rising to the right
  double hairline = 0.9;   // the thinnest line the pen leaves
};

// The pen's path through its points; a single point leaves the nib's mark.
using PenStroke = std::vector<Point>;

// What one glyph is written with: strokes of the broad nib, and hairlines
// drawn with the nib's corner alone.
struct Writing {
  std::vector<PenStroke> strokes;
  std::vector<PenStroke> hairlines;
};

// The ink on a grid of width x height pixels: true where at least
// `threshold` of a pixel is covered (sampled 4 x 4 per pixel).
std::vector<std::vector<bool>> Ink(const Writing& writing, const Nib& nib, int width, int height,
                                   double threshold = 0.45);

}  // namespace assets::fontdemo

// A small stroke alphabet for the title screen: each letter is a few
// polylines on a 4 x 6 grid.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/draw.h"
#include "quizrace_assets.h"

namespace assets::quizrace {
namespace {

using Glyph = std::vector<std::vector<Point>>;

constexpr double kGridWidth = 4, kGridHeight = 6, kAdvance = 5.5;

// The map is built on the first call and shared by every later call. O and Q reuse kRing, and P
// and R reuse kBowl. The tail of Q reaches y 6.2, just below the grid. Only the capitals listed
// here can be drawn.
const std::map<char, Glyph>& Alphabet() {
  static const std::vector<Point> kRing = {{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}};
  static const std::vector<Point> kBowl = {{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}};
  static const std::map<char, Glyph> glyphs = {
      {'A', {{{0, 6}, {0, 2}, {2, 0}, {4, 2}, {4, 6}}, {{0, 3.5}, {4, 3.5}}}},
      {'C', {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}}}},
      {'E', {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}}},
      {'H', {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}}},
      {'I', {{{2, 0}, {2, 6}}, {{1, 0}, {3, 0}}, {{1, 6}, {3, 6}}}},
      {'K', {{{0, 0}, {0, 6}}, {{4, 0}, {0, 3.5}}, {{1.4, 2.6}, {4, 6}}}},
      {'N', {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}}},
      {'O', {kRing}},
      {'P', {kBowl}},
      {'Q', {kRing, {{2.4, 4.4}, {4, 6.2}}}},
      {'R', {kBowl, {{2, 3}, {4, 6}}}},
      {'S', {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},
      {'T', {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}}},
      {'U', {{{0, 0}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 0}}}},
      {'W', {{{0, 0}, {1, 6}, {2, 3}, {3, 6}, {4, 0}}}},
      {'Y', {{{0, 0}, {2, 3}, {4, 0}}, {{2, 3}, {2, 6}}}},
      {'Z', {{{0, 0}, {4, 0}, {0, 6}, {4, 6}}}},
  };
  return glyphs;
}

// Each polyline is scaled by unit, shifted to the pen position and stroked. A space draws nothing
// but still advances the pen. Any other character missing from the alphabet, lower case included,
// throws invalid_argument.
void Strokes(Picture& pic, std::string_view text, double x, double y, double unit, double width, Rgba colour) {
  for (char c : text) {
    if (c != ' ') {
      auto it = Alphabet().find(c);
      if (it == Alphabet().end()) throw std::invalid_argument(std::string("no stroke letter for ") + c);
      for (const auto& line : it->second) {
        std::vector<Point> points;
        for (Point p : line) points.push_back({x + p.x * unit, y + p.y * unit});
        Stroke(pic, points, colour, width);
      }
    }
    x += kAdvance * unit;
  }
}

}  // namespace

// Every character but the last counts a full advance; the last counts only the 4-unit glyph width,
// so there is no trailing gap. For "QUIZ" at height 60, unit is 10 and the width is (3 x 5.5 + 4)
// x 10 = 205.
double LettersWidth(std::string_view text, double height) {
  const double unit = height / kGridHeight;
  return text.empty() ? 0 : ((static_cast<double>(text.size()) - 1) * kAdvance + kGridWidth) * unit;
}

void Letters(Picture& pic, std::string_view text, double x, double y, double height, double width,
             Rgba colour, double outline, Rgba outlineColour) {
  const double unit = height / kGridHeight;
  // The outline pass runs first, with strokes wider by twice the outline. The coloured pass on top
  // then leaves `outline` pixels of outlineColour showing on each side. Swapping the two calls
  // would bury the letters.
  if (outline > 0) Strokes(pic, text, x, y, unit, width + 2 * outline, outlineColour);
  Strokes(pic, text, x, y, unit, width, colour);
}

}  // namespace assets::quizrace

/*
 * Turns strings into stroked vector text. Layout parses each character's glyph and places it left
 * to right in grid units. TextWidth and DrawText both run that same walk, so measured and drawn
 * text agree. Characters with no glyph, such as space or lower case, only move the pen, and specs
 * are parsed again on every pass.
 */
#include "gorthavexZelborne_font.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

#include "kit/draw.h"

namespace assets::gorthavexZelborne {

namespace {

// Polylines separated by '|', points "x,y" separated by blanks; a polyline
// of one point is a dot.
const std::map<char, const char*>& Glyphs() {
  static const std::map<char, const char*> glyphs{
      {'A', "0,6 0,2 2,0 4,2 4,6|0,3.6 4,3.6"},
      {'B', "0,6 0,0 3,0 4,1 4,2 3,3 0,3|3,3 4,4 4,5 3,6 0,6"},
      {'C', "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5"},
      {'D', "0,0 0,6 2.5,6 4,4.5 4,1.5 2.5,0 0,0"},
      {'E', "4,0 0,0 0,6 4,6|0,3 3,3"},
      {'F', "4,0 0,0 0,6|0,3 3,3"},
      {'G', "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3.5 2.5,3.5"},
      {'H', "0,0 0,6|4,0 4,6|0,3 4,3"},
      {'I', "1,0 3,0|2,0 2,6|1,6 3,6"},
      {'J', "1,0 4,0|3,0 3,5 2,6 1,6 0,5"},
      {'K', "0,0 0,6|4,0 0,3.6|1.4,2.6 4,6"},
      {'L', "0,0 0,6 4,6"},
      {'M', "0,6 0,0 2,3 4,0 4,6"},
      {'N', "0,6 0,0 4,6 4,0"},
      {'O', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0"},
      {'P', "0,6 0,0 3,0 4,1 4,2 3,3 0,3"},
      {'Q', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|2.6,4.6 4,6.2"},
      {'R', "0,6 0,0 3,0 4,1 4,2 3,3 0,3|2,3 4,6"},
      {'S', "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5"},
      {'T', "0,0 4,0|2,0 2,6"},
      {'U', "0,0 0,5 1,6 3,6 4,5 4,0"},
      {'V', "0,0 2,6 4,0"},
      {'W', "0,0 1,6 2,3 3,6 4,0"},
      {'X', "0,0 4,6|4,0 0,6"},
      {'Y', "0,0 2,3 4,0|2,3 2,6"},
      {'Z', "0,0 4,0 0,6 4,6"},
      {'0', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0"},
      {'1', "1,1 2,0 2,6|1,6 3,6"},
      {'2', "0,1 1,0 3,0 4,1 4,2 0,6 4,6"},
      {'3', "0,1 1,0 3,0 4,1 4,2 3,3 1.6,3|3,3 4,4 4,5 3,6 1,6 0,5"},
      {'4', "3,6 3,0 0,4 4,4"},
      {'5', "4,0 0,0 0,3 3,3 4,4 4,5 3,6 0,6"},
      {'6', "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,4 3,3 0,3"},
      {'7', "0,0 4,0 1.5,6"},
      {'8', "1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3 1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3"},
      {'9', "4,3 1,3 0,2 0,1 1,0 3,0 4,1 4,5 3,6 1,6 0,5"},
      {'.', "1,6"},
      {',', "1,5.6 0.4,7"},
      {'-', "0.5,3 3.5,3"},
      {'!', "1,0 1,4|1,6"},
      {':', "1,1.6|1,5"},
      {'/', "0,6 3,0"},
      {'\'', "1,0 1,1.6"},
  };
  return glyphs;
}

using Polyline = std::vector<Point>;

// Each bar becomes a newline so every polyline is read as one line, then blank-separated "x,y"
// tokens become points; "2.5,6" gives (2.5, 6).
std::vector<Polyline> Parse(const char* spec) {
  std::vector<Polyline> lines(1);
  std::string s(spec);
  for (char& c : s)
    if (c == '|') c = '\n';
  std::istringstream all(s);
  std::string line;
  lines.clear();
  while (std::getline(all, line)) {
    Polyline pl;
    std::istringstream points(line);
    std::string p;
    while (points >> p) {
      const size_t comma = p.find(',');
      pl.push_back({std::atof(p.substr(0, comma).c_str()), std::atof(p.substr(comma + 1).c_str())});
    }
    lines.push_back(pl);
  }
  return lines;
}

struct Extent {
  double minX, maxX;
};
// Only the horizontal span is needed, because glyphs advance sideways and share a common top.
Extent GlyphExtent(const std::vector<Polyline>& glyph) {
  Extent e{1e9, -1e9};
  for (const auto& pl : glyph)
    for (Point p : pl) e.minX = std::min(e.minX, p.x), e.maxX = std::max(e.maxX, p.x);
  return e;
}

constexpr double kSpaceUnits = 3;

// The offset passed to visit puts a glyph's leftmost point on the pen, so glyphs pack by their
// ink, not by a fixed cell. 'I' (x 1 to 3) at pen 0 gets offset -1, and the pen then moves to 2 +
// spacing.
template <typename Visit>
void Layout(const std::string& text, const TextStyle& style, Visit visit) {
  double pen = 0;
  for (char c : text) {
    auto it = Glyphs().find(c);
    if (it == Glyphs().end()) {
      pen += kSpaceUnits + style.spacing;
      continue;
    }
    const auto glyph = Parse(it->second);
    const Extent e = GlyphExtent(glyph);
    visit(glyph, pen - e.minX);
    pen += (e.maxX - e.minX) + style.spacing;
  }
}

}  // namespace

// Stops at the right edge of the last drawn glyph, so trailing spacing and trailing unknown
// characters add nothing, and text with no glyphs measures 0. In the default style "IT" spans 0 to
// 7.4 units, which is 14.8 pixels. Stroke weight and rim reach past this width.
double TextWidth(const std::string& text, const TextStyle& style) {
  double pen = 0, last = 0;
  Layout(text, style, [&](const std::vector<Polyline>& g, double at) {
    const Extent e = GlyphExtent(g);
    last = at + e.maxX;
    pen = last;
  });
  return pen * style.unit;
}

void DrawText(Picture& pic, const std::string& text, double x, double y, const TextStyle& style, const Paint& fill) {
  auto strokes = [&](const Paint& paint, double width) {
    Layout(text, style, [&](const std::vector<Polyline>& glyph, double at) {
      for (const auto& pl : glyph) {
        std::vector<Point> pts;
        for (Point p : pl) pts.push_back({x + (at + p.x) * style.unit, y + p.y * style.unit});
        // A one-point polyline is drawn as a disc a little wider than the stroke, so dots read as
        // heavy as lines.
        if (pts.size() == 1) {
          Disc(pic, pts[0].x, pts[0].y, width / 2 + 0.15, paint);
        } else {
          Stroke(pic, pts, paint, width);
        }
      }
    });
  };
  // The rim pass is wider by rim on each side and goes first, so the fill drawn over it leaves
  // only a dark border.
  if (style.rim > 0) strokes(Paint(style.rimColour), style.weight + 2 * style.rim);
  strokes(fill, style.weight);
}

void DrawTextCentred(Picture& pic, const std::string& text, double cx, double y, const TextStyle& style,
                     const Paint& fill) {
  DrawText(pic, text, cx - TextWidth(text, style) / 2, y, style, fill);
}

}  // namespace assets::gorthavexZelborne

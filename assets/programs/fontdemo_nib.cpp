/*
 * Turns a glyph's Writing into a grid of inked pixels. Each pair of neighbouring points in a
 * stroke becomes a Sweep, the parallelogram the nib's edge covers between them; hairlines get a
 * zero-width nib, so their sweeps are flat segments. Ink tests 4 x 4 sample points per pixel
 * against the sweeps and sets the pixel when enough samples lie within half the hairline width of
 * one.
 */
#include "fontdemo_nib.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace assets::fontdemo {

namespace {

// Twice the signed area of triangle o, a, b; its sign says which side of the line o to a point b
// lies on.
double Cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

double SegmentDistance(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  // t is p's projection onto the segment, clamped to its ends; a zero-length segment falls back to
  // the distance from a.
  const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The area the nib sweeps from a to b: a parallelogram (flat when the
// stroke runs along the nib).
struct Sweep {
  std::array<Point, 4> corner;
  double minX, minY, maxX, maxY;

  Sweep(Point a, Point b, Point half) {
    // The corners run round the boundary in order, so corner[i] to corner[(i + 1) % 4] is always
    // an edge.
    corner = {Point{a.x - half.x, a.y - half.y}, Point{b.x - half.x, b.y - half.y},
              Point{b.x + half.x, b.y + half.y}, Point{a.x + half.x, a.y + half.y}};
    // The bounding box lets Ink skip far sweeps before the exact test.
    minX = maxX = corner[0].x;
    minY = maxY = corner[0].y;
    for (const Point& c : corner) {
      minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
      minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
  }

  // 0 inside, else the distance to the nearest edge.
  double Distance(Point p) const {
    int positive = 0, negative = 0;
    for (int i = 0; i < 4; ++i) {
      const double c = Cross(corner[i], corner[(i + 1) % 4], p);
      positive += c > 0;
      negative += c < 0;
    }
    // All four crosses sharing a sign, or being zero, means inside for either winding; a flat
    // sweep, such as a single point or a hairline, can pass this too.
    if (positive == 0 || negative == 0) {
      // Inside, unless the parallelogram has no area.
      const double area = std::fabs(Cross(corner[0], corner[1], corner[2]));
      if (area > 1e-9) return 0;
    }
    double d = SegmentDistance(p, corner[0], corner[1]);
    for (int i = 1; i < 4; ++i) d = std::min(d, SegmentDistance(p, corner[i], corner[(i + 1) % 4]));
    return d;
  }
};

}  // namespace

std::vector<std::vector<bool>> Ink(const Writing& writing, const Nib& nib, int width, int height,
                                   double threshold) {
  const double angle = nib.angleDeg * std::numbers::pi / 180;
  // Half the nib's edge as a vector; y is negated so the edge rises to the right on a y-down grid.
  // With width 3 at 40 degrees, half is about (1.149, -0.964).
  const Point half{nib.width / 2 * std::cos(angle), -nib.width / 2 * std::sin(angle)};
  // Every sweep is thickened by this tolerance, so even a flat one leaves a line the hairline
  // wide.
  const double pen = nib.hairline / 2;
  std::vector<Sweep> sweeps;
  auto sweep = [&](const std::vector<PenStroke>& strokes, Point nibHalf) {
    for (const PenStroke& s : strokes) {
      if (s.size() == 1) sweeps.emplace_back(s[0], s[0], nibHalf);
      for (size_t i = 1; i < s.size(); ++i) sweeps.emplace_back(s[i - 1], s[i], nibHalf);
    }
  };
  sweep(writing.strokes, half);
  sweep(writing.hairlines, Point{0, 0});
  constexpr int kSamples = 4;
  std::vector<std::vector<bool>> ink(static_cast<size_t>(height), std::vector<bool>(static_cast<size_t>(width)));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Point p{x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples};
          for (const Sweep& w : sweeps) {
            if (p.x < w.minX - pen || p.x > w.maxX + pen || p.y < w.minY - pen || p.y > w.maxY + pen) continue;
            if (w.Distance(p) <= pen) {
              ++covered;
              break;
            }
          }
        }
      }
      // With the default threshold 0.45 the bound is 7.2, so at least 8 of the 16 samples must be
      // inked.
      ink[static_cast<size_t>(y)][static_cast<size_t>(x)] = covered >= threshold * kSamples * kSamples;
    }
  }
  return ink;
}

}  // namespace assets::fontdemo

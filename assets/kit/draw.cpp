/*
 * Rasterises shapes into a Picture. Each shape supplies a signed distance to its edge, and Cover
 * turns that into per-pixel coverage blended with the paint sampled at the pixel centre. Polygon
 * takes its sign from the winding number and its size from the nearest edge, Stroke and Circle
 * subtract the distance from half the line width, and Arc only makes points for those callers.
 * FillRect and Fill write pixels outright, with no coverage.
 */
#include "kit/draw.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace assets {

namespace {

// Every blended shape is a signed distance (positive inside, in pixels) from a
// pixel centre to the shape's edge; a one-pixel ramp across the edge gives the
// anti-aliased coverage.
template <typename Distance>
void Cover(Picture& pic, double minX, double minY, double maxX, double maxY, const Paint& paint,
           Distance distance) {
  // The box grows by a pixel each way so ramp pixels just outside the shape are reached, and is
  // clipped to the picture; a box wholly off the picture runs no loop.
  int x0 = std::max(0, static_cast<int>(std::floor(minX)) - 1);
  int y0 = std::max(0, static_cast<int>(std::floor(minY)) - 1);
  int x1 = std::min(pic.Width() - 1, static_cast<int>(std::ceil(maxX)) + 1);
  int y1 = std::min(pic.Height() - 1, static_cast<int>(std::ceil(maxY)) + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double px = x + 0.5, py = y + 0.5;
      double d = distance(px, py);
      // With antialiasing, a pixel centre exactly on the edge (d = 0) gets 0.5 coverage, and full
      // coverage begins half a pixel inside.
      double coverage = pic.antialias ? std::clamp(d + 0.5, 0.0, 1.0) : (d >= 0 ? 1.0 : 0.0);
      if (coverage > 0) pic.Blend(x, y, paint.At(px, py), coverage);
    }
}

double SegmentDistance(double px, double py, Point a, Point b) {
  double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  // The projection is clamped to the segment, and a zero-length segment measures to a: for a
  // (0,0), b (10,0) and p (15,3), t = 1.5 clamps to 1, giving hypot(5,3) ≈ 5.83.
  double t = len2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

struct Bounds {
  double minX = std::numeric_limits<double>::max(), minY = minX;
  double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
  explicit Bounds(const std::vector<Point>& points, double pad = 0) {
    for (const Point& p : points) {
      minX = std::min(minX, p.x - pad);
      minY = std::min(minY, p.y - pad);
      maxX = std::max(maxX, p.x + pad);
      maxY = std::max(maxY, p.y + pad);
    }
  }
};

// Non-zero winding number of the closed polygon around (px, py).
int Winding(const std::vector<Point>& pts, double px, double py) {
  int w = 0;
  for (size_t i = 0, n = pts.size(); i < n; ++i) {
    Point a = pts[i], b = pts[(i + 1) % n];
    double side = (b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y);
    // An upward crossing with the point to the left of the edge counts +1, and a downward one with
    // it to the right counts -1, so overlapping loops stay inside under the non-zero rule.
    if (a.y <= py) {
      if (b.y > py && side > 0) ++w;
    } else if (b.y <= py && side < 0) {
      --w;
    }
  }
  return w;
}

}  // namespace

void Fill(Picture& pic, const Paint& paint) { FillRect(pic, 0, 0, pic.Width(), pic.Height(), paint); }

void FillRect(Picture& pic, int x, int y, int w, int h, const Paint& paint) {
  // There is no blending here: covered pixels are overwritten, and the rectangle is cut to the
  // picture on all four sides.
  int x1 = std::min(pic.Width(), x + w), y1 = std::min(pic.Height(), y + h);
  for (int j = std::max(0, y); j < y1; ++j)
    for (int i = std::max(0, x); i < x1; ++i) pic.At(i, j) = paint.At(i + 0.5, j + 0.5);
}

void Rect(Picture& pic, double x, double y, double w, double h, const Paint& paint) {
  Polygon(pic, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, paint);
}

void Disc(Picture& pic, double cx, double cy, double r, const Paint& paint) {
  Cover(pic, cx - r, cy - r, cx + r, cy + r, paint,
        [=](double px, double py) { return r - std::hypot(px - cx, py - cy); });
}

void Ellipse(Picture& pic, double cx, double cy, double rx, double ry, const Paint& paint) {
  if (rx <= 0 || ry <= 0) return;
  Cover(pic, cx - rx, cy - ry, cx + rx, cy + ry, paint, [=](double px, double py) {
    double ux = (px - cx) / rx, uy = (py - cy) / ry;
    double k = std::hypot(ux, uy);
    // For a circle (rx = ry = r) this gives (1 - k) k r / k = r - distance, the same as Disc; at
    // the centre the slope is zero, so the smaller radius is returned.
    double grad = std::hypot(ux / rx, uy / ry);
    // First-order distance to the ellipse: the level-set value over its slope.
    return grad > 0 ? (1 - k) * k / grad : std::min(rx, ry);
  });
}

void Circle(Picture& pic, double cx, double cy, double r, const Paint& paint, double width) {
  double half = width / 2;
  Cover(pic, cx - r - half, cy - r - half, cx + r + half, cy + r + half, paint,
        [=](double px, double py) { return half - std::fabs(std::hypot(px - cx, py - cy) - r); });
}

void Polygon(Picture& pic, const std::vector<Point>& points, const Paint& paint) {
  if (points.size() < 3) return;
  Bounds b(points);
  Cover(pic, b.minX, b.minY, b.maxX, b.maxY, paint, [&](double px, double py) {
    double nearest = std::numeric_limits<double>::max();
    for (size_t i = 0, n = points.size(); i < n; ++i)
      nearest = std::min(nearest, SegmentDistance(px, py, points[i], points[(i + 1) % n]));
    return Winding(points, px, py) != 0 ? nearest : -nearest;
  });
}

void Line(Picture& pic, double x0, double y0, double x1, double y1, const Paint& paint,
          double width) {
  Stroke(pic, {{x0, y0}, {x1, y1}}, paint, width);
}

void Stroke(Picture& pic, const std::vector<Point>& points, const Paint& paint, double width,
            bool closed) {
  if (points.empty()) return;
  double half = width / 2;
  Bounds b(points, half);
  // A single point gives no segments, so the start-point distance alone draws a dot of radius
  // half; closed adds the segment from the last point back to the first.
  size_t segments = closed ? points.size() : points.size() - 1;
  Cover(pic, b.minX, b.minY, b.maxX, b.maxY, paint, [&](double px, double py) {
    double nearest = std::hypot(px - points[0].x, py - points[0].y);
    for (size_t i = 0; i < segments; ++i)
      nearest = std::min(nearest,
                         SegmentDistance(px, py, points[i], points[(i + 1) % points.size()]));
    return half - nearest;
  });
}

std::vector<Point> Arc(double cx, double cy, double rx, double ry, double from, double to,
                       int steps) {
  std::vector<Point> pts;
  // Angles are in radians, and both ends are included: steps = 4 from 0 to pi yields five points.
  steps = std::max(steps, 1);
  for (int i = 0; i <= steps; ++i) {
    double a = from + (to - from) * i / steps;
    pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return pts;
}

}  // namespace assets

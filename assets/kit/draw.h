// The drawing kit: shapes composed over a picture with the picture's
// anti-aliasing setting. Coordinates are in pixels; the centre of pixel (x, y)
// is (x + 0.5, y + 0.5), so a disc at (10, 10) is centred on a pixel corner.
#pragma once

#include <vector>

#include "kit/paint.h"
#include "kit/picture.h"

namespace assets {

struct Point {
  double x, y;
};

// Sets every pixel (no blending): also the way to clear to transparent.
void Fill(Picture& pic, const Paint& paint);
// Sets the pixels of the rectangle [x, x+w) x [y, y+h) (no blending).
void FillRect(Picture& pic, int x, int y, int w, int h, const Paint& paint);

// Blended shapes.
void Rect(Picture& pic, double x, double y, double w, double h, const Paint& paint);
void Disc(Picture& pic, double cx, double cy, double r, const Paint& paint);
void Ellipse(Picture& pic, double cx, double cy, double rx, double ry, const Paint& paint);
// A ring of the given stroke width centred on the radius.
void Circle(Picture& pic, double cx, double cy, double r, const Paint& paint, double width = 1);
// Filled polygon, non-zero winding; the last point joins the first.
void Polygon(Picture& pic, const std::vector<Point>& points, const Paint& paint);
// A straight stroke with round caps.
void Line(Picture& pic, double x0, double y0, double x1, double y1, const Paint& paint,
          double width = 1);
// A connected thick stroke through the points with round joins; overlapping
// segments are covered once, so translucent strokes stay even.
void Stroke(Picture& pic, const std::vector<Point>& points, const Paint& paint, double width,
            bool closed = false);

// Points of a circular arc (angles in radians, 0 = right, growing clockwise on
// screen), for building outlines of polygons.
std::vector<Point> Arc(double cx, double cy, double rx, double ry, double from, double to,
                       int steps);

}  // namespace assets

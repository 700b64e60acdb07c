/*
 * Gradients from colour stops: SampleStops finds the two stops around a position and blends them,
 * while Linear and Radial capture their geometry and stops in a lambda that maps each point to a
 * position.
 */
#include "kit/paint.h"

#include <cmath>
#include <stdexcept>

namespace assets {

Rgba SampleStops(const std::vector<ColourStop>& stops, double t) {
  if (stops.empty()) throw std::invalid_argument("gradient without colour stops");
  if (t <= stops.front().at) return stops.front().colour;
  for (size_t i = 1; i < stops.size(); ++i) {
    // The first stop at or past t is used; for two stops at one position the fraction is 1, so the
    // later colour wins.
    if (t <= stops[i].at) {
      double span = stops[i].at - stops[i - 1].at;
      return Lerp(stops[i - 1].colour, stops[i].colour, span > 0 ? (t - stops[i - 1].at) / span : 1);
    }
  }
  return stops.back().colour;
}

Paint Paint::Linear(double x0, double y0, double x1, double y1, std::vector<ColourStop> stops) {
  double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  // An axis of zero length has no direction, so the paint is the solid colour at position 0.
  if (len2 <= 0) return Paint(SampleStops(stops, 0));
  return Paint([=, stops = std::move(stops)](double x, double y) {
    // Projects the point onto the axis: from (0,0) to (10,0), point (5,3) gives 50 / 100 = 0.5.
    return SampleStops(stops, ((x - x0) * dx + (y - y0) * dy) / len2);
  });
}

Paint Paint::Linear(double x0, double y0, double x1, double y1, Rgba from, Rgba to) {
  return Linear(x0, y0, x1, y1, {{0, from}, {1, to}});
}

Paint Paint::Radial(double cx, double cy, double r, std::vector<ColourStop> stops) {
  if (r <= 0) return Paint(SampleStops(stops, 1));
  return Paint([=, stops = std::move(stops)](double x, double y) {
    return SampleStops(stops, std::hypot(x - cx, y - cy) / r);
  });
}

Paint Paint::Radial(double cx, double cy, double r, Rgba inner, Rgba outer) {
  return Radial(cx, cy, r, {{0, inner}, {1, outer}});
}

}  // namespace assets

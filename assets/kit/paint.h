// What a shape is filled with: one colour or a gradient evaluated per pixel.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "kit/picture.h"

namespace assets {

struct ColourStop {
  double at;  // 0..1 along the gradient
  Rgba colour;
};

class Paint {
 public:
  Paint(Rgba colour) : solid_(colour) {}  // NOLINT: a colour is a paint
  explicit Paint(std::function<Rgba(double x, double y)> fn) : fn_(std::move(fn)) {}

  // Colour at a point in picture coordinates (pixel centres at +0.5).
  Rgba At(double x, double y) const { return fn_ ? fn_(x, y) : solid_; }

  // From (x0,y0) to (x1,y1); stops sorted by position, clamped outside.
  static Paint Linear(double x0, double y0, double x1, double y1, std::vector<ColourStop> stops);
  static Paint Linear(double x0, double y0, double x1, double y1, Rgba from, Rgba to);
  // From the centre (position 0) out to radius r (position 1).
  static Paint Radial(double cx, double cy, double r, std::vector<ColourStop> stops);
  static Paint Radial(double cx, double cy, double r, Rgba inner, Rgba outer);

 private:
  Rgba solid_{};
  std::function<Rgba(double, double)> fn_;
};

// Colour at position t of a sorted stop list.
Rgba SampleStops(const std::vector<ColourStop>& stops, double t);

}  // namespace assets

// An RGBA picture in memory, the canvas every generated picture is drawn on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assets {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba&) const = default;
};

constexpr Rgba Rgb(int r, int g, int b, int a = 255) {
  return Rgba{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
              static_cast<uint8_t>(a)};
}

inline constexpr Rgba kTransparent{};

// Straight interpolation of all four channels, t in [0,1].
Rgba Lerp(Rgba from, Rgba to, double t);
// amount > 0 lightens towards white, amount < 0 darkens towards black; alpha kept.
Rgba Shade(Rgba c, double amount);
Rgba WithAlpha(Rgba c, int alpha);

class Picture {
 public:
  Picture() = default;
  Picture(int width, int height, Rgba fill = kTransparent);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  Rgba& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  Rgba At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const std::vector<Rgba>& Pixels() const { return pixels_; }

  // Source-over composition of c onto one pixel, its alpha scaled by coverage
  // (0..1); pixels outside the picture are ignored.
  void Blend(int x, int y, Rgba c, double coverage = 1.0);

  // Draws src over this picture with its top-left corner at (x, y).
  void Paste(const Picture& src, int x, int y);
  // A copy resampled to the given size (area average when shrinking, bilinear
  // when growing).
  Picture Resized(int width, int height) const;
  // Alpha-weighted average of a picture reduced by an integer factor: draw
  // large, shrink for clean edges.
  Picture Downsampled(int factor) const;

  // Shapes are anti-aliased unless this is off (hard edges for palette pictures).
  bool antialias = true;

 private:
  int width_ = 0, height_ = 0;
  std::vector<Rgba> pixels_;
};

}  // namespace assets

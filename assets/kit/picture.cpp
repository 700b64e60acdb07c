/*
 * Colour helpers and the Picture's pixel operations. Byte rounds and clamps every computed
 * channel. Blend composites one pixel with straight alpha, and Paste draws a whole picture through
 * it. Downsampled and Resized gather source pixels in Sum, which weights colour by alpha, then
 * write straight colour back.
 */
#include "kit/picture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assets {

namespace {
uint8_t Byte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }
}  // namespace

Rgba Lerp(Rgba from, Rgba to, double t) {
  t = std::clamp(t, 0.0, 1.0);
  // Channels are promoted to int, so b − a may be negative; from 0 to 255 at t = 0.5 gives 127.5,
  // rounded to 128.
  auto mix = [t](uint8_t a, uint8_t b) { return Byte(a + (b - a) * t); };
  return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

Rgba Shade(Rgba c, double amount) {
  Rgba target = amount >= 0 ? Rgb(255, 255, 255, c.a) : Rgb(0, 0, 0, c.a);
  // Lerp clamps the amount, so any amount beyond ±1 gives pure white or pure black.
  return Lerp(c, target, std::fabs(amount));
}

Rgba WithAlpha(Rgba c, int alpha) {
  c.a = static_cast<uint8_t>(std::clamp(alpha, 0, 255));
  return c;
}

Picture::Picture(int width, int height, Rgba fill) : width_(width), height_(height) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("picture size must be positive");
  pixels_.assign(static_cast<size_t>(width) * height, fill);
}

void Picture::Blend(int x, int y, Rgba c, double coverage) {
  if (!Contains(x, y) || coverage <= 0) return;
  // Once past the checks, sa is above zero, so oa is too and the division below is defined.
  double sa = c.a / 255.0 * std::min(coverage, 1.0);
  if (sa <= 0) return;
  Rgba& d = At(x, y);
  double da = d.a / 255.0;
  double oa = sa + da * (1 - sa);
  auto over = [&](uint8_t s, uint8_t dst) { return Byte((s * sa + dst * da * (1 - sa)) / oa); };
  // Onto a transparent pixel (da 0) the colour is the source's and the alpha is sa; with sa 1 the
  // source replaces the pixel.
  d = {over(c.r, d.r), over(c.g, d.g), over(c.b, d.b), Byte(oa * 255)};
}

void Picture::Paste(const Picture& src, int x, int y) {
  for (int sy = 0; sy < src.Height(); ++sy)
    for (int sx = 0; sx < src.Width(); ++sx) Blend(x + sx, y + sy, src.At(sx, sy));
}

namespace {
// Accumulates premultiplied colour so that transparent pixels do not bleed
// their (meaningless) colour into the result.
struct Sum {
  double r = 0, g = 0, b = 0, a = 0, w = 0;
  void Add(Rgba c, double weight) {
    double a8 = c.a * weight;
    r += c.r * a8;
    g += c.g * a8;
    b += c.b * a8;
    a += a8;
    w += weight;
  }
  Rgba Get() const {
    if (a <= 0 || w <= 0) return kTransparent;
    // Two opaque red and two transparent pixels stay pure red, with alpha 510 / 4 = 127.5, rounded
    // to 128.
    return {Byte(r / a), Byte(g / a), Byte(b / a), Byte(a / w)};
  }
};
}  // namespace

Picture Picture::Downsampled(int factor) const {
  if (factor <= 0 || width_ % factor || height_ % factor)
    throw std::invalid_argument("downsample factor must divide the size");
  Picture out(width_ / factor, height_ / factor);
  for (int y = 0; y < out.height_; ++y)
    for (int x = 0; x < out.width_; ++x) {
      Sum s;
      for (int j = 0; j < factor; ++j)
        for (int i = 0; i < factor; ++i) s.Add(At(x * factor + i, y * factor + j), 1);
      out.At(x, y) = s.Get();
    }
  return out;
}

Picture Picture::Resized(int width, int height) const {
  Picture out(width, height);
  // The constructor has already rejected a size of zero or less, so these divisions never divide
  // by zero.
  double sx = static_cast<double>(width_) / width, sy = static_cast<double>(height_) / height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      Sum s;
      if (sx > 1 || sy > 1) {
        // Area average over the source rectangle this pixel covers.
        double x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
        for (int j = static_cast<int>(y0); j < std::min<double>(y1, height_); ++j)
          for (int i = static_cast<int>(x0); i < std::min<double>(x1, width_); ++i) {
            // Overlap of source pixel i with the span: shrinking 10 columns to 4 (sx 2.5), column
            // 1 covers 2.5 to 5 and weights source columns 2, 3 and 4 by 0.5, 1 and 1.
            double wx = std::min<double>(i + 1, x1) - std::max<double>(i, x0);
            double wy = std::min<double>(j + 1, y1) - std::max<double>(j, y0);
            if (wx > 0 && wy > 0) s.Add(At(i, j), wx * wy);
          }
      } else {
        // Pixel centres are aligned: growing 2 columns to 4 (sx 0.5) puts column 0 at −0.25,
        // clamped to 0, and column 1 at 0.25.
        double fx = std::clamp((x + 0.5) * sx - 0.5, 0.0, width_ - 1.0);
        double fy = std::clamp((y + 0.5) * sy - 0.5, 0.0, height_ - 1.0);
        int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        int ix1 = std::min(ix + 1, width_ - 1), iy1 = std::min(iy + 1, height_ - 1);
        double tx = fx - ix, ty = fy - iy;
        s.Add(At(ix, iy), (1 - tx) * (1 - ty));
        s.Add(At(ix1, iy), tx * (1 - ty));
        s.Add(At(ix, iy1), (1 - tx) * ty);
        s.Add(At(ix1, iy1), tx * ty);
      }
      out.At(x, y) = s.Get();
    }
  return out;
}

}  // namespace assets

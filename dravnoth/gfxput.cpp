// The rotating and scaling blit: the source rectangle becomes four corners,
// the quadrilateral is filled scanline by scanline between a left and a right
// edge walker, and texture positions step in fixed point across each span.
// Corner and edge values are singles exactly where they are stored as such:
// the drawn pixels depend on that rounding.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "dravnoth/dravnoth.h"
#include "dravnoth/gfxpixel.h"
#include "dravnoth/gfxview.h"

namespace dravnoth::gfx {
namespace {

constexpr double kDegToRad = 0.0174532925199433;
constexpr double kTwoPi = 6.283185307179586;
constexpr std::int32_t kFraction = 100000;  // texture steps count 1/100000 of a pixel
// Placed corners are kept within this distance of the origin, so that a huge
// scale neither overflows nor walks millions of scanlines above the picture.
constexpr double kCornerLimit = 1 << 18;

struct Corner {
  float px, py, u, v;
};

struct Walker {
  int current;
  int step;  // -1 walks the left edge, +1 the right edge
  float edgeX = 0, edgeU = 0, edgeV = 0;
  float dx = 0, du = 0, dv = 0;
};

// Integer position of a double that may lie far outside any picture.
std::int64_t ToInt(double v) {
  if (!(v > -4e18)) return v != v ? 0 : INT64_MIN / 2;
  if (v > 4e18) return INT64_MAX / 2;
  return static_cast<std::int64_t>(v);
}

float Single(double v) { return static_cast<float>(v); }

// The angle in radians in [0, 2 pi), reduced in singles step by step; once a
// step no longer changes the single the remainder is taken directly.
float ReduceAngle(float degrees) {
  float a = Single(degrees * kDegToRad);
  while (a < 0) {
    const float next = Single(a + kTwoPi);
    if (next == a) return Single(std::fmod(static_cast<double>(a), kTwoPi) + kTwoPi);
    a = next;
  }
  while (a >= kTwoPi) {
    const float next = Single(a - kTwoPi);
    if (next == a) return Single(std::fmod(static_cast<double>(a), kTwoPi));
    a = next;
  }
  return a;
}

// The per-span texture stepper.
struct SpanStep {
  std::int64_t su, sv;
  std::int64_t duI, dvI;
  std::int32_t duF, dvF;
  Divider byDeficitU;  // by 100000 - duF, for runs along a source row
};

// One source run onto the destination: written so that the compiler can
// vectorise it (every pixel stored, the mask colour storing the old value).
template <class Rule>
__attribute__((noinline)) void DrawRun(std::uint32_t* out, const std::uint32_t* in, std::int32_t n, const Rule& rule) {
  for (std::int32_t j = 0; j < n; ++j) {
    const std::uint32_t s = in[j], d = out[j];
    out[j] = IsMaskColor(s) ? d : rule(s, d);
  }
}

// Eight pixels at once, in the compiler's vector extension.
using Pixels8 = std::uint32_t __attribute__((vector_size(32)));

// Whether any of n source pixels is the mask colour. Built twice, for
// processors with 256-bit vectors and for the rest; the one this processor
// runs is chosen when the library loads.
__attribute__((target_clones("avx2", "default"))) bool AnyMaskColor(const std::uint32_t* in, std::int32_t n) {
  constexpr std::uint32_t kRgb = 0x00FFFFFFu, kMask = 0x00FF00FFu;
  const Pixels8 rgb = {kRgb, kRgb, kRgb, kRgb, kRgb, kRgb, kRgb, kRgb};
  const Pixels8 mask = {kMask, kMask, kMask, kMask, kMask, kMask, kMask, kMask};
  auto add = [&](Pixels8& found, std::int32_t j) {
    Pixels8 a;
    std::memcpy(&a, in + j, sizeof a);
    found |= reinterpret_cast<Pixels8>((a & rgb) == mask);
  };
  // Four independent sums, so that the loads, not the chain of ORs, set the pace.
  Pixels8 f0 = {}, f1 = {}, f2 = {}, f3 = {};
  std::int32_t j = 0;
  for (; j + 32 <= n; j += 32) {
    add(f0, j);
    add(f1, j + 8);
    add(f2, j + 16);
    add(f3, j + 24);
  }
  for (; j + 8 <= n; j += 8) add(f0, j);
  const Pixels8 found = f0 | f1 | f2 | f3;
  std::uint64_t lanes[4];
  std::memcpy(lanes, &found, sizeof lanes);
  bool any = (lanes[0] | lanes[1] | lanes[2] | lanes[3]) != 0;
  for (; j < n; ++j) any |= IsMaskColor(in[j]);
  return any;
}

// The plain copy, the most common run: a run without the mask colour is
// copied whole (memmove keeps a picture drawn onto itself as the pixel by
// pixel copy has it, wherever the destination lies before the source).
// Otherwise, and where the destination overlaps the run further on, the
// pixels are written one by one in order.
__attribute__((noinline)) void CopyRun(std::uint32_t* out, const std::uint32_t* in, std::int32_t n) {
  const auto to = reinterpret_cast<std::uintptr_t>(out), from = reinterpret_cast<std::uintptr_t>(in);
  const bool ahead = to > from && to < from + static_cast<std::uintptr_t>(n) * 4;
  if (!ahead && !AnyMaskColor(in, n)) {
    std::memmove(out, in, static_cast<std::size_t>(n) * sizeof *out);
    return;
  }
  for (std::int32_t j = 0; j < n; ++j) {
    const std::uint32_t s = in[j], d = out[j];
    out[j] = IsMaskColor(s) ? d : s;
  }
}

void DrawRun(std::uint32_t* out, const std::uint32_t* in, std::int32_t n, const CopyRule&) { CopyRun(out, in, n); }

// Runs shorter than this are drawn in place rather than by a call.
constexpr std::int32_t kShortRun = 8;

// A span along one source row whose step is below one pixel (the integer
// step 0): it reads runs of consecutive source pixels, each run ending where
// the fraction does not carry and a source pixel repeats. The run lengths
// follow from the accumulator in closed form: after a pixel with fraction a
// the next steps carry while a stays at or above the deficit 100000 - duF,
// each carry taking the deficit off a. `byDeficit` divides by the deficit:
// the accumulator stays below 100000, well within what its single multiply
// divides exactly.
template <class Rule>
void DrawRuns(std::uint32_t* out, std::int32_t count, const std::uint32_t* in, std::int32_t duF,
              const Divider& byDeficit, const Rule& rule) {
  const std::int64_t deficit = kFraction - duF;
  std::int64_t acc = 0;
  std::int32_t i = 0;
  while (i < count) {
    const std::int64_t carries = deficit == 0 ? count : byDeficit(static_cast<std::uint32_t>(acc));
    const std::int32_t len = static_cast<std::int32_t>(carries + 1 < count - i ? carries + 1 : count - i);
    if (len < kShortRun) {
      for (std::int32_t k = 0; k < len; ++k)
        if (!IsMaskColor(in[k])) out[i + k] = rule(in[k], out[i + k]);
    } else {
      DrawRun(out + i, in, len, rule);
    }
    i += len;
    in += len - 1;  // the run's last source pixel is read again by the next run
    acc += duF - carries * deficit;
  }
}

// One fixed-point step: the integer part, and one more when the fraction carries.
template <class Pos, class Whole>
void Step(Pos& pos, Whole whole, std::int32_t fraction, std::int32_t& acc, Whole one = 1) {
  pos += whole;
  acc += fraction;
  if (acc >= kFraction) {
    pos += one;
    acc -= kFraction;
  }
}

// A span whose source positions all lie inside the source, pixel by pixel.
// Kept out of line, with its own copies of the rule and the source's layout:
// its loop gets the registers to itself, and its writes cannot be taken to
// change them.
template <class Rule>
__attribute__((noinline)) void StepPixels(std::uint32_t* out, std::int32_t count, const PixelView src,
                                          std::int32_t su, std::int32_t sv, std::int32_t duI, std::int32_t dvI,
                                          std::int32_t duF, std::int32_t dvF, const Rule rule) {
  std::int32_t accU = 0, accV = 0;
  // The source row moves by whole pitches: an addition instead of a product.
  const std::uint8_t* row = reinterpret_cast<const std::uint8_t*>(src.Row32(sv));
  const std::intptr_t pitch = src.pitch, rowStep = static_cast<std::intptr_t>(dvI) * pitch;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::uint32_t s = reinterpret_cast<const std::uint32_t*>(row)[su];
    if (!IsMaskColor(s)) out[i] = rule(s, out[i]);
    Step(su, duI, duF, accU);
    Step(row, rowStep, dvF, accV, pitch);
  }
}

template <class Rule>
void DrawSpan(std::uint32_t* out, std::int32_t count, const PixelView& src, SpanStep st, const Rule& rule) {
  // (count - 1 and the fractions are not negative: an unsigned quotient is one multiply.)
  const auto steps = static_cast<std::uint64_t>(count - 1);
  const std::int64_t lastU =
      st.su + (count - 1) * st.duI + static_cast<std::int64_t>(steps * static_cast<std::uint64_t>(st.duF) / kFraction);
  const std::int64_t lastV =
      st.sv + (count - 1) * st.dvI + static_cast<std::int64_t>(steps * static_cast<std::uint64_t>(st.dvF) / kFraction);
  // Each step moves by the integer step or one more, so the positions are
  // monotonic: both ends inside the source means every read is inside.
  const bool inside = st.su >= 0 && st.su < src.width && lastU >= 0 && lastU < src.width && st.sv >= 0 &&
                      st.sv < src.height && lastV >= 0 && lastV < src.height;
  if (inside) {
    auto su = static_cast<std::int32_t>(st.su), sv = static_cast<std::int32_t>(st.sv);
    const auto duI = static_cast<std::int32_t>(st.duI), dvI = static_cast<std::int32_t>(st.dvI);
    if (duI == 0 && dvI == 0 && st.dvF == 0) {
      DrawRuns(out, count, src.Row32(sv) + su, st.duF, st.byDeficitU, rule);
      return;
    }
    StepPixels(out, count, src, su, sv, duI, dvI, st.duF, st.dvF, rule);
    return;
  }
  // Positions that leave the source are read at its nearest edge.
  std::int32_t accU = 0, accV = 0;
  std::int64_t su = st.su, sv = st.sv;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int64_t cu = su < 0 ? 0 : (su >= src.width ? src.width - 1 : su);
    const std::int64_t cv = sv < 0 ? 0 : (sv >= src.height ? src.height - 1 : sv);
    const std::uint32_t s = src.Row32(static_cast<std::int32_t>(cv))[cu];
    if (!IsMaskColor(s)) out[i] = rule(s, out[i]);
    Step(su, st.duI, st.duF, accU);
    Step(sv, st.dvI, st.dvF, accV);
    if (su < 0) su = 0;
    if (sv < 0) sv = 0;
  }
}

// Sets up the walker's next edge when the scanline reaches its corner;
// horizontal edges are skipped.
void NextEdge(Walker& w, const Corner* c) {
  int next = (w.current + w.step) & 3;
  while (c[next].py == c[w.current].py) {
    w.current = next;
    next = (w.current + w.step) & 3;
  }
  const Corner& from = c[w.current];
  const Corner& to = c[next];
  w.edgeX = from.px;
  w.edgeU = from.u;
  w.edgeV = from.v;
  const float dy = to.py - from.py;
  w.dx = Single(Single(to.px - w.edgeX) / static_cast<double>(dy));
  w.du = Single(Single(to.u - w.edgeU) / static_cast<double>(dy));
  w.dv = Single(Single(to.v - w.edgeV) / static_cast<double>(dy));
  w.current = next;
}

// One texture axis across a span: its source position at the span's first
// pixel, and its per-pixel step as an integer and a fraction.
struct AxisStep {
  std::int64_t start = 0;
  std::int64_t whole = 0;
  std::int32_t fraction = 0;
  Divider byDeficit;  // by 100000 - fraction, when that is not 0
};

// The floor of a double as an integer, as ToInt(std::floor(v)) gives it,
// without a library call.
std::int64_t FloorToInt(double v) {
  if (!(v > -4e18 && v < 4e18)) return ToInt(v);  // NaN and far values: integral already
  const auto i = static_cast<std::int64_t>(v);    // toward zero
  return static_cast<double>(i) > v ? i - 1 : i;
}

// For edges that differ (equal ones give a step of exactly 0).
AxisStep StepAxis(float leftE, float rightE, std::int64_t xs, std::int64_t xe) {
  AxisStep a;
  const float len = static_cast<float>(xe - xs);
  const float d = Single(Single(rightE - leftE) / static_cast<double>(len));
  a.start = xs < 0 ? FloorToInt(static_cast<double>(-xs) * d + leftE) : FloorToInt(leftE);
  const double whole = std::floor(static_cast<double>(d));
  a.whole = ToInt(whole);
  a.fraction = static_cast<std::int32_t>(std::nearbyint((d - whole) * kFraction));
  if (a.fraction < kFraction) a.byDeficit = Divider::For(static_cast<std::uint32_t>(kFraction - a.fraction));
  return a;
}

// StepAxis of the span before when its edges and ends are the same: an
// unrotated picture repeats its column steps on every scanline.
class AxisStepper {
 public:
  AxisStep Step(float leftE, float rightE, std::int64_t xs, std::int64_t xe) {
    if (leftE == rightE) {  // the axis stays put along the span
      AxisStep still;
      still.start = FloorToInt(leftE);
      return still;
    }
    if (!valid_ || leftE != leftE_ || rightE != rightE_ || xs != xs_ || xe != xe_) {
      step_ = StepAxis(leftE, rightE, xs, xe);
      leftE_ = leftE, rightE_ = rightE, xs_ = xs, xe_ = xe, valid_ = true;
    }
    return step_;
  }

 private:
  bool valid_ = false;
  float leftE_ = 0, rightE_ = 0;
  std::int64_t xs_ = 0, xe_ = 0;
  AxisStep step_;
};

// The rounded x of an edge, kept while the edge is vertical.
class EdgeColumn {
 public:
  std::int64_t Of(float edgeX) {
    if (!valid_ || edgeX != x_) {
      column_ = ToInt(std::nearbyint(static_cast<double>(edgeX)));
      x_ = edgeX, valid_ = true;
    }
    return column_;
  }

 private:
  bool valid_ = false;
  float x_ = 0;
  std::int64_t column_ = 0;
};

template <class Rule>
void FillQuad(const PixelView& dst, const PixelView& src, const Corner* corners, int top, std::int32_t minY,
              std::int32_t maxY, const Rule& rule) {
  Walker walkers[2] = {{top, -1}, {top, +1}};
  EdgeColumn leftColumn, rightColumn;
  AxisStepper uStepper, vStepper;
  for (std::int32_t y = minY; y < maxY;) {
    for (Walker& w : walkers) {
      if (static_cast<float>(y) == corners[w.current].py) NextEdge(w, corners);
    }
    if (y >= 0) {
      std::int64_t xs = leftColumn.Of(walkers[0].edgeX);
      std::int64_t xe = rightColumn.Of(walkers[1].edgeX);
      if (xs < dst.width && xe > 0 && xe != xs) {
        const AxisStep u = uStepper.Step(walkers[0].edgeU, walkers[1].edgeU, xs, xe);
        const AxisStep v = vStepper.Step(walkers[0].edgeV, walkers[1].edgeV, xs, xe);
        const SpanStep st{u.start, v.start, u.whole, v.whole, u.fraction, v.fraction, u.byDeficit};
        if (xs < 0) xs = 0;
        if (xe > dst.width) xe = dst.width;
        if (xe > xs) DrawSpan(dst.Row32(y) + xs, static_cast<std::int32_t>(xe - xs), src, st, rule);
      }
    }
    for (Walker& w : walkers) {
      w.edgeX += w.dx;
      w.edgeU += w.du;
      w.edgeV += w.dv;
    }
    ++y;
    if (y == dst.height) break;
  }
}

}  // namespace
}  // namespace dravnoth::gfx

void GFXPut(void* dst, void* src, std::int16_t x, std::int16_t y, float scale, float angle, std::uint8_t flags,
            std::uint8_t alpha) noexcept {
  using namespace dravnoth::gfx;
  if (dst == nullptr || src == nullptr) return;
  if (!(scale >= 0.001f)) scale = 0.001f;
  PixelView d, s;
  if (!ViewPicture(dst, d) || !ViewPicture(src, s)) return;
  if (d.width < 4 || d.height < 4 || s.width < 2 || s.height < 2) return;
  // Only 32-bit pictures are drawn; the library makes no others.
  if (d.bytesPerPixel != 4 || s.bytesPerPixel != 4) return;
  if (alpha == 0) return;

  const std::int16_t halfW = static_cast<std::int16_t>(s.width >> 1);
  const std::int16_t halfH = static_cast<std::int16_t>(s.height >> 1);
  if (flags & kGfxDownHalf) y = static_cast<std::int16_t>(y + halfH);
  if (flags & kGfxUpHalf) y = static_cast<std::int16_t>(y - halfH);
  if (flags & kGfxRightHalf) x = static_cast<std::int16_t>(x + halfW);
  if (flags & kGfxLeftHalf) x = static_cast<std::int16_t>(x - halfW);

  const float hx = Single(s.width / 2.0 * scale);
  const float hy = Single(s.height / 2.0 * scale);
  const float lastU = static_cast<float>(s.width - 1), lastV = static_cast<float>(s.height - 1);
  Corner c[4] = {{-hx, -hy, 0, 0}, {hx, -hy, lastU, 0}, {hx, hy, lastU, lastV}, {-hx, hy, 0, lastV}};
  if (flags & kGfxMirror) {
    std::swap(c[0].u, c[1].u);
    std::swap(c[2].u, c[3].u);
  }
  if (angle != 0) {
    const double a = ReduceAngle(angle);
    const double cosA = std::cos(a), sinA = std::sin(a);
    for (Corner& k : c) {
      const double px = k.px, py = k.py;
      k.px = Single(cosA * px - sinA * py);
      k.py = Single(sinA * px + cosA * py);
    }
  }
  std::int32_t minY = 100000, maxY = -100000, minX = 100000, maxX = -100000;
  int top = 0;
  for (int i = 0; i < 4; ++i) {
    double px = std::floor(static_cast<double>(c[i].px) + x);
    double py = std::floor(static_cast<double>(c[i].py) + y);
    if (px != px || py != py) return;  // a rotated infinite scale
    px = std::fmin(std::fmax(px, -kCornerLimit), kCornerLimit);
    py = std::fmin(std::fmax(py, -kCornerLimit), kCornerLimit);
    c[i].px = static_cast<float>(px);
    c[i].py = static_cast<float>(py);
    const auto ix = static_cast<std::int32_t>(px), iy = static_cast<std::int32_t>(py);
    if (iy < minY) {
      minY = iy;
      top = i;
    }
    if (iy > maxY) maxY = iy;
    if (ix < minX) minX = ix;
    if (ix > maxX) maxX = ix;
  }
  if (minY == maxY || minY >= d.height || maxY < 0 || minX == maxX || minX >= d.width || maxX < 0) return;

  if (alpha == 255) {
    FillQuad(d, s, c, top, minY, maxY, CopyRule{});
  } else if (flags & kGfxShade) {
    FillQuad(d, s, c, top, minY, maxY, ShadeRule{256u - alpha});
  } else if (flags & kGfxRedEffect) {
    FillQuad(d, s, c, top, minY, maxY, RedEffectRule{EffectWeights(alpha)});
  } else if (flags & kGfxGreenBlueEffect) {
    FillQuad(d, s, c, top, minY, maxY, GreenBlueEffectRule{EffectWeights(alpha)});
  } else {
    BlendRule::Dividers dividers{};
    const BlendRule blend(alpha, dividers);
    FillQuad(d, s, c, top, minY, maxY, blend);
  }
}

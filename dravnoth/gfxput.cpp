// The rotating and scaling blit: the source rectangle becomes four corners,
// the quadrilateral is filled scanline by scanline between a left and a right
// edge walker, and texture positions step in fixed point across each span.
// Corner and edge values are singles exactly where they are stored as such:
// the drawn pixels depend on that rounding.
#include <cmath>
#include <cstdint>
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

// A span along one source row whose step is below one pixel (the integer
// step 0): it reads runs of consecutive source pixels, each run ending where
// the fraction does not carry and a source pixel repeats. The run lengths
// follow from the accumulator in closed form: after a pixel with fraction a
// the next steps carry while a stays at or above the deficit 100000 - duF,
// each carry taking the deficit off a.
template <class Rule>
void DrawRuns(std::uint32_t* out, std::int32_t count, const std::uint32_t* in, std::int32_t duF, const Rule& rule) {
  const std::int64_t deficit = kFraction - duF;
  std::int64_t acc = 0;
  std::int32_t i = 0;
  while (i < count) {
    const std::int64_t carries = deficit == 0 ? count : acc / deficit;
    const std::int32_t len = static_cast<std::int32_t>(carries + 1 < count - i ? carries + 1 : count - i);
    DrawRun(out + i, in, len, rule);
    i += len;
    in += len - 1;  // the run's last source pixel is read again by the next run
    acc += duF - carries * deficit;
  }
}

// One fixed-point step: the integer part, and one more when the fraction carries.
template <class Pos>
void Step(Pos& pos, Pos whole, std::int32_t fraction, std::int32_t& acc) {
  pos += whole;
  acc += fraction;
  if (acc >= kFraction) {
    ++pos;
    acc -= kFraction;
  }
}

template <class Rule>
void DrawSpan(std::uint32_t* out, std::int32_t count, const PixelView& src, SpanStep st, const Rule& rule) {
  const std::int64_t lastU = st.su + (count - 1) * st.duI + (static_cast<std::int64_t>(count - 1) * st.duF) / kFraction;
  const std::int64_t lastV = st.sv + (count - 1) * st.dvI + (static_cast<std::int64_t>(count - 1) * st.dvF) / kFraction;
  // Each step moves by the integer step or one more, so the positions are
  // monotonic: both ends inside the source means every read is inside.
  const bool inside = st.su >= 0 && st.su < src.width && lastU >= 0 && lastU < src.width && st.sv >= 0 &&
                      st.sv < src.height && lastV >= 0 && lastV < src.height;
  std::int32_t accU = 0, accV = 0;
  if (inside) {
    auto su = static_cast<std::int32_t>(st.su), sv = static_cast<std::int32_t>(st.sv);
    const auto duI = static_cast<std::int32_t>(st.duI), dvI = static_cast<std::int32_t>(st.dvI);
    if (duI == 0 && dvI == 0 && st.dvF == 0) {
      DrawRuns(out, count, src.Row32(sv) + su, st.duF, rule);
      return;
    }
    for (std::int32_t i = 0; i < count; ++i) {
      const std::uint32_t s = src.Row32(sv)[su];
      if (!IsMaskColor(s)) out[i] = rule(s, out[i]);
      Step(su, duI, st.duF, accU);
      Step(sv, dvI, st.dvF, accV);
    }
    return;
  }
  // Positions that leave the source are read at its nearest edge.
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

// Fixed-point stepper for one span of the given length.
SpanStep SpanStepper(const Walker& left, const Walker& right, std::int64_t xs, std::int64_t xe) {
  const float len = static_cast<float>(xe - xs);
  const float spanDu = Single(Single(right.edgeU - left.edgeU) / static_cast<double>(len));
  const float spanDv = Single(Single(right.edgeV - left.edgeV) / static_cast<double>(len));
  SpanStep st{};
  if (xs < 0) {
    const double t = static_cast<double>(-xs);
    st.su = ToInt(std::floor(t * spanDu + left.edgeU));
    st.sv = ToInt(std::floor(t * spanDv + left.edgeV));
  } else {
    st.su = ToInt(std::floor(static_cast<double>(left.edgeU)));
    st.sv = ToInt(std::floor(static_cast<double>(left.edgeV)));
  }
  const double uI = std::floor(static_cast<double>(spanDu));
  const double vI = std::floor(static_cast<double>(spanDv));
  st.duI = ToInt(uI);
  st.dvI = ToInt(vI);
  st.duF = static_cast<std::int32_t>(std::nearbyint((spanDu - uI) * kFraction));
  st.dvF = static_cast<std::int32_t>(std::nearbyint((spanDv - vI) * kFraction));
  return st;
}

template <class Rule>
void FillQuad(const PixelView& dst, const PixelView& src, const Corner* corners, int top, std::int32_t minY,
              std::int32_t maxY, const Rule& rule) {
  Walker walkers[2] = {{top, -1}, {top, +1}};
  for (std::int32_t y = minY; y < maxY;) {
    for (Walker& w : walkers) {
      if (static_cast<float>(y) == corners[w.current].py) NextEdge(w, corners);
    }
    if (y >= 0) {
      std::int64_t xs = ToInt(std::nearbyint(static_cast<double>(walkers[0].edgeX)));
      std::int64_t xe = ToInt(std::nearbyint(static_cast<double>(walkers[1].edgeX)));
      if (xs < dst.width && xe > 0 && xe != xs) {
        const SpanStep st = SpanStepper(walkers[0], walkers[1], xs, xe);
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
    const BlendRule blend(alpha);
    FillQuad(d, s, c, top, minY, maxY, blend);
  }
}

// The rotating and scaling blit, through the exported GFXPut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "dravnoth/dravnoth.h"
#include "helpers/picture.h"

using gfxtest::Picture;

namespace {

// Background fill, opaque. Sampled treats any pixel still equal to it as untouched, so no source
// pixel these tests read may have this value.
constexpr std::uint32_t kBack = 0xFF101010u;

// The source pixel each destination pixel shows (or -1 for untouched), row by row.
std::vector<std::vector<int>> Sampled(const Picture& dst, const Picture& src) {
  // One entry per destination pixel, indexed [y][x], each starting at -1 for "not drawn".
  std::vector<std::vector<int>> out(dst.Height(), std::vector<int>(dst.Width(), -1));
  for (int y = 0; y < dst.Height(); ++y)
    for (int x = 0; x < dst.Width(); ++x) {
      const std::uint32_t p = dst.At(x, y);
      if (p == kBack) continue;
      // Numbered sources hold the column in the low byte and the row in the next byte
      // (UnrotatedSpansStepTheSourceInFixedPoint expects 0xFF000000 | row << 8 | column). The two
      // checks fail if a drawn value names a pixel outside the source.
      const int sx = p & 0xFF, sy = (p >> 8) & 0xFF;
      EXPECT_LT(sx, src.Width());
      EXPECT_LT(sy, src.Height());
      // Packs a source pixel as row * 100 + column, so row 1, column 2 becomes 102. This only
      // stays unambiguous for sources under 100 columns wide.
      out[y][x] = sy * 100 + sx;
    }
  return out;
}

// One unrotated, scale-1 placement. The expected picture is the rectangle that starts at firstCol,
// firstRow and is columns.size() by rows.size(). Every other pixel must stay background.
struct Placement {
  const char* name;
  int x, y;
  std::uint8_t flags;
  int srcSize;
  int firstCol, firstRow;   // top-left destination pixel drawn
  std::vector<int> columns;  // source column shown in each destination column
  std::vector<int> rows;     // source row shown in each destination row
};

// Lets gtest print a case by its name.
void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }

class PutPlacement : public ::testing::TestWithParam<Placement> {};

TEST_P(PutPlacement, CoversTheExpectedPixels) {
  const Placement& c = GetParam();
  Picture src = Picture::Numbered(c.srcSize, c.srcSize);
  // The fourth argument gives the picture three pad words past each row. They are checked at the
  // end to catch writes past the row's end.
  Picture dst(16, 16, kBack, 3);
  // At alpha 255 with no mask pixel, each covered pixel is a plain copy of its source pixel.
  GFXPut(dst.Data(), src.Data(), static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y), 1.0f, 0.0f, c.flags,
         255);
  const auto got = Sampled(dst, src);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // i and j are this pixel's offset into the expected rectangle. They are negative or too
      // large outside it.
      const int i = x - c.firstCol, j = y - c.firstRow;
      const bool inside = i >= 0 && i < static_cast<int>(c.columns.size()) && j >= 0 && j < static_cast<int>(c.rows.size());
      const int want = inside ? c.rows[j] * 100 + c.columns[i] : -1;
      EXPECT_EQ(got[y][x], want) << "at " << x << "," << y;
    }
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(dst.Pad(x, y), 0xDEADBEEFu);
}

// Centred traced: a 4-wide source at x 6 has corners at floor(6 - 2) = 4 and 8, and step 3/4 = 0 +
// 75000/100000. su goes 0, 0 (75000), 1 (50000 left), 2, giving {0, 0, 1, 2}. TopLeftMirrored
// moves the centre by h >> 1 = 2 to (8, 8). The swapped u gives step -0.75, stored as -1 plus
// 25000, so 3, 2, 1, 0. CutAtTheLeft starts at corner -4 with step 7/8, so su = floor(4 * 0.875) =
// 3, then 3, 4, 5. MostlyCutAtTheLeft starts at floor(7 * 0.875) = 6.
INSTANTIATE_TEST_SUITE_P(
    AtAngleZero, PutPlacement,
    ::testing::Values(
        // Centred: the step is (w - 1) / w, so the first line shows twice and the last not at all.
        Placement{"Centred", 6, 6, 0, 4, 4, 4, {0, 0, 1, 2}, {0, 0, 1, 2}},
        Placement{"CentredOdd", 6, 6, 0, 5, 3, 3, {0, 0, 1, 2, 3}, {0, 0, 1, 2, 3}},
        // Top-left anchor, mirrored: every column, in reverse order.
        Placement{"TopLeftMirrored", 6, 6, kGfxMirror | kGfxDownHalf | kGfxRightHalf, 4, 6, 6, {3, 2, 1, 0},
                  {0, 0, 1, 2}},
        Placement{"BottomRight", 6, 6, kGfxUpHalf | kGfxLeftHalf, 4, 2, 2, {0, 0, 1, 2}, {0, 0, 1, 2}},
        // Past the right and bottom edges: drawn up to the last row and column.
        Placement{"PastRightAndBottom", 15, 15, 0, 4, 13, 13, {0, 0, 1}, {0, 0, 1}},
        // Cut at column 0: the source position jumps to floor(cut x step) and
        // the fraction starts afresh, so the cut span is not a window on the whole one.
        Placement{"CutAtTheLeft", 0, 8, 0, 8, 0, 4, {3, 3, 4, 5}, {0, 0, 1, 2, 3, 4, 5, 6}},
        Placement{"MostlyCutAtTheLeft", -3, 8, 0, 8, 0, 4, {6}, {0, 0, 1, 2, 3, 4, 5, 6}}),
    [](const ::testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

// Drawing past the top, right or bottom edge gives what a larger canvas
// shows through a window of the destination's size: those cuts never shift.
TEST(Put, ClipsAtTopRightAndBottomLikeAWindowOnALargerCanvas) {
  // The 12-pixel offset puts every placement tried here (corners from 5 to 33) wholly inside the
  // 40x40 canvas, so the large picture is never clipped.
  Picture src = Picture::Numbered(8, 8);
  const int offset = 12;
  for (int x : {4, 8, 14, 17}) {
    for (int y : {-3, 0, 2, 8, 14, 17}) {
      Picture small(16, 16, kBack, 1);
      Picture large(40, 40, kBack);
      GFXPut(small.Data(), src.Data(), static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 1.0f, 0.0f, 0, 255);
      GFXPut(large.Data(), src.Data(), static_cast<std::int16_t>(x + offset), static_cast<std::int16_t>(y + offset),
             1.0f, 0.0f, 0, 255);
      for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i)
          ASSERT_EQ(small.At(i, j), large.At(i + offset, j + offset)) << "drawn at " << x << "," << y;
    }
  }
}

// At angle 0 every span reads one source row, stepping its column by an
// integer and a fraction in 1/100000 units; this walks those steps one pixel
// at a time, as plainly as they are defined, for scales on both sides of 1.
TEST(Put, UnrotatedSpansStepTheSourceInFixedPoint) {
  // Worked for scale 1: left = floor(-6.5 + 30) = 23 and right = 36, giving 13 columns. The step
  // is 12/13, stored as 0 plus round(92307.69) = 92308.
  const int w = 13, h = 9, x = 30, y = 30;
  Picture src = Picture::Numbered(w, h);
  for (float scale : {0.3f, 0.75f, 1.0f, 1.25f, 1.7f, 2.5f, 3.3f}) {
    Picture dst(64, 64, kBack);
    GFXPut(dst.Data(), src.Data(), x, y, scale, 0.0f, 0, 255);
    // The same corner arithmetic as the blit at angle 0: half the size times the scale, made a
    // float, offset by the anchor and floored. The right and bottom edges are exclusive.
    const auto left = static_cast<int>(std::floor(static_cast<float>(-(w / 2.0) * scale) + x));
    const auto right = static_cast<int>(std::floor(static_cast<float>(w / 2.0 * scale) + x));
    const auto top = static_cast<int>(std::floor(static_cast<float>(-(h / 2.0) * scale) + y));
    const auto bottom = static_cast<int>(std::floor(static_cast<float>(h / 2.0 * scale) + y));
    // A column step spans w - 1 source columns over the drawn width, so the last drawn column
    // never quite reaches w - 1 unless the steps round up to it.
    const float spanDu = static_cast<float>(w - 1) / static_cast<float>(right - left);
    const float dv = static_cast<float>(h - 1) / static_cast<float>(bottom - top);
    const int duI = static_cast<int>(std::floor(spanDu));
    // Rounds to nearest, matching the lrint the step-by-step blit uses.
    const int duF = static_cast<int>(std::nearbyint((spanDu - duI) * 100000.0));
    float edgeV = 0;
    for (int row = 0; row < 64; ++row) {
      // Each row restarts at source column 0 with an empty accumulator. Columns carry only through
      // the fixed-point steps, while rows come from a float edge.
      int su = 0, acc = 0;
      for (int col = 0; col < 64; ++col) {
        const bool drawn = row >= top && row < bottom && col >= left && col < right;
        const std::uint32_t want =
            drawn ? 0xFF000000u | static_cast<std::uint32_t>(static_cast<int>(std::floor(edgeV)) << 8 | su) : kBack;
        ASSERT_EQ(dst.At(col, row), want) << "scale " << scale << " at " << col << "," << row;
        if (drawn) {
          su += duI;
          acc += duF;
          if (acc >= 100000) {
            ++su;
            acc -= 100000;
          }
        }
      }
      // edgeV is still 0 on the top row and grows by dv once per row after that, as an edge
      // walker's float would.
      if (row >= top) edgeV += dv;
    }
  }
}

// Scales below 0.001 are raised to 0.001. The half width 0.002 then floors to corners 5 and 6
// around the anchor 6, so one pixel at (5, 5) shows source (0, 0).
TEST(Put, ScaleZeroOrBelowDrawsOnePixelOfTheTopLeft) {
  Picture src = Picture::Numbered(4, 4);
  for (float scale : {0.0f, -2.0f}) {
    Picture dst(16, 16, kBack);
    GFXPut(dst.Data(), src.Data(), 6, 6, scale, 0.0f, 0, 255);
    const auto got = Sampled(dst, src);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) EXPECT_EQ(got[y][x], (x == 5 && y == 5) ? 0 : -1);
  }
}

// Returns every destination pixel row by row, so two calls compare equal only if their whole
// pictures match.
std::vector<std::uint32_t> Drawn(float angle, float scale = 1.0f) {
  Picture src = Picture::Numbered(9, 6);
  Picture dst(24, 24, kBack);
  GFXPut(dst.Data(), src.Data(), 12, 11, scale, angle, 0, 255);
  std::vector<std::uint32_t> out;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) out.push_back(dst.At(x, y));
  return out;
}

TEST(Put, AnglesAreReducedInSingles) {
  // Negative angles are raised by adding 2π in float until they are non-negative. These pairs must
  // reach the same single-precision value as 270 does.
  EXPECT_EQ(Drawn(-90.0f), Drawn(270.0f));
  EXPECT_EQ(Drawn(-450.0f, 1.3f), Drawn(270.0f, 1.3f));
  // 360 degrees leaves a rotation of about 1.7e-7 radians after the single
  // reduction, which already moves a floored corner.
  EXPECT_NE(Drawn(360.0f), Drawn(0.0f));
}

TEST(Put, QuarterTurnClockwise) {
  // A 2-pixel-wide strip turned by 90 degrees stands upright with its first
  // row on the right.
  Picture src = Picture::Numbered(4, 2);
  Picture dst(16, 16, kBack);
  GFXPut(dst.Data(), src.Data(), 8, 8, 1.0f, 90.0f, 0, 255);
  const auto got = Sampled(dst, src);
  // Remembers the last destination column that shows source row 0, column 0 (value 0) and row 1,
  // column 0 (value 100).
  int rowZeroX = -1, rowOneX = -1;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      if (got[y][x] == 0) rowZeroX = x;
      if (got[y][x] == 100) rowOneX = x;
    }
  ASSERT_NE(rowZeroX, -1);
  ASSERT_NE(rowOneX, -1);
  EXPECT_GT(rowZeroX, rowOneX);
}

// A 4x4 source turned by 90 degrees at (6, 6), worked by hand: the single
// angle is a little above pi / 2, so the turned corners land at (8, 4), (7, 8),
// (4, 7) and (4, 4) after flooring, and the fixed-point steps give this
// slightly skewed picture (source row * 100 + column, -1 untouched).
TEST(Put, QuarterTurnGivesTheWorkedPixels) {
  Picture src = Picture::Numbered(4, 4);
  Picture dst(12, 12, kBack);
  GFXPut(dst.Data(), src.Data(), 6, 6, 1.0f, 90.0f, 0, 255);
  const std::vector<std::vector<int>> want = {
      {300, 200, 100, 0},
      {301, 200, 100, 0},
      {302, 201, 101, 1},
      {303, 202, 102, -1},
  };
  const auto got = Sampled(dst, src);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      // Only the 4x4 block at (4, 4) may be drawn. Its one -1 cell must still be background.
      const bool inside = x >= 4 && x < 8 && y >= 4 && y < 8;
      EXPECT_EQ(got[y][x], inside ? want[y - 4][x - 4] : -1) << "at " << x << "," << y;
    }
}

// The blit written out one pixel at a time, step by step as it is defined,
// with plain per-channel arithmetic; reads outside the source are taken at its
// nearest edge, as the library does.
namespace reference {

// Follows one edge of the turned quad down the scanlines. current is the corner the edge heads
// for, and step 3 or 1 goes backward or forward round the corners. edge* hold the x and source
// position on the present scanline, and the d* fields are their per-scanline increments.
struct Walker {
  int current, step;
  float edgeX = 0, edgeU = 0, edgeV = 0, dx = 0, du = 0, dv = 0;
};

std::uint32_t Channel(std::uint32_t c, int shift) { return (c >> shift) & 0xFF; }

// Pixel rule, in priority order. The mask colour leaves the destination whatever its alpha. Alpha
// 255 copies the source, alpha included, before any effect. Alpha 0 leaves the destination. Shade
// wins over red, and red wins over green-blue.
std::uint32_t Rule(std::uint32_t s, std::uint32_t d, std::uint8_t flags, std::uint32_t a) {
  if ((s & 0xFFFFFF) == 0xFF00FF) return d;
  if (a == 255) return s;
  if (a == 0) return d;
  std::uint32_t out = 0xFF000000u;
  if (flags & kGfxShade) {
    // Shade ignores the source and darkens the destination: white at alpha 128 gives 255 * 128 >>
    // 8 = 0x7F.
    for (int sh : {0, 8, 16}) out |= ((Channel(d, sh) * (256 - a)) >> 8) << sh;
    return out;
  }
  // A weights the effect value and B the source's own value. For alpha 128, A = 32768, B = 32640
  // and T = 65408.
  const std::uint32_t A = 256 * a, B = 255 * (256 - a), T = A + B;
  if (flags & kGfxRedEffect) {
    const std::uint32_t r = Channel(s, 16);
    // Red is pulled toward a third of itself: 0xF0 gives (32640 * 240 + 32768 * 80) / 65408 = 159
    // = 0x9F. Green and blue pass through.
    return out | ((B * r + A * (r / 3)) / T) << 16 | (s & 0xFFFF);
  }
  if (flags & kGfxGreenBlueEffect) {
    const std::uint32_t g = Channel(s, 8), b = Channel(s, 0);
    // Green is pulled toward half and blue toward a quarter of itself, while red passes through.
    return out | (s & 0xFF0000) | ((B * g + A * (g / 2)) / T) << 8 | (B * b + A * (b / 4)) / T;
  }
  const std::uint32_t da = d >> 24;
  // A fully transparent destination takes the source unchanged, its alpha included.
  if (da == 0) return s;
  if (da == 255) {
    // For an opaque destination, red 0x0A under 0xC8 at alpha 128 gives (10 * 128 + 200 * 128) >>
    // 8 = 0x69.
    for (int sh : {0, 8, 16}) out |= ((Channel(d, sh) * (256 - a) + Channel(s, sh) * a) >> 8) << sh;
    return out;
  }
  // For a translucent destination, its alpha scales its weight. Destination alpha 100 gives Bd =
  // 12800 and Td = 45568, and the output alpha is Td >> 8 = 0xB2.
  const std::uint32_t Bd = da * (256 - a), Td = A + Bd;
  out = (Td >> 8) << 24;
  for (int sh : {0, 8, 16}) out |= ((Bd * Channel(d, sh) + A * Channel(s, sh)) / Td) << sh;
  return out;
}

void Put(Picture& dst, const Picture& src, std::int16_t x, std::int16_t y, float scale, float angle,
         std::uint8_t flags, std::uint8_t alpha) {
  if (scale < 0.001) scale = 0.001f;
  const int w = src.Width(), h = src.Height(), dw = dst.Width(), dh = dst.Height();
  // The half-size shifts use the source size before scaling, and opposite flags cancel each other.
  if (flags & kGfxDownHalf) y = static_cast<std::int16_t>(y + (h >> 1));
  if (flags & kGfxUpHalf) y = static_cast<std::int16_t>(y - (h >> 1));
  if (flags & kGfxRightHalf) x = static_cast<std::int16_t>(x + (w >> 1));
  if (flags & kGfxLeftHalf) x = static_cast<std::int16_t>(x - (w >> 1));
  const float hw = static_cast<float>(w / 2.0 * scale), hh = static_cast<float>(h / 2.0 * scale);
  // Corners go top-left, top-right, bottom-right, bottom-left in y-down screen space. The u and v
  // arrays give the source position at each corner.
  float px[4] = {-hw, hw, hw, -hw}, py[4] = {-hh, -hh, hh, hh};
  float u[4] = {0, static_cast<float>(w - 1), static_cast<float>(w - 1), 0};
  float v[4] = {0, 0, static_cast<float>(h - 1), static_cast<float>(h - 1)};
  // Mirroring swaps the column ends along the top and bottom edges, so spans step u downward.
  if (flags & kGfxMirror) {
    std::swap(u[0], u[1]);
    std::swap(u[2], u[3]);
  }
  // At angle 0 the corners skip the trig, so cos(0) rounding never moves them.
  if (angle != 0) {
    // Degrees become radians in float and are reduced in float. Only the cos and sin are taken in
    // double.
    float a = static_cast<float>(angle * 0.0174532925199433);
    while (a < 0) a = static_cast<float>(a + 6.283185307179586);
    while (a >= 6.283185307179586) a = static_cast<float>(a - 6.283185307179586);
    const double c = std::cos(static_cast<double>(a)), s = std::sin(static_cast<double>(a));
    for (int i = 0; i < 4; ++i) {
      const double ox = px[i], oy = py[i];
      px[i] = static_cast<float>(c * ox - s * oy);
      py[i] = static_cast<float>(s * ox + c * oy);
    }
  }
  int minY = 100000, maxY = -100000, minX = 100000, maxX = -100000, top = 0;
  for (int i = 0; i < 4; ++i) {
    // Corners are floored to whole pixels after the anchor is added. A NaN corner fails every
    // comparison below, so the sentinels remain and the return check ends the call.
    px[i] = static_cast<float>(std::floor(static_cast<double>(px[i]) + x));
    py[i] = static_cast<float>(std::floor(static_cast<double>(py[i]) + y));
    if (py[i] < minY) {
      minY = static_cast<int>(py[i]);
      // Strict < keeps the lowest-numbered corner on a tie.
      top = i;
    }
    if (py[i] > maxY) maxY = static_cast<int>(py[i]);
    if (px[i] < minX) minX = static_cast<int>(px[i]);
    if (px[i] > maxX) maxX = static_cast<int>(px[i]);
  }
  // Nothing is drawn for a quad with zero height or width or lying wholly off the canvas.
  if (minY == maxY || minY >= dh || maxY < 0 || minX == maxX || minX >= dw || maxX < 0) return;
  // Unrotated, with top = 0, walker 0 goes to corner 3 (the left edge). Walker 1 passes the level
  // corner 1 and goes to corner 2 (the right edge).
  Walker walker[2] = {{top, 3}, {top, 1}};  // 3 steps back by one, modulo 4
  for (int Y = minY; Y < maxY;) {
    for (Walker& k : walker) {
      // A walker takes a new edge only when the scanline reaches the corner it was heading for.
      if (Y != py[k.current]) continue;
      int next = (k.current + k.step) % 4;
      // Level edges are skipped, so dy below is never zero.
      while (py[next] == py[k.current]) {
        k.current = next;
        next = (k.current + k.step) % 4;
      }
      k.edgeX = px[k.current];
      k.edgeU = u[k.current];
      k.edgeV = v[k.current];
      const float dy = py[next] - py[k.current];
      k.dx = static_cast<float>(px[next] - k.edgeX) / dy;
      k.du = static_cast<float>(u[next] - k.edgeU) / dy;
      k.dv = static_cast<float>(v[next] - k.edgeV) / dy;
      k.current = next;
    }
    // Rows above the canvas still advance the edges but draw nothing.
    if (Y >= 0) {
      long xs = std::lrint(walker[0].edgeX), xe = std::lrint(walker[1].edgeX);
      // Spans wholly right of the canvas, wholly left of it, or of zero width are skipped.
      if (xs < dw && xe > 0 && xe != xs) {
        const float len = static_cast<float>(xe - xs);
        const float spanDu = static_cast<float>(walker[1].edgeU - walker[0].edgeU) / len;
        const float spanDv = static_cast<float>(walker[1].edgeV - walker[0].edgeV) / len;
        long su, sv;
        // For a left cut, the start is recomputed from the edge as floor(cut * step + edgeU) and
        // the accumulators start at zero. The clipped span is therefore not a window on the
        // unclipped one.
        if (xs < 0) {
          const double t = static_cast<double>(-xs);
          su = static_cast<long>(std::floor(t * spanDu + walker[0].edgeU));
          sv = static_cast<long>(std::floor(t * spanDv + walker[0].edgeV));
          xs = 0;
        } else {
          su = static_cast<long>(std::floor(walker[0].edgeU));
          sv = static_cast<long>(std::floor(walker[0].edgeV));
        }
        if (xe > dw) xe = dw;
        // floor keeps each fraction in [0, 100000), so a step of -0.75 becomes -1 plus 25000.
        const long duI = static_cast<long>(std::floor(spanDu)), dvI = static_cast<long>(std::floor(spanDv));
        const long duF = std::lrint((spanDu - static_cast<double>(duI)) * 100000);
        const long dvF = std::lrint((spanDv - static_cast<double>(dvI)) * 100000);
        long accU = 0, accV = 0;
        for (long X = xs; X < xe; ++X) {
          // Positions outside the source read its nearest edge pixel.
          const long cu = std::clamp(su, 0L, static_cast<long>(w - 1)), cv = std::clamp(sv, 0L, static_cast<long>(h - 1));
          std::uint32_t& d = dst.At(static_cast<int>(X), Y);
          d = Rule(src.At(static_cast<int>(cu), static_cast<int>(cv)), d, flags, alpha);
          su += duI;
          accU += duF;
          if (accU >= 100000) {
            ++su;
            accU -= 100000;
          }
          sv += dvI;
          accV += dvF;
          if (accV >= 100000) {
            ++sv;
            accV -= 100000;
          }
          // Negative steps never carry the position below zero.
          if (su < 0) su = 0;
          if (sv < 0) sv = 0;
        }
      }
    }
    for (Walker& k : walker) {
      k.edgeX += k.dx;
      k.edgeU += k.du;
      k.edgeV += k.dv;
    }
    ++Y;
    // Scanlines stop at the canvas bottom, so the bottom clip never changes what earlier rows
    // drew.
    if (Y == dh) break;
  }
}

}  // namespace reference

// Every pixel of rotated, scaled, mirrored, anchored and clipped blits, with
// each pixel rule, against the step-by-step version above.
TEST(Put, MatchesTheStepByStepBlitPixelForPixel) {
  struct Size {
    int w, h;
  };
  const Size sizes[] = {{4, 4}, {5, 5}, {9, 6}, {2, 7}, {31, 17}, {70, 9}};
  const float scales[] = {0.0f, 0.3f, 1.0f, 1.7f, 2.5f};
  const float angles[] = {0.0f, 10.0f, 33.0f, 45.0f, 90.0f, -90.0f, 135.0f, 180.0f, 200.5f, 270.0f, 359.9f, 360.0f,
                          -1000.0f, 12345.0f};
  const int points[][2] = {{20, 15}, {-3, 4}, {38, 28}, {0, 0}, {41, -2}};
  const std::uint8_t flagSets[] = {0,
                                   kGfxMirror,
                                   kGfxMirror | kGfxDownHalf | kGfxRightHalf,
                                   kGfxUpHalf | kGfxLeftHalf,
                                   kGfxShade,
                                   kGfxRedEffect,
                                   kGfxGreenBlueEffect,
                                   kGfxMirror | kGfxRedEffect | kGfxGreenBlueEffect};
  const std::uint8_t alphas[] = {255, 128, 1, 254};
  int cases = 0;
  for (const Size& sz : sizes) {
    Picture src = Picture::Numbered(sz.w, sz.h);
    // The mask colour with alpha 0x40 must still be skipped.
    src.At(sz.w / 2, sz.h / 2) = 0x40FF00FFu;  // a mask pixel
    // A half-transparent pixel, so copies must carry the source alpha.
    src.At(0, sz.h - 1) = 0x80C86432u;
    for (float scale : scales)
      for (float angle : angles)
        for (const auto& pt : points) {
          // The flag set cycles every case and the alpha every eight cases, so each flag set meets
          // each alpha over the run.
          const std::uint8_t flags = flagSets[cases % 8];
          const std::uint8_t alpha = alphas[(cases / 8) % 4];
          ++cases;
          Picture want(40, 30, kBack, 2), got(40, 30, kBack, 2);
          for (Picture* p : {&want, &got})
            for (int y = 0; y < 30; ++y)
              for (int x = 0; x < 40; ++x) p->At(x, y) = static_cast<std::uint32_t>((x * 7 + y * 13) % 4 * 0x55) << 24 | 0x00A0B0C0u;
          const auto sx = static_cast<std::int16_t>(pt[0]), sy = static_cast<std::int16_t>(pt[1]);
          reference::Put(want, src, sx, sy, scale, angle, flags, alpha);
          GFXPut(got.Data(), src.Data(), sx, sy, scale, angle, flags, alpha);
          for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 42; ++x) {
              const std::uint32_t g = x < 40 ? got.At(x, y) : got.Pad(x - 40, y);
              const std::uint32_t e = x < 40 ? want.At(x, y) : want.Pad(x - 40, y);
              ASSERT_EQ(g, e) << std::hex << "pixel " << std::dec << x << "," << y << " of " << sz.w << "x" << sz.h
                              << " at " << pt[0] << "," << pt[1] << " scale " << scale << " angle " << angle
                              << " flags " << int{flags} << " alpha " << int{alpha};
            }
        }
  }
}

// A picture drawn onto itself reads each source pixel before or after it is
// overwritten exactly as the pixel by pixel blit does, whichever way the
// copy overlaps.
TEST(Put, APictureDrawnOntoItselfIsCopiedInOrder) {
  for (int dx : {-20, -5, -1, 1, 5, 20, 40}) {
    for (float scale : {1.0f, 0.5f}) {
      Picture want = Picture::Numbered(64, 12);
      want.At(40, 3) = 0x00FF00FFu;  // a mask pixel among runs long enough for whole blocks
      Picture got = want;
      const auto x = static_cast<std::int16_t>(32 + dx);
      // The reference reads and writes the same picture pixel by pixel, so later reads see earlier
      // writes. GFXPut must leave the same result.
      reference::Put(want, want, x, 6, scale, 0.0f, 0, 255);
      GFXPut(got.Data(), got.Data(), x, 6, scale, 0.0f, 0, 255);
      for (int y = 0; y < 12; ++y)
        for (int px = 0; px < 64; ++px)
          ASSERT_EQ(got.At(px, y), want.At(px, y)) << px << "," << y << " shifted " << dx << " scale " << scale;
    }
  }
}

TEST(Put, HugeScalesStayInsideTheSource) {
  Picture src = Picture::Numbered(4, 4);
  for (float scale : {1e6f, 3e38f, std::numeric_limits<float>::infinity()}) {
    for (float angle : {0.0f, 33.0f}) {
      Picture dst(16, 16, kBack);
      GFXPut(dst.Data(), src.Data(), 6, 6, scale, angle, 0, 255);
      // The result is dropped; Sampled's range checks are the assertions.
      Sampled(dst, src);  // every drawn pixel names a real source pixel
    }
  }
}

TEST(Put, DrawsNothingForRefusedPictures) {
  Picture src = Picture::Numbered(4, 4);
  Picture tiny(1, 4, 0xFF000000u);
  Picture smallDst(3, 16, kBack);
  Picture dst(16, 16, kBack);
  GFXPut(dst.Data(), nullptr, 6, 6, 1.0f, 0.0f, 0, 255);
  GFXPut(nullptr, src.Data(), 6, 6, 1.0f, 0.0f, 0, 255);
  GFXPut(dst.Data(), tiny.Data(), 6, 6, 1.0f, 0.0f, 0, 255);
  GFXPut(smallDst.Data(), src.Data(), 1, 6, 1.0f, 0.0f, 0, 255);
  // Alpha 0 leaves every destination pixel as it was.
  GFXPut(dst.Data(), src.Data(), 6, 6, 1.0f, 0.0f, 0, 0);
  GFXPut(dst.Data(), src.Data(), 6, 6, 1.0f, std::numeric_limits<float>::quiet_NaN(), 0, 255);
  // A 2-byte-per-pixel source against a 4-byte destination.
  Picture wide = Picture::Numbered(4, 4);
  static_cast<std::uint32_t*>(wide.Data())[1] = 2;
  GFXPut(dst.Data(), wide.Data(), 6, 6, 1.0f, 0.0f, 0, 255);
  // Every refused call must have left dst as background, and smallDst's three columns must be
  // unchanged too.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      EXPECT_EQ(dst.At(x, y), kBack);
      if (x < 3) {
        EXPECT_EQ(smallDst.At(x, y), kBack);
      }
    }
}

TEST(Put, SkipsTheMaskColourWhateverItsAlpha) {
  Picture src(4, 4, 0x12345678u);
  src.At(1, 0) = 0x00FF00FFu;
  src.At(2, 0) = 0xFFFF00FFu;
  src.At(3, 0) = 0x7FFF00FEu;  // one step off: drawn
  Picture dst(16, 16, kBack);
  // The centre moves to (4, 4), so columns 2 to 5 show source columns 0, 0, 1, 2.
  GFXPut(dst.Data(), src.Data(), 2, 2, 1.0f, 0.0f, kGfxDownHalf | kGfxRightHalf, 255);
  // Destination columns 2..5 show source columns 0, 0, 1, 2 in its first rows.
  EXPECT_EQ(dst.At(2, 2), 0x12345678u);  // the source's own alpha is copied
  // Source column 1 is the mask colour with alpha 0, and column 2 is the same colour with alpha
  // 0xFF. Both leave the background.
  EXPECT_EQ(dst.At(4, 2), kBack);
  EXPECT_EQ(dst.At(5, 2), kBack);
  Picture shifted(16, 16, kBack);
  // The centre moves to (3, 4) and the columns are mirrored, so column 1 shows source column 3.
  GFXPut(shifted.Data(), src.Data(), 1, 2, 1.0f, 0.0f, kGfxDownHalf | kGfxRightHalf | kGfxMirror, 255);
  EXPECT_EQ(shifted.At(1, 2), 0x7FFF00FEu);
}

struct RuleCase {
  const char* name;
  std::uint32_t src, dst;
  std::uint8_t flags, alpha;
  std::uint32_t want;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class PutPixelRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(PutPixelRule, GivesTheExpectedPixel) {
  const RuleCase& c = GetParam();
  Picture src(4, 4, c.src);
  Picture dst(8, 8, c.dst);
  GFXPut(dst.Data(), src.Data(), 4, 4, 1.0f, 0.0f, c.flags, c.alpha);
  // A uniform 4x4 source at (4, 4) covers 2 to 5, so (3, 3) is drawn whatever pixel it samples,
  // while (0, 0) must stay untouched.
  EXPECT_EQ(dst.At(3, 3), c.want) << std::hex << dst.At(3, 3);
  EXPECT_EQ(dst.At(0, 0), c.dst);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PutPixelRule,
    ::testing::Values(
        RuleCase{"Copy", 0x80C86432u, 0xFF0A141Eu, 0, 255, 0x80C86432u},
        RuleCase{"CopyIgnoresEffects", 0x80C86432u, 0xFF0A141Eu, kGfxShade | kGfxRedEffect, 255, 0x80C86432u},
        RuleCase{"BlendOverTransparent", 0x80C86432u, 0x000A141Eu, 0, 128, 0x80C86432u},
        RuleCase{"BlendOverOpaque", 0x80C86432u, 0xFF0A141Eu, 0, 128, 0xFF693C28u},
        RuleCase{"BlendOverTranslucent", 0x80C86432u, 0x640A141Eu, 0, 128, 0xB2924D2Cu},
        RuleCase{"ShadeWhite", 0x80C86432u, 0xFFFFFFFFu, kGfxShade, 128, 0xFF7F7F7Fu},
        RuleCase{"ShadeWinsOverEffects", 0x80C86432u, 0x00FFFFFFu, kGfxShade | kGfxRedEffect, 128, 0xFF7F7F7Fu},
        RuleCase{"RedEffect", 0x80F01020u, 0xFF0A141Eu, kGfxRedEffect, 128, 0xFF9F1020u},
        RuleCase{"RedEffectWinsOverGreenBlue", 0x80F01020u, 0xFF0A141Eu, kGfxRedEffect | kGfxGreenBlueEffect, 128,
                 0xFF9F1020u},
        RuleCase{"GreenBlueEffect", 0x80F0C864u, 0xFF0A141Eu, kGfxGreenBlueEffect, 128, 0xFFF0953Eu}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

}  // namespace

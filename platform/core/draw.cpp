/*
 * Draws pixels, lines, boxes, circles and turtle-command paths onto a Surface of 1, 2 or 4 bytes
 * per pixel. Public calls clip first, then go through two helpers. Plot writes one in-bounds pixel
 * and blends only on 32-bit surfaces. FillSpan clips a row and fills it with memset, std::fill or
 * per-pixel Plot. Coordinates from reals and from commands are held within plus or minus 2^28, so
 * the sums on them stay within range.
 */
#include "platform/core/draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace plat::core {

namespace {

// Saturation limit of 2^28; twice it still fits in an int.
constexpr int kFar = 1 << 28;

// No bounds check is done here, so callers pass only in-surface x and y. 16-bit pixels go through
// memcpy, which needs no alignment at row + 2 * x.
inline void Plot(const Surface& s, int x, int y, ColorValue c, Ink ink) {
  std::uint8_t* row = s.Row(y);
  switch (s.bpp) {
    case 1:
      row[x] = static_cast<std::uint8_t>(c);
      break;
    case 2: {
      const auto v = static_cast<std::uint16_t>(c);
      std::memcpy(row + 2 * x, &v, 2);
      break;
    }
    default: {
      auto* p = reinterpret_cast<std::uint32_t*>(row) + x;
      *p = ink == Ink::Blend ? BlendOver(c, *p) : c;
    }
  }
}

void FillSpan(const Surface& s, int y, int x1, int x2, ColorValue c, Ink ink) {
  if (y < 0 || y >= s.height) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, s.width - 1);
  if (x1 > x2) return;
  std::uint8_t* row = s.Row(y);
  if (s.bpp == 1) {
    // An 8-bit surface stores only the low byte of the colour.
    std::memset(row + x1, static_cast<int>(c & 255), static_cast<size_t>(x2 - x1 + 1));
  } else if (s.bpp == 4 && !(ink == Ink::Blend && (c >> 24) != 255)) {
    // 32-bit rows take the fast fill unless a translucent colour must blend; at alpha 255,
    // BlendOver would copy the colour anyway.
    std::fill(reinterpret_cast<std::uint32_t*>(row) + x1, reinterpret_cast<std::uint32_t*>(row) + x2 + 1, c);
  } else {
    // 16-bit rows and translucent blends go pixel by pixel.
    for (int x = x1; x <= x2; ++x) Plot(s, x, y, c, ink);
  }
}

}  // namespace

int RoundCoordinate(double v) {
  // NaN compares unequal to itself and is sent far off the surface.
  if (!(v == v)) return -kFar;
  const double r = std::round(v);  // halves away from zero
  if (r > kFar) return kFar;
  if (r < -kFar) return -kFar;
  return static_cast<int>(r);
}

void PutPixel(const Surface& s, int x, int y, ColorValue c, Ink ink) {
  if (s.Valid() && s.Contains(x, y)) Plot(s, x, y, c, ink);
}

ColorValue GetPixel(const Surface& s, int x, int y) {
  if (!s.Valid() || !s.Contains(x, y)) return kNoPixel;
  const std::uint8_t* row = s.Row(y);
  switch (s.bpp) {
    case 1:
      return row[x];
    case 2: {
      std::uint16_t v;
      std::memcpy(&v, row + 2 * x, 2);
      return v;
    }
    default:
      return reinterpret_cast<const std::uint32_t*>(row)[x];
  }
}

void DrawLine(const Surface& s, int x1, int y1, int x2, int y2, ColorValue c, Ink ink) {
  if (!s.Valid()) return;
  if (y1 == y2) {
    FillSpan(s, y1, std::min(x1, x2), std::max(x1, x2), c, ink);
    return;
  }
  // Bresenham over 64-bit steps so far-away end points cannot overflow.
  long long x = x1, y = y1;
  // Trace of (0,0)-(3,1): dx is 3, dy is -1 and err starts at 2. The loop plots (0,0), (1,0),
  // (2,1) and (3,1), and steps y on the second step, where e2 = 2 <= dx.
  const long long dx = std::llabs(static_cast<long long>(x2) - x1), sx = x1 < x2 ? 1 : -1;
  const long long dy = -std::llabs(static_cast<long long>(y2) - y1), sy = y1 < y2 ? 1 : -1;
  long long err = dx + dy;
  // A line wholly off one side of the surface draws nothing.
  if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 >= s.width && x2 >= s.width) ||
      (y1 >= s.height && y2 >= s.height))
    return;
  // A line that is not culled walks all its points, plotting only those inside the surface.
  for (;;) {
    if (x >= 0 && y >= 0 && x < s.width && y < s.height) Plot(s, static_cast<int>(x), static_cast<int>(y), c, ink);
    if (x == x2 && y == y2) break;
    const long long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void DrawBox(const Surface& s, int x1, int y1, int x2, int y2, ColorValue c, bool filled, Ink ink) {
  if (!s.Valid()) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (filled) {
    const int top = std::max(y1, 0), bottom = std::min(y2, s.height - 1);
    // Rows are clipped before the loop, so a box much taller than the surface costs only its
    // visible rows.
    for (int y = top; y <= bottom; ++y) FillSpan(s, y, x1, x2, c, ink);
    return;
  }
  FillSpan(s, y1, x1, x2, c, ink);
  if (y2 != y1) FillSpan(s, y2, x1, x2, c, ink);
  // The sides run from y1+1 to y2-1 so no corner is plotted twice, which keeps blended corners the
  // same as the edges. A one-row box draws only its top span.
  const int top = std::max(y1 + 1, 0), bottom = std::min(y2 - 1, s.height - 1);
  for (int y = top; y <= bottom; ++y) {
    if (x1 >= 0 && x1 < s.width) Plot(s, x1, y, c, ink);
    // A one-column box plots its single side once.
    if (x2 != x1 && x2 >= 0 && x2 < s.width) Plot(s, x2, y, c, ink);
  }
}

void DrawShape(const Surface& s, int x1, int y1, int x2, int y2, ColorValue c, LineKind kind, Ink ink) {
  if (kind == LineKind::Line)
    DrawLine(s, x1, y1, x2, y2, c, ink);
  else
    DrawBox(s, x1, y1, x2, y2, c, kind == LineKind::FilledBox, ink);
}

void DrawCircle(const Surface& s, int cx, int cy, int radius, ColorValue c, bool filled, Ink ink) {
  if (!s.Valid() || radius < 0) return;
  if (filled) {
    // For radius 2 the limit is 6: rows dy 0 and ±1 span dx 2, and rows ±2 span dx 1 (rest 2).
    const long long limit = static_cast<long long>(radius) * radius + radius;
    // Rows off the surface are rejected inside FillSpan.
    for (int dy = -radius; dy <= radius; ++dy) {
      // Widest dx on this row with dx*dx + dy*dy <= limit.
      const long long rest = limit - static_cast<long long>(dy) * dy;
      // The two loops below correct any rounding in the double square root, so dx ends as the
      // exact integer root.
      int dx = static_cast<int>(std::sqrt(static_cast<double>(rest)));
      while (static_cast<long long>(dx + 1) * (dx + 1) <= rest) ++dx;
      while (static_cast<long long>(dx) * dx > rest) --dx;
      FillSpan(s, cy + dy, cx - dx, cx + dx, c, ink);
    }
    return;
  }
  // Midpoint circle; each pixel is plotted once so a blended ring is even.
  int x = radius, y = 0, err = 1 - radius;
  auto plot = [&](int px, int py) { PutPixel(s, cx + px, cy + py, c, ink); };
  while (x >= y) {
    const int pts[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
    for (int i = 0; i < 8; ++i) {
      bool seen = false;
      // Some of the eight reflections coincide where x equals y or y is 0. Radius 0 makes all
      // eight the same point, so it plots one pixel.
      for (int j = 0; j < i; ++j) seen = seen || (pts[j][0] == pts[i][0] && pts[j][1] == pts[i][1]);
      if (!seen) plot(pts[i][0], pts[i][1]);
    }
    ++y;
    // err carries the midpoint test: below zero x stays, otherwise x steps inward.
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

void DrawCommands(const Surface& s, const char* commands, std::size_t length, ColorValue& colour, int& penX,
                  int& penY) {
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < length && (commands[i] == ' ' || commands[i] == ';')) ++i;
  };
  // A sign with no digits after it is still consumed, and the fallback is returned. Digits
  // saturate at 2^40, so a long run of digits cannot overflow before the clamp.
  auto number = [&](long long fallback) {
    skipBlanks();
    bool negative = false;
    if (i < length && (commands[i] == '-' || commands[i] == '+')) negative = commands[i++] == '-';
    if (i >= length || commands[i] < '0' || commands[i] > '9') return fallback;
    long long v = 0;
    while (i < length && commands[i] >= '0' && commands[i] <= '9') {
      v = std::min(v * 10 + (commands[i] - '0'), 1LL << 40);
      ++i;
    }
    return negative ? -v : v;
  };
  auto clampCoord = [](long long v) { return static_cast<int>(std::clamp(v, -(1LL << 28), 1LL << 28)); };
  // B stays in force until the next move, even across C and unknown letters; each move, drawn or
  // not, clears it.
  bool noDraw = false;
  while (i < length) {
    skipBlanks();
    if (i >= length) break;
    const char op = static_cast<char>(commands[i] >= 'a' && commands[i] <= 'z' ? commands[i] - 32 : commands[i]);
    ++i;
    int dx = 0, dy = 0;
    switch (op) {
      case 'B':
        noDraw = true;
        continue;
      case 'C':
        colour = static_cast<ColorValue>(number(0));
        continue;
      case 'M': {
        // M is absolute, and a sign only makes the number negative. A missing number keeps that
        // pen coordinate, so M,50 moves straight to y 50.
        const int x = clampCoord(number(penX));
        skipBlanks();
        if (i < length && commands[i] == ',') ++i;
        const int y = clampCoord(number(penY));
        // Drawn with Ink::Set; the pen moves even when B suppressed the line.
        if (!noDraw) DrawLine(s, penX, penY, x, y, colour);
        penX = x;
        penY = y;
        noDraw = false;
        continue;
      }
      case 'U': dy = -1; break;
      case 'D': dy = 1; break;
      case 'L': dx = -1; break;
      case 'R': dx = 1; break;
      case 'E': dx = 1; dy = -1; break;
      case 'F': dx = 1; dy = 1; break;
      case 'G': dx = -1; dy = 1; break;
      case 'H': dx = -1; dy = -1; break;
      default:
        continue;  // unknown letters are skipped
    }
    // A missing count means 1. From (10,10), E3 ends at (13,7) and a bare R at (11,10).
    const long long n = number(1);
    const int x = clampCoord(penX + dx * n), y = clampCoord(penY + dy * n);
    if (!noDraw) DrawLine(s, penX, penY, x, y, colour);
    penX = x;
    penY = y;
    noDraw = false;
  }
}

}  // namespace plat::core

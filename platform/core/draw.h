// Drawing primitives on a surface; everything is clipped to the surface.
#pragma once

#include <cstdint>

#include "platform/core/image.h"

namespace plat::core {

// How a colour meets the pixel under it. Set writes the value as it is
// (an index on 8-bit surfaces, 0xAARRGGBB on 32-bit ones). Blend composes a
// 32-bit colour source-over onto 32-bit surfaces and sets elsewhere.
enum class Ink { Set, Blend };

enum class LineKind { Line, Box, FilledBox };

// round(x / 255) for 0 <= x <= 255*255, exactly.
inline std::uint32_t Div255(std::uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Source-over: each colour channel (s*a + d*(255-a)) / 255 rounded; the
// result alpha a + dA*(255-a)/255. Alpha 255 copies, alpha 0 keeps d.
inline std::uint32_t BlendOver(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  if (a == 255) return s;
  if (a == 0) return d;
  const std::uint32_t na = 255 - a;
  const std::uint32_t r = Div255(((s >> 16) & 255) * a + ((d >> 16) & 255) * na);
  const std::uint32_t g = Div255(((s >> 8) & 255) * a + ((d >> 8) & 255) * na);
  const std::uint32_t b = Div255((s & 255) * a + (d & 255) * na);
  const std::uint32_t outA = a + Div255((d >> 24) * na);
  return outA << 24 | r << 16 | g << 8 | b;
}

// Nearest integer, halves away from zero (coordinates given as reals),
// saturated to a range no drawing can reach.
int RoundCoordinate(double v);

void PutPixel(const Surface& s, int x, int y, ColorValue c, Ink ink = Ink::Set);
// The pixel's value (all 32 bits, or the index); kNoPixel outside.
inline constexpr ColorValue kNoPixel = 0xFFFFFFFFu;  // -1
ColorValue GetPixel(const Surface& s, int x, int y);

// One-pixel line, both end points drawn.
void DrawLine(const Surface& s, int x1, int y1, int x2, int y2, ColorValue c, Ink ink = Ink::Set);
// Outline or filled box; corners inclusive and in any order.
void DrawBox(const Surface& s, int x1, int y1, int x2, int y2, ColorValue c, bool filled, Ink ink = Ink::Set);
void DrawShape(const Surface& s, int x1, int y1, int x2, int y2, ColorValue c, LineKind kind, Ink ink = Ink::Set);

// Midpoint outline; a filled circle is every pixel with dx*dx + dy*dy <=
// r*r + r, which covers the outline. Radius 0 is one pixel.
void DrawCircle(const Surface& s, int cx, int cy, int radius, ColorValue c, bool filled, Ink ink = Ink::Set);

// Turtle-graphics commands (C n, B, M x,y, U D L R E F G H n). `colour`
// and the pen position are read and updated.
void DrawCommands(const Surface& s, const char* commands, std::size_t length, ColorValue& colour, int& penX,
                  int& penY);

}  // namespace plat::core

// Copying one picture (or a rectangle of it) onto another.
#pragma once

#include "platform/core/image.h"

namespace plat::core {

// Per-pixel blending callback: the new destination pixel.
using PixelCallback = ColorValue (*)(ColorValue source, ColorValue destination, void* param);

enum class BlitOp {
  Copy,        // every source pixel
  SkipIndex,   // 8-bit: pixels equal to `transparentIndex` skipped
  SkipMask,    // 8-bit: index 0 skipped; 32-bit: R,G,B = FF,00,FF skipped whatever the alpha
  Xor,         // destination ^= source
  AlphaBlend,  // 32-bit source-over (8-bit: as SkipIndex)
  Custom,      // destination = callback(source, destination, param)
};

struct BlitParams {
  BlitOp op = BlitOp::Copy;
  int transparentIndex = -1;  // SkipIndex: -1 skips nothing
  PixelCallback callback = nullptr;
  void* param = nullptr;
};

// Inclusive corners, any order.
struct Rect {
  int x1, y1, x2, y2;
};

inline Rect WholeOf(const Surface& s) { return {0, 0, s.width - 1, s.height - 1}; }

// The rectangle with its corners put in order and each clamped into the
// source (x into 0..w-1, y into 0..h-1).
Rect ClampToSource(const Surface& src, Rect r);

// Unscaled: the source rectangle (clamped into the source) with its top-left
// corner at (x, y), clipped at the destination's edges. Source and
// destination must have the same depth; otherwise nothing is drawn.
void Blit(const Surface& dst, const Surface& src, Rect srcRect, int x, int y, const BlitParams& params);

// Scaled (nearest neighbour) into the destination rectangle whose corners
// (x1, y1) and (x2, y2) are both inside it. Source column 0 lands at x1, so
// x1 > x2 mirrors left to right (and y1 > y2 top to bottom). Destination
// column i (counted from x1) takes source column floor((i + 0.5) * sw / dw).
void StretchBlit(const Surface& dst, const Surface& src, Rect srcRect, int x1, int y1, int x2, int y2,
                 const BlitParams& params);

}  // namespace plat::core

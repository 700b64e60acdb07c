/*
 * Draws a straight run of voxels between two integer end points into the current context's target
 * volume, and moves the context's pen to the far end. The line has one cell per step along its
 * longest axis, and each coordinate is rounded half up. It is clipped axis by axis to a step range
 * kFirst..kLast before anything is written. Each step then writes the colour to RAM. When the
 * volume is unlocked and has a texture, each step is also uploaded texel by texel; otherwise the
 * whole line runs under a lock.
 */
#include <algorithm>
#include <cstdlib>

#include "voxel/volume/draw_context.h"
#include "voxel/volume/drawing.h"
#include "voxel/volume/volume_store.h"

namespace voxel {
namespace {

// Far-away end points make the products pass 64 bits: such lines are
// computed in 128-bit integers, the rest in 64.
using Wide = __int128;

// Division that rounds toward minus infinity: the truncated quotient is moved down by one when the
// remainder is non-zero and the signs differ, so -7 / 2 gives -4, not -3.
template <typename W>
W FloorDivide(W a, W b) {
  W q = a / b;
  if (a % b != 0 && ((a < 0) != (b < 0))) --q;
  return q;
}

template <typename W>
struct Line {
  W a[3], b[3], n;

  // Coordinate at step k of n, rounded half up: floor((2·a·(n−k) + 2·b·k + n) / 2n). For a = 0, b
  // = 1, n = 4, step 2 gives floor(8 / 8) = 1.
  W Coord(int axis, W k) const { return FloorDivide<W>(a[axis] * (2 * n - 2 * k) + b[axis] * 2 * k + n, 2 * n); }
  Vec3i Point(W k) const {
    // n is 0 only when both ends are the same cell, and Coord would then divide by zero.
    if (n == 0) return {int32_t(b[0]), int32_t(b[1]), int32_t(b[2])};
    return {int32_t(Coord(0, k)), int32_t(Coord(1, k)), int32_t(Coord(2, k))};
  }
};

int32_t Get(const Vec3i& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

template <typename W>
void Draw(const Vec3i& a, const Vec3i& b) {
  const int32_t index = CurrentContext().targetVolume;
  const Volume& v = volumes[index];
  const int32_t size[3] = {v.sizeX, v.sizeY, v.sizeZ};
  Line<W> line{{a.x, a.y, a.z}, {b.x, b.y, b.z}, 0};
  // n is the largest absolute difference over the three axes, so the line has n + 1 cells and
  // moves one cell per step along its longest axis.
  for (int i = 0; i < 3; ++i) line.n = std::max<W>(line.n, line.a[i] > line.b[i] ? line.a[i] - line.b[i] : line.b[i] - line.a[i]);
  const W n = line.n;
  W kFirst = 0, kLast = n;
  Vec3i first = a, last = b;
  for (int axis = 0; axis < 3; ++axis) {
    const W s = size[axis], av = line.a[axis], bv = line.b[axis], d = av - bv;
    W p = Get(first, axis), q = Get(last, axis);
    // An end below 0 is pulled in to the first step whose rounded coordinate is 0 or more; both
    // ends below 0 means the line misses. d is non-zero here because the coordinate changes along
    // the line. For x from -4 to 11 (n = 15), kFirst = 15 + (23·15) / -30 = 15 − 11 = 4, at x = 0.
    if (p < 0) {
      if (q < 0) return;
      kFirst = n + (2 * bv + 1) * n / (2 * d);
      first = line.Point(kFirst);
    } else if (q < 0) {
      kLast = (2 * av + 1) * n / (2 * d);
      last = line.Point(kLast);
    }
    p = Get(first, axis);
    q = Get(last, axis);
    // The high side works the same way against the size s, using the ends as the low-side clip
    // left them. For that line with s = 8, kLast = (-23·15 + 1) / -30 = 11, at x = 7, so eight
    // cells are drawn.
    if (p >= s) {
      if (q >= s) return;
      kFirst = n - FloorDivide<W>((2 * (s - bv) - 1) * n - 1, 2 * d);
      first = line.Point(kFirst);
    } else if (q >= s) {
      kLast = ((2 * (av - s) + 1) * n + 1) / (2 * d);
      last = line.Point(kLast);
    }
  }
  // The steps kFirst..kLast are written below without further bounds checks, so nothing is drawn
  // unless the clipped end is a cell of the volume.
  if (!v.Inside(last)) return;

  const uint32_t color = CurrentContext().color;
  const gl::EntryPoints& g = gl::Gl();
  // Texels go to the texture one at a time only when the volume is unlocked, has a texture and the
  // upload entry point exists. Otherwise the volume stays locked for the whole line.
  const bool texels = v.lockCount == 0 && v.storageMode != RamOnly && g.TexSubImage3D;
  if (!texels) LockVolume(index);
  Volume& w = volumes[index];
  if (texels) BindVolumeTexture(w.textureName);
  for (W k = kFirst; k <= kLast; ++k) {
    // The last cell is the one already found by clipping, not recomputed.
    const Vec3i p = k == kLast ? last : line.Point(k);
    if (w.HasRam()) w.voxels.Data()[w.IndexOf(p)] = color;
    if (texels) UploadTexel(p, color);
  }
  if (texels) BindVolumeTexture(0);
  else UnlockVolume(index);
}

bool Near(const Vec3i& p) {
  // Coordinates below 2^20 keep n under 2^21, so the products in Coord and in the clip formulas
  // fit in int64_t. Any end point beyond that sends the whole line to the 128-bit path.
  constexpr int32_t kLimit = 1 << 20;
  return std::abs(int64_t{p.x}) < kLimit && std::abs(int64_t{p.y}) < kLimit && std::abs(int64_t{p.z}) < kLimit;
}

}  // namespace

void DrawLine3D(Vec3i a, Vec3i b) {
  DrawContext& context = CurrentContext();
  // The pen moves even when the line draws nothing.
  context.previousPen = a;
  context.pen = b;
  if (Near(a) && Near(b)) Draw<int64_t>(a, b);
  else Draw<Wide>(a, b);
}

// Continues from the pen, which DrawLine3D then moves to b.
void DrawLineTo(Vec3i b) { DrawLine3D(CurrentContext().pen, b); }

}  // namespace voxel

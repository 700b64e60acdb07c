/*
 * Copies a box of voxels from the current context's source volume into its target volume. Each
 * target axis is fed by the source axis that axisMap names, and runs backwards where flipFlags has
 * its bit. The box is cut per axis to the steps whose source and target cells both exist.
 * RotateAxisMap, ToggleAxisMirror and ResetAxisMap edit that map and those flags in the current
 * context, so they shape only a later CopyBox.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "voxel/volume/draw_context.h"
#include "voxel/volume/drawing.h"
#include "voxel/volume/volume_store.h"

namespace voxel {
namespace {

int64_t Get(const Vec3i& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
int64_t Size(const Volume& v, int axis) { return axis == 0 ? v.sizeX : axis == 1 ? v.sizeY : v.sizeZ; }

constexpr uint8_t kMirrorBit = 0x80;

}  // namespace

void CopyBox(Vec3i targetCorner, Vec3i sourceCorner, Vec3i size) {
  const DrawContext& context = CurrentContext();
  const int32_t srcIndex = context.sourceVolume, dstIndex = context.targetVolume;
  if (srcIndex == dstIndex || srcIndex == -1) return;
  const uint8_t* map = context.axisMap;
  int inv[3];
  // inv names, for each source axis, the target axis it feeds; map {1, 0, 2} gives inv {1, 0, 2}.
  // This needs axisMap to hold each of 0, 1 and 2 once.
  for (int j = 0; j < 3; ++j) inv[map[j]] = j;

  int64_t P[3], Q[3], E[3];
  for (int k = 0; k < 3; ++k) {
    P[k] = Get(targetCorner, k);
    Q[k] = Get(sourceCorner, k);
    E[k] = Get(size, k);
  }
  for (int k = 0; k < 3; ++k) {
    if (E[k] < 0) {  // a negative extent reaches back from the corner, in both volumes
      Q[k] += E[k] + 1;
      // The target corner is indexed by target axis, so its shift goes to the axis fed by source
      // axis k; with E = -3 and Q = 10 the source run becomes cells 8 to 10.
      P[inv[k]] += E[k] + 1;
      E[k] = -E[k];
    }
  }

  LockVolume(srcIndex);
  LockVolume(dstIndex);
  const Volume& src = volumes[srcIndex];
  Volume& dst = volumes[dstIndex];

  // Per target axis j (fed by source axis m): step i of the box takes target
  // P[j] + i and source Q[m] + i, or Q[m] + E[m] - 1 - i when mirrored. The
  // steps kept are those whose two cells both lie inside, so every cell keeps
  // its partner however the box is cut.
  int64_t first[3], count[3], srcStart[3], srcStep[3];
  const int64_t stride[3] = {1, src.sizeX, int64_t{src.sizeX} * src.sizeY};
  bool empty = !src.HasRam() || !dst.HasRam();
  for (int j = 0; j < 3; ++j) {
    const int m = map[j];
    const bool mirrored = context.flipFlags >> j & 1;
    int64_t lo = std::max<int64_t>(0, -P[j]), hi = std::min(E[m], Size(dst, j) - P[j]);
    if (mirrored) {
      // Mirrored, step i reads Q + E - 1 - i, which lies in the source for Q + E - size <= i < Q +
      // E; with Q = 0, E = 4 and a source side of 3, steps 1 to 3 read cells 2, 1, 0.
      lo = std::max(lo, Q[m] + E[m] - Size(src, m));
      hi = std::min(hi, Q[m] + E[m]);
    } else {
      lo = std::max(lo, -Q[m]);
      hi = std::min(hi, Size(src, m) - Q[m]);
    }
    count[j] = hi - lo;
    if (count[j] <= 0) empty = true;
    first[j] = P[j] + lo;
    srcStart[j] = mirrored ? Q[m] + E[m] - 1 - lo : Q[m] + lo;
    srcStep[j] = (mirrored ? -1 : 1) * stride[m];
  }
  if (!empty) {
    const uint32_t* from = src.voxels.Data();
    uint32_t* to = dst.voxels.Data();
    int64_t srcBase = 0;
    // Each target axis adds its starting source coordinate times the stride of the source axis
    // that feeds it.
    for (int j = 0; j < 3; ++j) srcBase += srcStart[j] * stride[map[j]];
    for (int64_t z = 0; z < count[2]; ++z) {
      for (int64_t y = 0; y < count[1]; ++y) {
        int64_t s = srcBase + z * srcStep[2] + y * srcStep[1];
        // Target rows are contiguous along x, so t only steps by one inside a row while s steps by
        // srcStep[0].
        int64_t t = (int64_t{dst.sizeY} * (first[2] + z) + first[1] + y) * dst.sizeX + first[0];
        for (int64_t x = 0; x < count[0]; ++x, s += srcStep[0], ++t) to[t] = from[s];
      }
    }
  }
  UnlockVolume(dstIndex);
  UnlockVolumeAfterRead(srcIndex);
}

void ResetAxisMap() {
  DrawContext& c = CurrentContext();
  c.axisMap[0] = 0;
  c.axisMap[1] = 1;
  c.axisMap[2] = 2;
  c.flipFlags = 0;
}

void RotateAxisMap(int32_t axis, int32_t quarterTurns) {
  DrawContext& c = CurrentContext();
  int32_t q = quarterTurns % 4;
  if (q < 0) q += 4;
  // Mirror flags ride in the high bit of each entry so that the swaps below carry a mirror with
  // the axis it belongs to; the loop at the end moves them back into flipFlags.
  for (int j = 0; j < 3; ++j)
    if (c.flipFlags >> j & 1) c.axisMap[j] |= kMirrorBit;
  // Entries exchanged, then one mirror bit toggled: a right-handed quarter turn.
  static constexpr int kTurn[3][3] = {{1, 2, 1}, {0, 2, 2}, {0, 1, 0}};
  if (axis >= 1 && axis <= 3) {
    const int* t = kTurn[axis - 1];
    for (int32_t i = 0; i < q; ++i) {
      std::swap(c.axisMap[t[0]], c.axisMap[t[1]]);
      c.axisMap[t[2]] ^= kMirrorBit;
    }
  }
  c.flipFlags = 0;
  for (int j = 0; j < 3; ++j) {
    if (c.axisMap[j] & kMirrorBit) c.flipFlags |= static_cast<uint8_t>(1 << j);
    c.axisMap[j] &= static_cast<uint8_t>(~kMirrorBit);
  }
}

void ToggleAxisMirror(int32_t axis) {
  if (axis >= 1 && axis <= 3) CurrentContext().flipFlags ^= static_cast<uint8_t>(1 << (axis - 1));
}

void ClearTargetVolume() {
  const int32_t index = CurrentContext().targetVolume;
  LockVolume(index);
  Volume& v = volumes[index];
  if (v.HasRam()) std::memset(v.voxels.Data(), 0, static_cast<size_t>(v.VoxelCount()) * 4);
  UnlockVolume(index);
}

}  // namespace voxel

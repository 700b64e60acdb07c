#include "voxel/volume/volume_store.h"

namespace voxel {
namespace {

// Flags of the layers along one axis; stride is the index step along it, and
// the two other axes are walked through (count1, stride1) and (count2, stride2).
void FlagAxis(const uint32_t* w, GrowArray<uint8_t>& flags, int32_t n, int64_t stride, int32_t count1, int64_t stride1,
              int32_t count2, int64_t stride2) {
  flags.Redim(n - 1);
  auto anyCell = [&](int32_t layer, auto&& test) {
    for (int32_t a = 0; a < count1; ++a)
      for (int32_t b = 0; b < count2; ++b)
        if (test(layer * stride + a * stride1 + b * stride2)) return true;
    return false;
  };
  for (int32_t i = 0; i + 1 < n; ++i) {
    if (anyCell(i, [&](int64_t k) { return w[k] != 0 && w[k + stride] == 0; })) flags.At(i) |= ExposedHigh;
    if (anyCell(i + 1, [&](int64_t k) { return w[k] != 0 && w[k - stride] == 0; })) flags.At(i + 1) |= ExposedLow;
  }
  if (anyCell(n - 1, [&](int64_t k) { return w[k] != 0; })) flags.At(n - 1) |= ExposedHigh;
  if (anyCell(0, [&](int64_t k) { return w[k] != 0; })) flags.At(0) |= ExposedLow;
}

}  // namespace

void BuildFaceFlags(int32_t index) {
  Volume& v = volumes[index];
  if (!v.HasRam() || v.VoxelCount() == 0) return;
  const uint32_t* w = v.voxels.Data();
  const int64_t sx = 1, sy = v.sizeX, sz = int64_t{v.sizeX} * v.sizeY;
  FlagAxis(w, v.faceFlagsX, v.sizeX, sx, v.sizeY, sy, v.sizeZ, sz);
  FlagAxis(w, v.faceFlagsY, v.sizeY, sy, v.sizeX, sx, v.sizeZ, sz);
  FlagAxis(w, v.faceFlagsZ, v.sizeZ, sz, v.sizeX, sx, v.sizeY, sy);
}

}  // namespace voxel

#include <cstdint>

#include "voxel/volume/drawing.h"
#include "voxel/volume/volume_store.h"

namespace voxel {
namespace {

// Values from s toward e by step (none when s already lies beyond e); 64-bit
// so that a loop ending near the integer limit cannot wrap.
template <typename F>
void Count(int32_t s, int32_t e, int32_t step, F&& body) {
  for (int64_t v = s; step >= 0 ? v <= e : v >= e; v += step) body(static_cast<int32_t>(v));
}

}  // namespace

void DrawBoxOutline(Vec3i a, Vec3i b) {
  LockTarget();
  for (int32_t x : {a.x, b.x})
    for (int32_t y : {a.y, b.y}) DrawLine3D({x, y, a.z}, {x, y, b.z});
  for (int32_t x : {a.x, b.x})
    for (int32_t z : {a.z, b.z}) DrawLine3D({x, a.y, z}, {x, b.y, z});
  for (int32_t y : {a.y, b.y})
    for (int32_t z : {a.z, b.z}) DrawLine3D({a.x, y, z}, {b.x, y, z});
  UnlockTarget();
}

void DrawBoxLattice(Vec3i a, Vec3i b, int32_t step) {
  if (step == 0) return;  // would never advance
  LockTarget();
  Count(a.x, b.x, step, [&](int32_t x) { Count(a.y, b.y, step, [&](int32_t y) { DrawLine3D({x, y, a.z}, {x, y, b.z}); }); });
  Count(a.x, b.x, step, [&](int32_t x) { Count(a.z, b.z, step, [&](int32_t z) { DrawLine3D({x, a.y, z}, {x, b.y, z}); }); });
  Count(a.y, b.y, step, [&](int32_t y) { Count(a.z, b.z, step, [&](int32_t z) { DrawLine3D({a.x, y, z}, {b.x, y, z}); }); });
  UnlockTarget();
}

}  // namespace voxel

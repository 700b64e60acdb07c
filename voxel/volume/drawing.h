// Voxel drawing into the current context's target volume, in its colour:
// 3D lines, filled triangles, box copies, box outlines and lattices.
#pragma once

#include <cstdint>

#include "voxel/volume/vec3i.h"

namespace voxel {

// The digital line from a to b (halves rounded up, so b to a covers the same
// cells), clipped to the target in closed form. previousPen = a, pen = b.
void DrawLine3D(Vec3i a, Vec3i b);
void DrawLineTo(Vec3i b);

// A gap-free digital triangle, rasterised as a height field in two passes.
// previousPen = b, pen = c. Triangles wider than kMaxTriangleExtent along
// an axis are not drawn.
inline constexpr int64_t kMaxTriangleExtent = 1 << 16;
void FillTriangle3D(Vec3i a, Vec3i b, Vec3i c);
void TriangleFromPen(Vec3i p);
void TriangleFromPenTo(Vec3i p, Vec3i q);
void TriangleStripFromPen(Vec3i p);

// Copies a box from the source volume into the target through the context's
// axis map and mirror flags, cell for cell, clipped to both volumes.
void CopyBox(Vec3i targetCorner, Vec3i sourceCorner, Vec3i size);
void ResetAxisMap();
// axis 1, 2, 3 = x, y, z; right-handed quarter turns of the copied content.
void RotateAxisMap(int32_t axis, int32_t quarterTurns);
void ToggleAxisMirror(int32_t axis);
void ClearTargetVolume();

void DrawBoxOutline(Vec3i a, Vec3i b);
void DrawBoxLattice(Vec3i a, Vec3i b, int32_t step);

}  // namespace voxel

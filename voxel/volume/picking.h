// Picking under the mouse pointer, in the coordinates of the current GL
// modelview matrix: the nearest face of the target volume (or of a box of
// it), or a point on one of two axis planes. Every candidate is ranked by its
// distance from the eye, and bestDistance carries the nearest one accepted so
// far from pick to pick (negative: none yet); a pick replaces the caller's
// results only with a strictly nearer hit. Results are -1 when this call
// accepted a candidate, else 0.
#pragma once

#include <cstdint>

#include "voxel/volume/vec3i.h"

namespace voxel {

// hitCell: the solid cell behind the face; frontCell: the empty (or outside)
// cell in front of it. A cell is solid when its stored word is not 0.
int32_t PickVoxel(Vec3i& hitCell, Vec3i& frontCell, int32_t mouseX, int32_t mouseY, double& bestDistance);
// Cells outside boxMin..boxMax (inclusive) count as empty. The corners are
// sorted and clamped to the volume in place.
int32_t PickVoxelInBox(Vec3i& hitCell, Vec3i& frontCell, Vec3i& boxMin, Vec3i& boxMax, int32_t mouseX, int32_t mouseY,
                       double& bestDistance);
// axis 1, 2, 3 = x, y, z: the planes at the given coordinate and one unit
// beyond; on acceptance x, y, z receive the point (the chosen coordinate
// exactly the plane's). Other axes return 0.
int32_t PickAxisPlane(double& x, double& y, double& z, int32_t axis, int32_t mouseX, int32_t mouseY,
                      double& bestDistance);

}  // namespace voxel

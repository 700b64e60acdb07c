// Volume instances: a volume (or a box of it) placed in the scene through a
// 4x4 transform of its own, drawn and picked like the volume itself.
#pragma once

#include <cstdint>

#include "voxel/volume/vec3i.h"

namespace voxel {

struct VolumeInstance {
  int32_t volume = -1;            // -1: the current context's render volume
  Vec3i boxMin{-1, -1, -1};       // boxMin.x -1: the whole volume
  Vec3i boxMax{-1, -1, -1};       // inclusive
  double matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // GL column order
  int32_t scaled = 0;             // -1 once scaled: normals are renormalised when drawn
};

void ResetInstance(VolumeInstance& instance);
// matrix := matrix x translation: the offset is in the instance's own (scaled) units.
void TranslateInstance(VolumeInstance& instance, double tx, double ty, double tz);
void TranslateInstance(VolumeInstance& instance, Vec3i t);
void ScaleInstance(VolumeInstance& instance, double s);
void ScaleInstanceAxes(VolumeInstance& instance, double sx, double sy, double sz);
void ScaleInstanceAxes(VolumeInstance& instance, Vec3i s);
// matrix := matrix x rotation by angle (radians) about the axis, made by GL;
// the matrix mode must be the modelview.
void RotateInstance(VolumeInstance& instance, double angle, double x, double y, double z);
void RotateInstance(VolumeInstance& instance, double angle, Vec3i axis);

void DrawInstance(const VolumeInstance& instance);
// The camera's view times the instance matrix in the modelview (for a plane pick).
void ApplyInstanceView(const VolumeInstance& instance);
// Picks through the instance matrix; bestDistance is a private copy, so the
// caller's variable is never changed. Leaves the instance's volume as target.
int32_t PickInstance(const VolumeInstance& instance, Vec3i& hitCell, Vec3i& frontCell, int32_t mouseX, int32_t mouseY,
                     double bestDistance);

}  // namespace voxel

/*
 * Keeps a column-major 4x4 matrix per instance and applies it around the volume draw and pick
 * calls. Translation and scaling edit the matrix entries directly, while rotation composes through
 * the GL modelview stack. Drawing and picking push the modelview, multiply in the matrix, and pop
 * it afterwards. The scaled flag set by both scale functions makes DrawInstance turn on
 * GL_NORMALIZE for the draw.
 */
#include "voxel/volume/volume_instance.h"

#include <GL/gl.h>

#include "voxel/volume/draw_context.h"
#include "voxel/volume/picking.h"
#include "voxel/volume/render.h"

namespace voxel {

void ResetInstance(VolumeInstance& instance) {
  const VolumeInstance fresh;
  // Only the matrix and the flag are reset; the volume and the box are kept.
  for (int i = 0; i < 16; ++i) instance.matrix[i] = fresh.matrix[i];
  instance.scaled = 0;
}

void TranslateInstance(VolumeInstance& instance, double tx, double ty, double tz) {
  double* m = instance.matrix;
  // The last column gains M times (tx, ty, tz, 0). After a uniform scale of 2, translating by (1,
  // 0, 0) adds 2 to m[12].
  for (int r = 0; r < 4; ++r) m[12 + r] += m[r] * tx + m[4 + r] * ty + m[8 + r] * tz;
}

void TranslateInstance(VolumeInstance& instance, Vec3i t) { TranslateInstance(instance, t.x, t.y, t.z); }

void ScaleInstance(VolumeInstance& instance, double s) {
  for (int column = 0; column < 3; ++column)
    for (int r = 0; r < 3; ++r) instance.matrix[4 * column + r] *= s;
  instance.scaled = -1;
}

void ScaleInstanceAxes(VolumeInstance& instance, double sx, double sy, double sz) {
  const double s[3] = {sx, sy, sz};
  for (int column = 0; column < 3; ++column)
    for (int r = 0; r < 3; ++r) instance.matrix[4 * column + r] *= s[r];
  instance.scaled = -1;
}

void ScaleInstanceAxes(VolumeInstance& instance, Vec3i s) { ScaleInstanceAxes(instance, s.x, s.y, s.z); }

void RotateInstance(VolumeInstance& instance, double angle, double x, double y, double z) {
  glPushMatrix();
  glLoadMatrixd(instance.matrix);
  // Dividing by π/180 converts radians into the degrees that glRotated expects.
  glRotated(angle / 0.0174532925199433, x, y, z);
  // The composed product is read back from the modelview, which is then restored by the pop.
  glGetDoublev(GL_MODELVIEW_MATRIX, instance.matrix);
  glPopMatrix();
}

void RotateInstance(VolumeInstance& instance, double angle, Vec3i axis) {
  RotateInstance(instance, angle, axis.x, axis.y, axis.z);
}

void DrawInstance(const VolumeInstance& instance) {
  // The earlier state is recorded so that GL_NORMALIZE is disabled again only if this call enabled
  // it.
  const bool normalizeWasOn = glIsEnabled(GL_NORMALIZE) == GL_TRUE;
  if (instance.scaled && !normalizeWasOn) glEnable(GL_NORMALIZE);
  glPushMatrix();
  glMultMatrixd(instance.matrix);
  if (instance.boxMin.x == -1) {
    DrawVolume(instance.volume);
  } else {
    // Copies are used because DrawVolumeBox sorts and clamps its corners in place, and the
    // instance is const.
    Vec3i lo = instance.boxMin, hi = instance.boxMax;
    DrawVolumeBox(instance.volume, lo, hi);
  }
  glPopMatrix();
  if (instance.scaled && !normalizeWasOn) glDisable(GL_NORMALIZE);
}

void ApplyInstanceView(const VolumeInstance& instance) {
  BeginFrame(0, 0, FrameNoClear | FrameNoLights | FrameNoState);
  glMultMatrixd(instance.matrix);
}

int32_t PickInstance(const VolumeInstance& instance, Vec3i& hitCell, Vec3i& frontCell, int32_t mouseX, int32_t mouseY,
                     double bestDistance) {
  glPushMatrix();
  // The pick runs with the instance matrix multiplied into the current modelview.
  glMultMatrixd(instance.matrix);
  SetTargetVolume(instance.volume);
  int32_t result;
  if (instance.boxMin.x == -1) {
    result = PickVoxel(hitCell, frontCell, mouseX, mouseY, bestDistance);
  } else {
    Vec3i lo = instance.boxMin, hi = instance.boxMax;
    result = PickVoxelInBox(hitCell, frontCell, lo, hi, mouseX, mouseY, bestDistance);
  }
  glPopMatrix();
  return result;
}

}  // namespace voxel

/*
 * Finds what lies under the mouse pointer by casting a ray from the eye through the unprojected
 * pointer, in the coordinates of the current modelview matrix. Voxel picks test each cell-boundary
 * plane of an inclusive box against the ray and keep the nearest face that separates a solid cell
 * from an empty one. Plane picks test two parallel planes instead. Every candidate goes through
 * Accept, which compares its eye distance with the caller's running best, so several picks can be
 * chained on one bestDistance. Voxel picks read the target volume's RAM under a lock.
 */
#include "voxel/volume/picking.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "voxel/volume/camera.h"
#include "voxel/volume/draw_context.h"
#include "voxel/volume/gl_seam.h"
#include "voxel/volume/volume_store.h"

namespace voxel {
namespace {

// The eye and the mouse ray in the picked coordinates, and the modelview
// that measures eye distances.
struct Ray {
  // Identity when glGetDoublev is unavailable; Distance measures through this matrix, so distances
  // are eye-space lengths.
  double m[16] = {};
  double eye[3] = {};
  double dir[3] = {};

  double Distance(const double p[3]) const { return Length(TransformPoint(m, {p[0], p[1], p[2]})); }
};

Ray MouseRay(int32_t mouseX, int32_t mouseY) {
  Ray r;
  r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1;
  if (gl::Gl().GetDoublev) gl::Gl().GetDoublev(GL_MODELVIEW_MATRIX, r.m);
  const Vec3d eye = EyeInModelSpace(r.m);
  r.eye[0] = eye.x;
  r.eye[1] = eye.y;
  r.eye[2] = eye.z;
  const Vec3d near = UnprojectMouse(mouseX, mouseY, 0.0);
  r.dir[0] = near.x - r.eye[0];
  r.dir[1] = near.y - r.eye[1];
  // dir runs from the eye to the pointer at window depth 0 and is not normalised. The t values
  // below are multiples of this vector, while ranking uses Distance.
  r.dir[2] = near.z - r.eye[2];
  return r;
}

// A ray parallel to a plane meets it nowhere: its non-finite distance is
// never a hit (it would also poison every later comparison).
bool Accept(double d, double& best) {
  // A best below 0 means no candidate yet. A candidate must be strictly nearer, so on a tie the
  // earlier one stays.
  if (std::isfinite(d) && (best < 0.0 || d < best)) {
    best = d;
    return true;
  }
  return false;
}

// Floor of v as a cell index when it lies in lo..hi; NaN and infinities fail.
bool CellIn(double v, int32_t lo, int32_t hi, int32_t& cell) {
  const double f = std::floor(v);
  // Written negated so that NaN, for which every comparison is false, also fails.
  if (!(f >= lo && f <= hi)) return false;
  cell = static_cast<int32_t>(f);
  return true;
}

int32_t& At(Vec3i& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// Every boundary plane of the box lo..hi gives at most one candidate: x planes
// first, then y, then z, each by ascending coordinate (the order decides ties).
int32_t PickBox(const Volume& v, const int32_t lo[3], const int32_t hi[3], const Ray& ray, Vec3i& hitCell,
                Vec3i& frontCell, double& best) {
  const uint32_t* words = v.voxels.Data();
  auto solid = [&](const Vec3i& cell) { return words[v.IndexOf(cell)] != 0; };
  int32_t result = 0;
  for (int a = 0; a < 3; ++a) {
    // u and w are the two axes other than a, in ascending order.
    const int u = a == 0 ? 1 : 0;
    const int w = a == 2 ? 1 : 2;
    // Planes run from lo to hi + 1 in 64 bits, so hi = INT32_MAX cannot overflow the counter.
    for (int64_t k = lo[a]; k <= int64_t{hi[a]} + 1; ++k) {
      // A ray parallel to these planes divides by zero here. The resulting non-finite point
      // coordinates then fail CellIn.
      const double t = (static_cast<double>(k) - ray.eye[a]) / ray.dir[a];
      const double p[3] = {ray.eye[0] + t * ray.dir[0], ray.eye[1] + t * ray.dir[1], ray.eye[2] + t * ray.dir[2]};
      Vec3i cell;
      if (!CellIn(p[u], lo[u], hi[u], At(cell, u)) || !CellIn(p[w], lo[w], hi[w], At(cell, w))) continue;
      Vec3i positive = cell, negative = cell;
      At(positive, a) = static_cast<int32_t>(k);
      At(negative, a) = static_cast<int32_t>(k - 1);
      // Cell k lies on the plane's positive side and cell k − 1 on its negative side; at the outer
      // planes the side beyond the box counts as empty. A face exists only where exactly one side
      // is solid. The solid side becomes hitCell and the other frontCell.
      const bool positiveSolid = k != int64_t{hi[a]} + 1 && solid(positive);
      const bool negativeSolid = k != lo[a] && solid(negative);
      if (positiveSolid == negativeSolid) continue;
      if (!Accept(ray.Distance(p), best)) continue;
      hitCell = positiveSolid ? positive : negative;
      frontCell = positiveSolid ? negative : positive;
      result = -1;
    }
  }
  return result;
}

int32_t PickTargetBox(Vec3i& hitCell, Vec3i& frontCell, const int32_t lo[3], const int32_t hi[3], int32_t mouseX,
                      int32_t mouseY, double& best) {
  const Ray ray = MouseRay(mouseX, mouseY);
  const int32_t index = CurrentContext().targetVolume;
  LockVolume(index);
  const Volume& v = volumes[index];
  // Without RAM the pick returns 0 and leaves the caller's values untouched.
  const int32_t result = v.HasRam() ? PickBox(v, lo, hi, ray, hitCell, frontCell, best) : 0;
  UnlockVolumeAfterRead(index);
  return result;
}

}  // namespace

int32_t PickVoxel(Vec3i& hitCell, Vec3i& frontCell, int32_t mouseX, int32_t mouseY, double& bestDistance) {
  // When a size is 0, hi is -1 on that axis and no face is ever found.
  const Vec3i size = VolumeSize(CurrentContext().targetVolume);
  const int32_t lo[3] = {0, 0, 0};
  const int32_t hi[3] = {size.x - 1, size.y - 1, size.z - 1};
  return PickTargetBox(hitCell, frontCell, lo, hi, mouseX, mouseY, bestDistance);
}

int32_t PickVoxelInBox(Vec3i& hitCell, Vec3i& frontCell, Vec3i& boxMin, Vec3i& boxMax, int32_t mouseX,
                       int32_t mouseY, double& bestDistance) {
  const Vec3i size = VolumeSize(CurrentContext().targetVolume);
  // The corners are sorted and clamped in the caller's variables. A box wholly outside ends with
  // lo above hi on some axis; then no plane of that axis is tested and no point passes CellIn on
  // it.
  for (int a = 0; a < 3; ++a)
    if (At(boxMin, a) > At(boxMax, a)) std::swap(At(boxMin, a), At(boxMax, a));
  boxMin = Vec3i(std::max(boxMin.x, 0), std::max(boxMin.y, 0), std::max(boxMin.z, 0));
  boxMax = Vec3i(std::min(boxMax.x, size.x - 1), std::min(boxMax.y, size.y - 1), std::min(boxMax.z, size.z - 1));
  const int32_t lo[3] = {boxMin.x, boxMin.y, boxMin.z};
  const int32_t hi[3] = {boxMax.x, boxMax.y, boxMax.z};
  return PickTargetBox(hitCell, frontCell, lo, hi, mouseX, mouseY, bestDistance);
}

int32_t PickAxisPlane(double& x, double& y, double& z, int32_t axis, int32_t mouseX, int32_t mouseY,
                      double& bestDistance) {
  if (axis < 1 || axis > 3) return 0;
  const int a = axis - 1;
  double* out[3] = {&x, &y, &z};
  const Ray ray = MouseRay(mouseX, mouseY);
  // The first plane is the coordinate the caller passed in x, y or z, and the second lies one unit
  // beyond. Both are tried, and an accepted second plane overwrites the first only because it is
  // nearer.
  const double first = *out[a];
  int32_t result = 0;
  for (const double plane : {first, first + 1.0}) {
    const double t = (plane - ray.eye[a]) / ray.dir[a];
    double p[3] = {ray.eye[0] + t * ray.dir[0], ray.eye[1] + t * ray.dir[1], ray.eye[2] + t * ray.dir[2]};
    if (!Accept(ray.Distance(p), bestDistance)) continue;
    // Set exactly, because eye + t·dir can land slightly off the plane.
    p[a] = plane;
    for (int i = 0; i < 3; ++i) *out[i] = p[i];
    result = -1;
  }
  return result;
}

}  // namespace voxel

// The camera of a drawing context: an eye orbiting a target, with an
// orthonormal frame (right = forward x up, up = right x forward).
#pragma once

#include "voxel/volume/vec3d.h"
#include "voxel/volume/vec3i.h"

namespace voxel {

struct Camera {
  Vec3d position{0, 0, 0};
  Vec3d target{0, 0, 0};
  Vec3d forward{0, 0, -1};
  Vec3d right{1, 0, 0};
  Vec3d up{0, 1, 0};
};

// Turns point about the unit axis through centre: clockwise seen from the
// axis' tip (a rotation by -angle under the right-hand rule).
void RotatePointAboutAxis(Vec3d& point, Vec3d centre, Vec3d axis, double cosine, double sine);

void CameraYaw(Camera& camera, double angle);
void CameraPitch(Camera& camera, double angle);
void CameraRoll(Camera& camera, double angle);
void CameraRotate(Camera& camera, Vec3d axis, double angle);

// The look-at matrix, column-major: rows right, up, -forward.
void CameraMatrix(const Camera& camera, double out[16]);
void LoadCameraMatrix(const Camera& camera);

// On the current context's camera.
void YawView(double angle);
void PitchView(double angle);
void RollView(double angle);
void PanViewRight(double distance);
void PanViewUp(double distance);
void PanViewForward(double distance);
void CenterViewOn(double x, double y, double z);
void CenterViewOnVoxel(Vec3i p);
void SetViewDistance(double distance);
// right, up and forward times 65536, rounded to nearest (ties to even).
void GetViewAxesFixed(Vec3i& outRight, Vec3i& outUp, Vec3i& outForward);

// Window pixel (y counted down from the top) and depth to model space,
// through the current GL matrices; (0, 0, 0) when they cannot be inverted.
Vec3d UnprojectMouse(double x, double y, double depth);
// The eye's position under a modelview whose 3x3 part has orthogonal
// columns (rotations, per-axis scales and translations).
Vec3d EyeInModelSpace(const double modelview[16]);
// matrix (column-major) times (x, y, z, 1), without the division by w.
Vec3d TransformPoint(const double matrix[16], Vec3d point);

}  // namespace voxel

/*
 * Moves a camera that keeps a unit right, up and forward frame about its target. Each turn rotates
 * the eye and one or two points a unit off it about an axis through the target. It then reads the
 * turned directions back from those points and rebuilds the rest by cross products. Pans and
 * recentring move eye and target together. CameraMatrix turns the frame into a view matrix that
 * LoadCameraMatrix hands to GL through the entry-point table, and UnprojectMouse maps window
 * pixels back through GL's current matrices.
 */
#include "voxel/volume/camera.h"

#include <GL/glu.h>

#include <cmath>

#include "voxel/volume/draw_context.h"
#include "voxel/volume/gl_seam.h"

namespace voxel {
namespace {

double Sign(double v) { return v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0; }

// The sine from the cosine, with the sign of the wrapped angle.
double SineOf(double angle, double cosine) { return Sign(WrapAngle(angle)) * std::sqrt(1 - cosine * cosine); }

Vec3d Normalised(const Vec3d& v) { return v / Length(v); }

// Yaw and pitch: the eye and the point ahead of it orbit about axis through
// the target; forward follows them.
void Orbit(Camera& camera, const Vec3d& axis, double angle) {
  const double c = std::cos(angle);
  const double s = SineOf(angle, c);
  // Forward is carried as the point one unit ahead of the eye and turned with the eye, so that
  // orbiting also turns the view direction.
  Vec3d ahead = camera.position + camera.forward;
  RotatePointAboutAxis(ahead, camera.target, axis, c, s);
  RotatePointAboutAxis(camera.position, camera.target, axis, c, s);
  camera.forward = Normalised(ahead - camera.position);
}

}  // namespace

void RotatePointAboutAxis(Vec3d& point, Vec3d centre, Vec3d axis, double cosine, double sine) {
  const Vec3d v = point - centre;
  const Vec3d p = Dot(v, axis) * axis;
  const Vec3d q = v - p;
  // v is split into its part along the axis and the part q across it, and only q turns; with axis
  // z, q = (1, 0, 0), cosine 0 and sine 1, q x axis is (0, -1, 0), so x goes to -y.
  point = centre + p + q * cosine + Cross(q, axis) * sine;
}

void CameraYaw(Camera& camera, double angle) {
  Orbit(camera, camera.up, angle);
  camera.right = Cross(camera.forward, camera.up);
}

void CameraPitch(Camera& camera, double angle) {
  Orbit(camera, camera.right, angle);
  camera.up = Cross(camera.right, camera.forward);
}

void CameraRoll(Camera& camera, double angle) {
  const double c = std::cos(angle);
  const double s = SineOf(angle, c);
  Vec3d a = camera.position + camera.right;
  RotatePointAboutAxis(a, camera.target, camera.forward, c, s);
  RotatePointAboutAxis(camera.position, camera.target, camera.forward, c, s);
  camera.right = Normalised(a - camera.position);
  camera.up = Cross(camera.right, camera.forward);
}

void CameraRotate(Camera& camera, Vec3d axis, double angle) {
  const float c = static_cast<float>(std::cos(angle));
  const float s = static_cast<float>(SineOf(angle, c));
  Vec3d a = camera.position + camera.right;
  Vec3d b = camera.position + camera.up;
  RotatePointAboutAxis(a, camera.target, axis, c, s);
  RotatePointAboutAxis(b, camera.target, axis, c, s);
  RotatePointAboutAxis(camera.position, camera.target, axis, c, s);
  camera.right = Normalised(a - camera.position);
  camera.up = Normalised(b - camera.position);
  // In a frame where right = forward x up, up x right is forward: right along x and up along y
  // give forward along -z.
  camera.forward = Cross(camera.up, camera.right);
}

void CameraMatrix(const Camera& camera, double m[16]) {
  const Vec3d& r = camera.right;
  const Vec3d& u = camera.up;
  const Vec3d& f = camera.forward;
  // Column-major, the first three columns put right, up and -forward in the rows. The last column
  // holds the eye's position in that frame, negated, which for the -forward row is forward . eye.
  const double values[16] = {r.x, u.x, -f.x, 0, r.y, u.y, -f.y, 0, r.z, u.z, -f.z, 0,
                             Dot(-camera.position, r), Dot(-camera.position, u), Dot(camera.position, f), 1};
  for (int i = 0; i < 16; ++i) m[i] = values[i];
}

void LoadCameraMatrix(const Camera& camera) {
  double m[16];
  CameraMatrix(camera, m);
  const gl::EntryPoints& g = gl::Gl();
  if (g.MatrixMode) g.MatrixMode(GL_MODELVIEW);
  if (g.LoadMatrixd) g.LoadMatrixd(m);
}

void YawView(double angle) { CameraYaw(CurrentContext().camera, angle); }
void PitchView(double angle) { CameraPitch(CurrentContext().camera, angle); }
// The angle is negated, so RollView turns the opposite way to CameraRoll given the same angle.
void RollView(double angle) { CameraRoll(CurrentContext().camera, -angle); }

// Eye and target move by the same vector, so the frame and the viewing distance stay as they were.
void PanViewRight(double distance) {
  Camera& c = CurrentContext().camera;
  c.position += c.right * distance;
  c.target += c.right * distance;
}
void PanViewUp(double distance) {
  Camera& c = CurrentContext().camera;
  c.position += c.up * distance;
  c.target += c.up * distance;
}
void PanViewForward(double distance) {
  Camera& c = CurrentContext().camera;
  c.position += c.forward * distance;
  c.target += c.forward * distance;
}

void CenterViewOn(double x, double y, double z) {
  Camera& c = CurrentContext().camera;
  const Vec3d d = Vec3d(x, y, z) - c.target;
  c.position += d;
  c.target += d;
}

void CenterViewOnVoxel(Vec3i p) { CenterViewOn(p.x, p.y, p.z); }

// The target stays; the eye goes distance units behind it along forward.
void SetViewDistance(double distance) {
  Camera& c = CurrentContext().camera;
  c.position = c.target - c.forward * distance;
}

void GetViewAxesFixed(Vec3i& outRight, Vec3i& outUp, Vec3i& outForward) {
  const Camera& c = CurrentContext().camera;
  auto fixed = [](const Vec3d& v) {
    // nearbyint rounds ties to even in the default rounding mode.
    return Vec3i(static_cast<int32_t>(std::nearbyint(v.x * 65536)), static_cast<int32_t>(std::nearbyint(v.y * 65536)),
                 static_cast<int32_t>(std::nearbyint(v.z * 65536)));
  };
  outRight = fixed(c.right);
  outUp = fixed(c.up);
  outForward = fixed(c.forward);
}

Vec3d UnprojectMouse(double x, double y, double depth) {
  GLint viewport[4] = {0, 0, 0, 0};
  GLdouble model[16] = {}, projection[16] = {};
  const gl::EntryPoints& g = gl::Gl();
  if (g.GetIntegerv) g.GetIntegerv(GL_VIEWPORT, viewport);
  if (g.GetDoublev) {
    g.GetDoublev(GL_MODELVIEW_MATRIX, model);
    g.GetDoublev(GL_PROJECTION_MATRIX, projection);
  }
  GLdouble px = 0, py = 0, pz = 0;
  // GL counts rows from the bottom: in a 480-pixel-high viewport, window row 0 is GL row 479.
  if (gluUnProject(x, viewport[3] - y - 1, depth, model, projection, viewport, &px, &py, &pz) != GL_TRUE) {
    px = py = pz = 0;
  }
  return {px, py, pz};
}

Vec3d EyeInModelSpace(const double m[16]) {
  double e[3];
  for (int i = 0; i < 3; ++i) {
    const double* c = m + 4 * i;
    // With column c_i of the 3x3 part and translation t, the eye is minus the inverse times t, and
    // orthogonal columns make row i of that inverse c_i divided by |c_i| squared; a pure
    // translation by (1, 2, 3) gives the eye (-1, -2, -3).
    e[i] = -(c[0] * m[12] + c[1] * m[13] + c[2] * m[14]) / (c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
  }
  return {e[0], e[1], e[2]};
}

Vec3d TransformPoint(const double m[16], Vec3d p) {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

}  // namespace voxel

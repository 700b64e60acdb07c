/*
 * Tests the camera maths and the per-context view and context calls. It covers worked yaw, pitch
 * and roll values for a camera in front of its target, the view matrix, fixed-point view axes,
 * mouse unprojection, the draw context's defaults and setters, and pushing and selecting contexts.
 * The TEST_F cases run on StoreTest, whose fake GL records the matrix state that the checks read
 * back.
 */
#include <cmath>

#include "store_fixture.h"
#include "voxel/volume/camera.h"

namespace voxel {
namespace {

using testing::Fake;
using testing::StoreTest;

void ExpectNear(const Vec3d& a, const Vec3d& b) {
  EXPECT_NEAR(a.x, b.x, 1e-9);
  EXPECT_NEAR(a.y, b.y, 1e-9);
  EXPECT_NEAR(a.z, b.z, 1e-9);
}

// Eye d units along +z from the target (5, 6, 7), with the default axes looking down -z.
Camera Framed(double d) {
  Camera c;
  c.target = {5, 6, 7};
  c.position = c.target + Vec3d(0, 0, d);
  return c;
}

TEST(Camera, YawPitchAndRollWorkedValues) {
  const double d = 10, t = 0.3;
  Camera c = Framed(d);
  // Yaw swings the eye about the up axis around the target. With t = 0.3 the eye moves toward -x
  // and forward turns toward +x, while the distance stays d.
  CameraYaw(c, t);
  ExpectNear(c.position, Vec3d(5, 6, 7) + Vec3d(-d * std::sin(t), 0, d * std::cos(t)));
  ExpectNear(c.forward, Vec3d(std::sin(t), 0, -std::cos(t)));
  ExpectNear(c.right, Vec3d(std::cos(t), 0, std::sin(t)));
  ExpectNear(c.up, Vec3d(0, 1, 0));

  c = Framed(d);
  // Pitch swings the eye up over the target and tilts forward and up down by the same angle.
  CameraPitch(c, t);
  ExpectNear(c.position, Vec3d(5, 6, 7) + Vec3d(0, d * std::sin(t), d * std::cos(t)));
  ExpectNear(c.forward, Vec3d(0, -std::sin(t), -std::cos(t)));
  ExpectNear(c.up, Vec3d(0, std::cos(t), -std::sin(t)));

  c = Framed(d);
  // Roll turns right and up about forward and leaves the eye at (5, 6, 17).
  CameraRoll(c, t);
  ExpectNear(c.right, Vec3d(std::cos(t), std::sin(t), 0));
  ExpectNear(c.up, Vec3d(-std::sin(t), std::cos(t), 0));
  ExpectNear(c.position, Vec3d(5, 6, 17));

  c = Framed(d);
  CameraYaw(c, kPi / 2);
  ExpectNear(c.position, Vec3d(5 - d, 6, 7));
  ExpectNear(c.forward, Vec3d(1, 0, 0));
  ExpectNear(c.right, Vec3d(0, 0, 1));
  c = Framed(d);
  CameraYaw(c, kPi);
  ExpectNear(c.position, Vec3d(5, 6, 7 - d));
  ExpectNear(c.forward, Vec3d(0, 0, 1));
  c = Framed(d);
  CameraYaw(c, -kPi / 2);  // negative angles turn the other way
  ExpectNear(c.position, Vec3d(5 + d, 6, 7));

  // Whole turns leave the camera where it was.
  c = Framed(d);
  CameraYaw(c, 2 * kPi);
  CameraPitch(c, -4 * kPi);
  ExpectNear(c.position, Vec3d(5, 6, 17));
  ExpectNear(c.forward, Vec3d(0, 0, -1));
}

TEST(Camera, ViewMatrixAndTransform) {
  Camera c = Framed(10);
  CameraYaw(c, 0.5);
  double m[16];
  CameraMatrix(c, m);
  // Column-major: the rows of the rotation are right, up and -forward. The translation is the eye
  // projected onto those rows with its sign flipped. The values are compared exactly.
  const double want[16] = {c.right.x, c.up.x, -c.forward.x, 0, c.right.y, c.up.y, -c.forward.y, 0,
                           c.right.z, c.up.z, -c.forward.z, 0, -Dot(c.position, c.right), -Dot(c.position, c.up),
                           Dot(c.position, c.forward), 1};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], want[i]) << i;
  // In eye space the eye is the origin and the target lies straight ahead.
  ExpectNear(TransformPoint(m, c.position), Vec3d(0, 0, 0));
  ExpectNear(TransformPoint(m, c.target), Vec3d(0, 0, -10));
  ExpectNear(TransformPoint(m, c.position + c.right), Vec3d(1, 0, 0));
}

class CameraOnContext : public StoreTest {};

TEST_F(CameraOnContext, ViewOperationsMoveTheCurrentCamera) {
  ResizeMainVolume(32, 32, 32, 0);
  Vec3i r, u, f;
  GetViewAxesFixed(r, u, f);
  // View axes come back in 16.16 fixed point, where 65536 is 1.0.
  EXPECT_EQ(r, Vec3i(65536, 0, 0));
  EXPECT_EQ(u, Vec3i(0, 65536, 0));
  EXPECT_EQ(f, Vec3i(0, 0, -65536));
  // Components of 0.5, 1.5 and -2.5 units of 1/65536 must round to 0, 2 and -2.
  CurrentContext().camera.right = Vec3d(0.5 / 65536, 1.5 / 65536, -2.5 / 65536);
  GetViewAxesFixed(r, u, f);
  EXPECT_EQ(r, Vec3i(0, 2, -2));  // ties to even

  CenterViewOn(1, 2, 3);
  const Camera& c = CurrentContext().camera;
  EXPECT_EQ(c.target, Vec3d(1, 2, 3));
  // The eye stays 64 units out along +z from the new target.
  EXPECT_EQ(c.position, Vec3d(1, 2, 67));
  SetViewDistance(5);
  // SetViewDistance moves the eye to 5 units from the target.
  EXPECT_EQ(c.position, Vec3d(1, 2, 8));
  PanViewUp(2);
  // PanViewUp moves the target 2 units along up.
  EXPECT_EQ(c.target, Vec3d(1, 4, 3));
  YawView(kPi / 2);
  ExpectNear(c.forward, Vec3d(1, 0, 0));

  LoadCameraMatrix(c);
  // LoadCameraMatrix selects the modelview mode and loads exactly CameraMatrix's 16 values.
  EXPECT_EQ(Fake().matrixMode, GLenum(GL_MODELVIEW));
  double m[16];
  CameraMatrix(c, m);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Fake().loaded[i], m[i]);
}

TEST_F(CameraOnContext, UnprojectMouseCountsRowsFromTheTop) {
  // Identity matrices over a 640 x 480 viewport: window (x, y) maps linearly to [-1, 1].
  const Vec3d topLeft = UnprojectMouse(0, 0, 0.5);
  // Row 0 is the top of the window, which is GL row 479, so y comes out at 479/480·2 − 1. Depth
  // 0.5 maps to z 0.
  EXPECT_NEAR(topLeft.x, -1 + 1.0 / 320 * 0, 1e-12);
  EXPECT_NEAR(topLeft.y, (479.0 / 480) * 2 - 1, 1e-12);
  EXPECT_NEAR(topLeft.z, 0, 1e-12);
  // Column 320 is the middle and row 479 the bottom, at y -1; depth 1 gives z 1.
  const Vec3d bottom = UnprojectMouse(320, 479, 1);
  EXPECT_NEAR(bottom.x, 0, 1e-12);
  EXPECT_NEAR(bottom.y, -1, 1e-12);
  EXPECT_NEAR(bottom.z, 1, 1e-12);
  // A singular matrix gives the origin.
  for (double& v : Fake().projection) v = 0;
  const Vec3d none = UnprojectMouse(10, 10, 0.5);
  EXPECT_EQ(none, Vec3d(0, 0, 0));
}

class Contexts : public StoreTest {};

TEST_F(Contexts, DefaultsColourAndVolumeSetters) {
  const DrawContext fresh;
  EXPECT_EQ(fresh.sourceVolume, -1);
  EXPECT_EQ(fresh.color, 0u);
  EXPECT_EQ(fresh.pen, Vec3i());
  // axisMap starts as the identity 0, 1, 2, read here as the digits 012.
  EXPECT_EQ(fresh.axisMap[0] * 100 + fresh.axisMap[1] * 10 + fresh.axisMap[2], 12);
  EXPECT_EQ(fresh.camera.forward, Vec3d(0, 0, -1));

  ResizeMainVolume(4, 4, 4, 0);
  NewVolume(2, 2, 2, RamOnly);
  // SetDrawColor below sets sourceVolume back to -1, so the source chosen here does not survive
  // it.
  SetSourceVolume(1);
  SetDrawColor(0xFF102030u);
  uint8_t bytes[4];
  // Reads the stored word's bytes in memory order: 0x10 must be first and 0x30 third.
  std::memcpy(bytes, &CurrentContext().color, 4);
  EXPECT_EQ(bytes[0], 0x10);
  EXPECT_EQ(bytes[2], 0x30);
  EXPECT_EQ(CurrentContext().sourceVolume, -1);
  SetSourceVolume(-1);
  // Passing -1 stores volume 0 as the source.
  EXPECT_EQ(CurrentContext().sourceVolume, 0);
  SetTargetVolume(0);
  SetTargetVolume(2);
  SetTargetVolume(-2);
  // Indexes 2 and -2 name no volume and leave the target at 0.
  EXPECT_EQ(CurrentContext().targetVolume, 0);
  SetTargetVolume(1);
  EXPECT_EQ(CurrentContext().targetVolume, 1);
}

TEST_F(Contexts, PushAndSelect) {
  ResizeMainVolume(32, 32, 32, 0);
  const int32_t wide = NewVolume(72, 8, 8, TextureAndRam);
  for (int i = 0; i < 8; ++i) NewVolume(1, 1, 1, RamOnly);
  const int32_t first = PushContext(0);
  // PushContext returns the new context's index and makes it current. Its camera frames the
  // volume: the target at the centre of the 32-cell cube, the eye 64 units out along +z.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(CurrentContextIndex(), 0);
  EXPECT_EQ(CurrentContext().camera.target, Vec3d(16, 16, 16));
  EXPECT_EQ(CurrentContext().camera.position, Vec3d(16, 16, 80));
  SetDrawColor(0xFFFFFFFFu);

  const int32_t second = PushContext(wide);
  EXPECT_EQ(second, 1);
  // For the 72 × 8 × 8 volume the target is again its centre, with the eye 48 units out.
  EXPECT_EQ(CurrentContext().camera.target, Vec3d(36, 4, 4));
  EXPECT_EQ(CurrentContext().camera.position, Vec3d(36, 4, 52));
  EXPECT_EQ(CurrentContext().targetVolume, wide);
  // Drawing goes to the pushed context's target.
  PutVoxel({70, 1, 1}, 0xFF000001u);
  EXPECT_EQ(GetVoxel({70, 1, 1}), 0xFF000001u);

  // -1 takes the current context's render volume. 99 names no volume and falls back to 0.
  EXPECT_EQ(PushContext(-1), 2);  // the current context's render volume
  EXPECT_EQ(CurrentContext().renderVolume, wide);
  EXPECT_EQ(PushContext(99), 3);
  EXPECT_EQ(CurrentContext().renderVolume, 0);

  SelectContext(1);
  EXPECT_EQ(CurrentContext().renderVolume, wide);
  SelectContext(0);
  // Selecting context 0 again brings back the colour set in it.
  EXPECT_EQ(CurrentContext().color, 0xFFFFFFFFu);  // kept across the pushes that moved it
  for (int32_t bad : {5, -7, -1}) {
    SelectContext(bad);
    // Index 5 lies past the four contexts pushed (0..3); these indexes, and -1, leave no context
    // selected.
    EXPECT_EQ(CurrentContextIndex(), -1) << bad;
  }
}

}  // namespace
}  // namespace voxel

// Picking on a real GL: rays from known camera set-ups through the pixels
// under chosen model-space points.
#include <GL/gl.h>

#include <string>

#include "real_gl.h"
#include "store_fixture.h"
#include "voxel/volume/camera.h"
#include "voxel/volume/drawing.h"
#include "voxel/volume/picking.h"
#include "voxel/volume/render.h"

namespace voxel {
namespace {

constexpr int W = testing::RealGl::kWindowWidth;
constexpr int H = testing::RealGl::kWindowHeight;

class Picking : public testing::RealGl {
 protected:
  // A camera 20 units from the volume's centre, looking along forward.
  static void LookAlong(Vec3d forward, Vec3d up) {
    Camera& c = CurrentContext().camera;
    c.forward = forward;
    c.up = up;
    // For forward (0, 0, -1) and up (0, 1, 0), right = forward x up = (1, 0, 0).
    c.right = Cross(forward, up);
    // The eye is placed 20 units behind the target, against forward.
    c.position = c.target - forward * 20.0;
    // The frame is begun after the camera changes, so the matrices that Project and the picks use
    // reflect the new camera.
    BeginFrame(W, H, FrameNoClear | FrameNoLights | FrameNoState);
  }
  // The mouse position (y down) over a model-space point.
  static void MouseOver(double x, double y, double z, int32_t& mx, int32_t& my) {
    int wx = 0, wy = 0;
    ASSERT_TRUE(Project(x, y, z, wx, wy));
    mx = wx;
    // GL window rows count from the bottom; with H = 120, row 0 becomes mouse row 119.
    my = H - 1 - wy;
  }
};

const Vec3d kDown{0, 0, -1}, kUp{0, 1, 0};

TEST_F(Picking, FindsTheNearestFaceAndTheCellInFrontOfIt) {
  ResizeMainVolume(8, 8, 8, 0);
  PutVoxel({1, 2, 3}, 0xFF0000FFu);
  PutVoxel({5, 5, 5}, 0xFF00FF00u);
  PutVoxel({1, 2, 1}, 0xFFFFFFFFu);  // behind (1, 2, 3) seen from +z
  PutVoxel({6, 1, 1}, 0x00FFFFFFu);  // alpha 0: solid for picking
  struct Ray {
    std::string name;
    Vec3d forward, up, point;
    Vec3i hit, front;
  };
  // Each point is the centre of the face the ray enters. From +z, voxel (1, 2, 3) shows its top at
  // z 4, so the cell in front is (1, 2, 4). From -z, voxel (1, 2, 1) hides (1, 2, 3) behind it.
  const Ray rays[] = {
      {"from +z", kDown, kUp, {1.5, 2.5, 4.0}, {1, 2, 3}, {1, 2, 4}},
      {"from -x", {1, 0, 0}, kUp, {1.0, 2.5, 3.5}, {1, 2, 3}, {0, 2, 3}},
      {"from +y", {0, -1, 0}, {0, 0, -1}, {5.5, 6.0, 5.5}, {5, 5, 5}, {5, 6, 5}},
      {"from -z", {0, 0, 1}, kUp, {1.5, 2.5, 1.0}, {1, 2, 1}, {1, 2, 0}},
      {"alpha 0", kDown, kUp, {6.5, 1.5, 2.0}, {6, 1, 1}, {6, 1, 2}},
  };
  for (const Ray& r : rays) {
    SCOPED_TRACE(r.name);
    LookAlong(r.forward, r.up);
    int32_t mx = 0, my = 0;
    MouseOver(r.point.x, r.point.y, r.point.z, mx, my);
    Vec3i hit{-9, -9, -9}, front{-9, -9, -9};
    // A best of -1 means there is no earlier hit; after a hit it holds that face's distance, which
    // is positive.
    double best = -1.0;
    EXPECT_EQ(PickVoxel(hit, front, mx, my, best), -1);
    EXPECT_EQ(hit, r.hit);
    EXPECT_EQ(front, r.front);
    EXPECT_GT(best, 0.0);
  }
}

TEST_F(Picking, MissesAndFartherHitsLeaveTheCallersValues) {
  ResizeMainVolume(8, 8, 8, 0);
  LookAlong(kDown, kUp);
  int32_t mx = 0, my = 0;
  MouseOver(3.5, 3.5, 8, mx, my);
  Vec3i hit{-9, -9, -9}, front{-9, -9, -9};
  double best = -1.0;
  EXPECT_EQ(PickVoxel(hit, front, mx, my, best), 0);  // an empty volume
  EXPECT_EQ(hit, Vec3i(-9, -9, -9));
  EXPECT_EQ(front, Vec3i(-9, -9, -9));
  // A miss leaves hit, front and best as the caller set them.
  EXPECT_EQ(best, -1.0);

  PutVoxel({3, 3, 3}, 0xFFFFFFFFu);
  ASSERT_EQ(PickVoxel(hit, front, mx, my, best), -1);
  const double d = best;
  // An earlier hit nearer than this face keeps its place; a farther one does not.
  Vec3i hit2{-9, -9, -9}, front2 = hit2;
  // With an earlier hit at 0.9 of this face's distance, the pick returns 0 and leaves all three
  // outputs alone.
  double nearer = d * 0.9;
  EXPECT_EQ(PickVoxel(hit2, front2, mx, my, nearer), 0);
  EXPECT_EQ(hit2, Vec3i(-9, -9, -9));
  EXPECT_EQ(nearer, d * 0.9);
  double farther = d * 1.1;
  EXPECT_EQ(PickVoxel(hit2, front2, mx, my, farther), -1);
  // A farther earlier hit is replaced, and best becomes this face's distance.
  EXPECT_EQ(farther, d);
  EXPECT_EQ(hit2, Vec3i(3, 3, 3));
}

TEST_F(Picking, ASolidVolumeShowsOnlyItsOuterFaces) {
  ResizeMainVolume(32, 32, 32, 0);
  SetDrawColor(0xFF808080u);
  DrawBoxLattice({0, 0, 0}, {31, 31, 31}, 1);  // every cell
  LookAlong({1, 0, 0}, kUp);
  int32_t mx = 0, my = 0;
  // x 0 is the volume's outer face on the eye's side, so the hit is in the first layer and front
  // lies outside the volume at x -1.
  MouseOver(0, 20.5, 9.5, mx, my);
  Vec3i hit, front;
  double best = -1.0;
  EXPECT_EQ(PickVoxel(hit, front, mx, my, best), -1);
  EXPECT_EQ(hit, Vec3i(0, 20, 9));
  EXPECT_EQ(front, Vec3i(-1, 20, 9));
}

TEST_F(Picking, BoxCornersAreSortedAndClampedAndOutsideCountsAsEmpty) {
  ResizeMainVolume(16, 16, 16, 0);
  SetDrawColor(0xFF808080u);
  DrawBoxLattice({0, 0, 0}, {15, 15, 15}, 1);  // every cell
  LookAlong({1, 0, 0}, kUp);
  int32_t mx = 0, my = 0;
  MouseOver(0, 4.5, 4.5, mx, my);

  // Corners given in mixed order are sorted per axis and written back into lo and hi.
  Vec3i lo{5, 9, 2}, hi{1, 3, 7}, hit, front;
  double best = -1.0;
  // The box's x = 1 face is pickable although the cell outside it is solid.
  EXPECT_EQ(PickVoxelInBox(hit, front, lo, hi, mx, my, best), -1);
  EXPECT_EQ(lo, Vec3i(1, 3, 2));
  EXPECT_EQ(hi, Vec3i(5, 9, 7));
  EXPECT_EQ(hit, Vec3i(1, 4, 4));
  EXPECT_EQ(front, Vec3i(0, 4, 4));

  // Corners beyond the volume are clamped to 0 to 15 on each axis, so the box face at x 0 is also
  // the volume's own face.
  lo = {-4, 20, 3};
  hi = {30, -2, 5};
  best = -1.0;
  EXPECT_EQ(PickVoxelInBox(hit, front, lo, hi, mx, my, best), -1);
  EXPECT_EQ(lo, Vec3i(0, 0, 3));
  EXPECT_EQ(hi, Vec3i(15, 15, 5));
  EXPECT_EQ(hit, Vec3i(0, 4, 4));
  EXPECT_EQ(front, Vec3i(-1, 4, 4));

  // A box wholly beside the ray, or wholly outside the volume, gives nothing.
  for (auto [l, h] : {std::pair{Vec3i{0, 0, 8}, Vec3i{15, 15, 9}}, std::pair{Vec3i{20, 0, 0}, Vec3i{25, 5, 5}}}) {
    // The first box spans z 8 to 9, beside a ray at z 4.5; the second lies at x 20 to 25, outside
    // the 16-wide volume.
    Vec3i h0{-9, -9, -9}, f0 = h0;
    best = -1.0;
    EXPECT_EQ(PickVoxelInBox(h0, f0, l, h, mx, my, best), 0);
    EXPECT_EQ(h0, Vec3i(-9, -9, -9));
  }
}

TEST_F(Picking, AxisPlanesGiveTheNearerOfTwoPlanes) {
  ResizeMainVolume(8, 8, 8, 0);
  LookAlong({-1, 0, 0}, kUp);  // the eye on the +x side
  int32_t mx = 0, my = 0;
  MouseOver(4, 2.25, 6.75, mx, my);
  // Axis 1 with x = 3 tries the planes x 3 and x 4. The eye on the +x side meets x 4 first, where
  // the ray passes near (2.25, 6.75) in y and z.
  double x = 3.0, y = 0, z = 0, best = -1.0;
  EXPECT_EQ(PickAxisPlane(x, y, z, 1, mx, my, best), -1);
  EXPECT_EQ(x, 4.0);
  EXPECT_NEAR(y, 2.25, 0.1);
  EXPECT_NEAR(z, 6.75, 0.1);

  // Axes 0, 4 and -1 are rejected: the pick returns 0 and leaves the point and best untouched.
  for (int32_t axis : {0, 4, -1}) {
    double px = 3.0, py = 1.0, pz = 2.0, b = -1.0;
    EXPECT_EQ(PickAxisPlane(px, py, pz, axis, mx, my, b), 0);
    EXPECT_EQ(px, 3.0);
    EXPECT_EQ(b, -1.0);
  }
  // Planes parallel to the ray are met nowhere.
  double px = 0, py = 1.0, pz = 2.0, b = -1.0;
  // Looking straight down z, the ray through the frame's centre runs parallel to every x plane.
  LookAlong(kDown, kUp);
  EXPECT_EQ(PickAxisPlane(px, py, pz, 1, W / 2, H / 2, b), 0);
  EXPECT_EQ(b, -1.0);
}

TEST_F(Picking, NonUniformScalesPickCellsWhereTheyAreDrawn) {
  ResizeMainVolume(8, 8, 8, 0);
  PutVoxel({1, 2, 3}, 0xFFFFFFFFu);
  LookAlong(kDown, kUp);
  // The scale is applied after BeginFrame, so the pick has to read it from the current modelview
  // to find the cell where it is drawn.
  glScaled(1.0, 0.5, 2.0);
  int32_t mx = 0, my = 0;
  MouseOver(1.5, 2.5, 4.0, mx, my);
  Vec3i hit, front;
  double best = -1.0;
  EXPECT_EQ(PickVoxel(hit, front, mx, my, best), -1);
  EXPECT_EQ(hit, Vec3i(1, 2, 3));
  EXPECT_EQ(front, Vec3i(1, 2, 4));
}

}  // namespace
}  // namespace voxel

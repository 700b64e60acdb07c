// The renderer on a real GL: what a frame shows, read back from the colour buffer.
#include <GL/gl.h>

#include <cmath>
#include <random>
#include <vector>

#include "real_gl.h"
#include "voxel/volume/camera.h"
#include "voxel/volume/drawing.h"
#include "voxel/volume/render.h"

namespace voxel {
namespace {

constexpr int W = testing::RealGl::kWindowWidth;
constexpr int H = testing::RealGl::kWindowHeight;

class Render : public testing::RealGl {
 protected:
  static std::vector<uint32_t> Draw(int32_t index = -1) {
    BeginFrame(W, H, 0);
    DrawVolume(index);
    return ReadPixels(W, H);
  }
  // The pixel under a model-space point, as the current view shows it.
  static uint32_t Seen(const std::vector<uint32_t>& pixels, double x, double y, double z) {
    int wx = 0, wy = 0;
    EXPECT_TRUE(Project(x, y, z, wx, wy));
    return PixelAt(pixels, W, wx, wy);
  }
  // Random opaque colours in about half of the cells, and a solid slab z 2..4
  // whose inner layers show no face.
  static void FillNoiseAndSlab(int32_t side) {
    std::mt19937 random(7);
    LockTarget();
    for (int32_t z = 0; z < side; ++z)
      for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x)
          if ((z >= 2 && z <= 4) || random() % 2) PutVoxel({x, y, z}, 0xFF000000u | (random() & 0xFFFFFF));
    UnlockTarget();
  }
  // Looks at the volume's centre from the given direction.
  static void LookFrom(Vec3d direction) {
    Camera& c = CurrentContext().camera;
    const double distance = Length(c.position - c.target);
    c.forward = -direction / Length(direction);
    c.right = Cross(c.forward, {0, 1, 0});
    c.right /= Length(c.right);
    c.up = Cross(c.right, c.forward);
    c.position = c.target - c.forward * distance;
  }
  static void TurnView() {
    YawView(0.6);
    PitchView(-0.4);
  }
};

int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n + static_cast<int>(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

// Each channel within one step of the expected one (texturing rounds).
::testing::AssertionResult Near(uint32_t got, uint32_t want) {
  for (int shift : {0, 8, 16}) {
    const int a = (got >> shift) & 255, b = (want >> shift) & 255;
    if (std::abs(a - b) > 1)
      return ::testing::AssertionFailure() << std::hex << "got 0x" << got << ", want 0x" << want;
  }
  return ::testing::AssertionSuccess();
}

TEST_F(Render, LitFacesShowTheVoxelColourAndEmptyOrClearCellsTheBackground) {
  ResizeMainVolume(4, 4, 4, 0x202040);
  PutVoxel({1, 1, 3}, 0xFF336699u);
  PutVoxel({2, 2, 3}, 0x00FFFFFFu);  // colour bytes, alpha 0: invisible
  PutVoxel({2, 2, 0}, 0xFF00CC00u);
  const std::vector<uint32_t> pixels = Draw();
  // The camera looks down -z; the +z faces get the key light head on.
  EXPECT_TRUE(Near(Seen(pixels, 1.5, 1.5, 4), 0x336699));
  EXPECT_TRUE(Near(Seen(pixels, 2.5, 2.5, 4), 0x00CC00));
  EXPECT_EQ(Seen(pixels, 0.5, 3.5, 4), 0x202040u);
  EXPECT_EQ(PixelAt(pixels, W, 0, 0), 0x202040u);
}

TEST_F(Render, SideFacesAreShadedByTheirNormals) {
  ResizeMainVolume(4, 4, 4, 0);
  SetDrawColor(0xFFFFFFFFu);
  DrawBoxLattice({0, 0, 0}, {3, 3, 3}, 1);  // every cell
  LookFrom({1, 0.8, 1.2});
  const std::vector<uint32_t> pixels = Draw();
  // Ambient 0.2 plus each light's diffuse times the cosine to the face's
  // normal, in model space: +z 0.2 + 0.87 (saturates), +y 0.2 + 0.44,
  // +x 0.2 + 0.5 x 0.80 from the fill light alone.
  EXPECT_TRUE(Near(Seen(pixels, 2, 2, 4), 0xFFFFFF));
  EXPECT_TRUE(Near(Seen(pixels, 2, 4, 2), 0xA2A2A2));
  EXPECT_TRUE(Near(Seen(pixels, 4, 2, 2), 0x999999));
}

TEST_F(Render, CulledAndRamOnlyVolumesDrawTheSamePicture) {
  ResizeMainVolume(8, 8, 8, 0x101010);
  FillNoiseAndSlab(8);
  TurnView();
  const std::vector<uint32_t> full = Draw();

  // The same voxels in a RAM-only volume: uploaded for the draw, then released.
  const int32_t ramOnly = NewVolume(8, 8, 8, RamOnly);
  SetSourceVolume(0);
  CopyBox({}, {}, {8, 8, 8});
  EXPECT_EQ(Draw(ramOnly), full);
  EXPECT_NE(volumes[ramOnly].textureName, 0u);
  GLint width = -1;
  glBindTexture(GL_TEXTURE_3D, volumes[ramOnly].textureName);
  glGetTexLevelParameteriv(GL_TEXTURE_3D, 0, GL_TEXTURE_WIDTH, &width);
  glBindTexture(GL_TEXTURE_3D, 0);
  EXPECT_EQ(width, 0);

  // Texture-only: the slab's inner layers have no exposed face and are skipped.
  SetTargetVolume(0);
  SetStorageMode(TextureOnly);
  EXPECT_EQ(volumes[0].faceFlagsZ.Data()[3], 0);
  // Where two solid cells meet at an edge, the quad that wins the depth tie
  // may differ; anything more is a missing face.
  EXPECT_LE(Differing(Draw(), full), 4);
}

TEST_F(Render, BoxesAreSortedClampedAndShowTheirCutFaces) {
  ResizeMainVolume(8, 8, 8, 0x101010);
  FillNoiseAndSlab(8);
  TurnView();
  auto drawBox = [](Vec3i lo, Vec3i hi) {
    BeginFrame(W, H, 0);
    DrawVolumeBox(-1, lo, hi);
    return ReadPixels(W, H);
  };
  const std::vector<uint32_t> inOrder = drawBox({1, 2, 3}, {6, 7, 5});
  EXPECT_EQ(drawBox({6, 7, 5}, {1, 2, 3}), inOrder);
  Vec3i lo{9, -4, 2}, hi{-3, 20, 2};
  BeginFrame(W, H, 0);
  DrawVolumeBox(-1, lo, hi);
  EXPECT_EQ(lo, Vec3i(0, 0, 2));
  EXPECT_EQ(hi, Vec3i(7, 7, 2));
  EXPECT_EQ(ReadPixels(W, H), drawBox({0, 0, 2}, {7, 7, 2}));

  // Culled boxes always draw their own outer faces: a cut through the solid
  // slab shows its cut surface as the full draw does.
  SetStorageMode(TextureOnly);
  EXPECT_LE(Differing(drawBox({6, 7, 5}, {1, 2, 3}), inOrder), 4);
}

TEST_F(Render, ProjectionFollowsTheWindowShape) {
  struct Case {
    int w, h;
    double fovy;
  };
  for (const Case& c : {Case{100, 100, 45.0}, Case{800, 600, 45.0}, Case{600, 800, 57.8}, Case{300, 600, 79.3}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_NEAR(FieldOfViewFor(c.w, c.h), c.fovy, 0.05);
    BeginFrame(c.w, c.h, 15);
    GLdouble p[16];
    GLint viewport[4];
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const double f = 1 / std::tan(FieldOfViewFor(c.w, c.h) / 2 * kPi / 180);
    EXPECT_NEAR(p[5], f, 1e-6);  // GL keeps matrices in single precision
    EXPECT_NEAR(p[0], f * c.h / c.w, 1e-6);
    EXPECT_EQ(viewport[2], c.w);
    EXPECT_EQ(viewport[3], c.h);
  }
}

TEST_F(Render, FlagsSkipTheirSteps) {
  ResizeMainVolume(4, 4, 4, 0);
  struct State {
    GLdouble modelview[16], projection[16];
    GLint viewport[4];
    GLboolean lighting, alphaTest;
  };
  auto read = [] {
    State s;
    glGetDoublev(GL_MODELVIEW_MATRIX, s.modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, s.projection);
    glGetIntegerv(GL_VIEWPORT, s.viewport);
    s.lighting = glIsEnabled(GL_LIGHTING);
    s.alphaTest = glIsEnabled(GL_ALPHA_TEST);
    return s;
  };
  auto reset = [] {
    glViewport(0, 0, 10, 10);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_ALPHA_TEST);
  };
  auto same = [](const auto& a, const auto& b) { return std::equal(std::begin(a), std::end(a), std::begin(b)); };
  reset();
  const State before = read();

  BeginFrame(0, 0, 15);
  State s = read();
  EXPECT_TRUE(same(s.modelview, before.modelview) && same(s.projection, before.projection) &&
              same(s.viewport, before.viewport) && !s.lighting && !s.alphaTest);

  reset();
  BeginFrame(64, 48, 15);
  s = read();
  EXPECT_TRUE(same(s.modelview, before.modelview) && !s.lighting && !s.alphaTest);
  EXPECT_FALSE(same(s.projection, before.projection));
  EXPECT_EQ(s.viewport[2], 64);

  reset();
  BeginFrame(0, 0, 11);
  s = read();
  double camera[16];
  CameraMatrix(CurrentContext().camera, camera);
  EXPECT_TRUE(same(s.modelview, camera));
  EXPECT_TRUE(same(s.projection, before.projection) && same(s.viewport, before.viewport) && !s.lighting &&
              !s.alphaTest);

  reset();
  BeginFrame(0, 0, 0);
  s = read();
  EXPECT_TRUE(s.lighting && s.alphaTest);
}

}  // namespace
}  // namespace voxel

#include "voxel/editor/guide_grid.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "voxel/volume/draw_context.h"
#include "voxel/volume/drawing.h"
#include "voxel/volume/picking.h"
#include "voxel/volume/render.h"
#include "voxel/volume/vec3d.h"
#include "voxel/volume/volume_store.h"

namespace voxel::editor {
namespace {

int32_t& At(Vec3i& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
int32_t Get(const Vec3i& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// Axis (0 x, 1 y, 2 z) of the plane that handle k moves or lies in.
int PlaneAxisOf(int32_t k) { return 2 - k % 3; }

bool InReach(int32_t layer, int32_t size) { return layer >= -1 && layer < size + 1; }

// A plane of twice the grid's resolution across one axis: its lattice when
// it lies at or next to the volume, and always its outline.
void RebuildPlane(int32_t volume, int axis, int32_t layer, const Vec3i& size) {
  Vec3i cells(2 * size.x - 1, 2 * size.y - 1, 2 * size.z - 1);
  At(cells, axis) = 1;
  const Vec3i far = cells - Vec3i(1, 1, 1);
  SetTargetVolume(volume);
  ResizeVolume(cells);
  LockTarget();
  if (InReach(layer, Get(size, axis))) {
    SetDrawColor(kPlaneFine);
    DrawBoxLattice({0, 0, 0}, far, 4);
    SetDrawColor(kPlaneCoarse);
    DrawBoxLattice({0, 0, 0}, far, 20);
  }
  SetDrawColor(kPlaneOutline);
  DrawBoxOutline({0, 0, 0}, far);
  UnlockTarget();
}

// Handles 1 and 4 turn their model's z onto y, handles 2 and 5 onto x.
constexpr double kToY[2][3] = {{0, -1, 0}, {-1, 0, 0}};
constexpr double kToX[2][3] = {{0, 1, 0}, {0, 0, 1}};

void Turn(VolumeInstance& h, const double (&rotations)[2][3]) {
  for (const auto& axis : rotations) RotateInstance(h, kPi / 2, axis[0], axis[1], axis[2]);
}

// Ray through the pointer against the plane layer's two faces across axis;
// the accepted point in p.
bool PickPlane(double (&p)[3], int axis, int32_t x, int32_t y, double& best) {
  return PickAxisPlane(p[0], p[1], p[2], axis + 1, x, y, best) != 0;
}

bool CellIndex(double v, int32_t size, int32_t& cell) {
  const double f = std::floor(v);
  if (!(f >= 0 && f < size)) return false;
  cell = static_cast<int32_t>(f);
  return true;
}

// The frame an arrow is measured in: the handle's own, without the part of
// its placement that follows the plane's layer.
void ArrowFrame(const GuideGrid& g, int32_t k) {
  ApplyInstanceView(g.handles[k]);
  glTranslated(0, 0, -4.0 * Get(g.planeLayer, PlaneAxisOf(k)));
}

void DragArrow(GuideGrid& g, int32_t k, int32_t x, int32_t y) {
  double p[3] = {g.anchor[0], g.anchor[1], g.anchor[2]};
  ArrowFrame(g, k);
  double best = -1.0;
  PickAxisPlane(p[0], p[1], p[2], g.anchorAxis, x, y, best);
  const double delta = p[2] - g.anchor[2];
  if (!std::isfinite(delta) || std::fabs(delta) < 4) return;
  const int axis = PlaneAxisOf(k);
  int32_t& layer = At(g.planeLayer, axis);
  const double size = Get(g.gridSize, axis);
  const double moved = std::clamp(layer + std::floor(delta / 4 + 0.5), -3.0, size + 2);
  g.anchor[2] += 4 * (moved - layer);
  layer = static_cast<int32_t>(moved);
  GuideGridRebuild(g);
}

// Sides are kept from 1 to the largest a volume may have.
void DragCorner(GuideGrid& g, int32_t k, int32_t x, int32_t y) {
  double p[3] = {g.anchor[0], g.anchor[1], g.anchor[2]};
  const int planeAxis = PlaneAxisOf(k);
  BeginFrame(0, 0, FrameNoClear | FrameNoLights | FrameNoState);
  double best = -1.0;
  PickPlane(p, planeAxis, x, y, best);
  SetTargetVolume(g.cornerVolume);
  bool far = false;
  for (int a = 0; a < 3; ++a) far = far || std::fabs(p[a] - g.anchor[a]) >= 1;
  if (!far) return;
  for (int a = 0; a < 3; ++a) {
    if (a == planeAxis) continue;
    const double step = std::floor(p[a] - g.anchor[a] + 0.5);
    if (!std::isfinite(step)) continue;
    int32_t& side = At(g.gridSize, a);
    const double resized = std::clamp(side + step, 1.0, static_cast<double>(MaxVolumeSide()));
    g.anchor[a] += resized - side;
    side = static_cast<int32_t>(resized);
  }
  GuideGridRebuild(g);
}

}  // namespace

void InitGuideGrid(GuideGrid& g) {
  g = GuideGrid{};
  g.gridSize = VolumeSize(-1);
  g.planeVolumeX = NewVolume(1, 1, 1, TextureAndRam);
  g.planeVolumeY = NewVolume(1, 1, 1, TextureAndRam);
  g.planeVolumeZ = NewVolume(1, 1, 1, TextureAndRam);
  GuideGridRebuild(g);
  // The arrow: a shaft along z in the corner column x = 3, y = 3, its head at z = 7.
  g.arrowVolume = NewVolume(4, 4, 8, TextureAndRam);
  SetDrawColor(0xFF8080C0u);
  DrawLine3D({3, 3, 0}, {3, 3, 7});
  DrawLine3D({1, 3, 5}, {3, 3, 7});
  DrawLine3D({3, 1, 5}, {3, 3, 7});
  DrawLine3D({1, 3, 4}, {2, 3, 5});
  DrawLine3D({3, 1, 4}, {3, 2, 5});
  // The corner: an L in the layer z = 0 bent at (3, 3).
  g.cornerVolume = NewVolume(4, 4, 4, TextureAndRam);
  SetDrawColor(0xFF80C080u);
  DrawLine3D({0, 3, 0}, {3, 3, 0});
  DrawLine3D({3, 0, 0}, {3, 3, 0});
  for (int32_t k = 0; k < 6; ++k) g.handles[k].volume = k < 3 ? g.arrowVolume : g.cornerVolume;
}

void GuideGridRebuild(GuideGrid& g) {
  const Vec3i& s = g.gridSize;
  const Vec3i& l = g.planeLayer;
  RebuildPlane(g.planeVolumeX, 0, l.x, s);
  RebuildPlane(g.planeVolumeY, 1, l.y, s);
  RebuildPlane(g.planeVolumeZ, 2, l.z, s);
  // Handle units are quarter voxels; each model's z ends up along its plane's axis.
  const double t[6][3] = {
      {4.0 * s.x - 2, 4.0 * s.y - 2, 4.0 * l.z + 4}, {4.0 * s.x - 2, 4.0 * l.y + 4, 4.0 * s.z - 2},
      {4.0 * l.x + 4, 4.0 * s.y - 2, 4.0 * s.z - 2}, {4.0 * s.x, 4.0 * s.y, 4.0 * l.z + 1.5},
      {4.0 * s.x, 4.0 * l.y + 1.5, 4.0 * s.z},       {4.0 * l.x + 1.5, 4.0 * s.y, 4.0 * s.z},
  };
  glMatrixMode(GL_MODELVIEW);
  for (int32_t k = 0; k < 6; ++k) {
    VolumeInstance& h = g.handles[k];
    ResetInstance(h);
    ScaleInstance(h, 0.25);
    TranslateInstance(h, t[k][0], t[k][1], t[k][2]);
    if (k % 3 == 1) Turn(h, kToY);
    if (k % 3 == 2) Turn(h, kToX);
  }
}

void GuideGridDraw(GuideGrid& g, int32_t width, int32_t height) {
  if (g.hoverUnconfirmed) g.hoverPart = -1;
  BeginFrame(width, height, FrameNoClear | FrameNoLights);
  glColor4ub(255, 255, 255, 255);
  glEnable(GL_RESCALE_NORMAL);
  const double px = 2.0 * g.planeLayer.x, py = 2.0 * g.planeLayer.y, pz = 2.0 * g.planeLayer.z;
  glScaled(0.5, 0.5, 0.5);
  glTranslated(0.5, 0.5, 0.5);
  glTranslated(px, 0, 0);
  DrawVolume(g.planeVolumeX);
  glTranslated(-px, py, 0);
  DrawVolume(g.planeVolumeY);
  glTranslated(0, -py, pz);
  DrawVolume(g.planeVolumeZ);
  glTranslated(-0.5, -0.5, -0.5 - pz);
  glScaled(2, 2, 2);
  for (int32_t k = 0; k < 6; ++k) {
    if (k == g.hoverPart) glColor4ub(0, 128, 255, 255);
    DrawInstance(g.handles[k]);
    glColor4ub(255, 255, 255, 255);
  }
  glDisable(GL_RESCALE_NORMAL);
}

int32_t GuideGridPick(GuideGrid& g, Vec3i& hitCell, Vec3i& frontCell, int32_t mouseX, int32_t mouseY,
                      double& bestDistance) {
  double p[3] = {0, 0, 0};
  double saved = bestDistance;
  int32_t result = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const int32_t layer = Get(g.planeLayer, axis);
    if (!InReach(layer, Get(g.gridSize, axis))) continue;
    p[axis] = layer;
    if (!PickPlane(p, axis, mouseX, mouseY, bestDistance)) continue;
    const int u = axis == 0 ? 1 : 0, v = axis == 2 ? 1 : 2;
    Vec3i cell;
    if (CellIndex(p[u], Get(g.gridSize, u), At(cell, u)) && CellIndex(p[v], Get(g.gridSize, v), At(cell, v))) {
      At(cell, axis) = layer;
      hitCell = cell;
      frontCell = cell;
      At(frontCell, axis) = p[axis] == layer ? layer - 1 : layer + 1;
      result = 1;
      saved = bestDistance;
    } else {
      bestDistance = saved;  // a crossing beside the grid's extent is not kept
    }
  }
  return result;
}

int32_t GuideGridHitTest(GuideGrid& g, int32_t mouseX, int32_t mouseY, double bestDistance) {
  g.hoverPart = -1;
  g.hoverUnconfirmed = -1;
  Vec3i hit, front;
  BeginFrame(0, 0, FrameNoClear | FrameNoLights | FrameNoState);
  // Each handle against what was found before them, not against each other.
  for (int32_t k = 0; k < 6; ++k)
    if (PickInstance(g.handles[k], hit, front, mouseX, mouseY, bestDistance)) g.hoverPart = k;
  const int32_t k = g.hoverPart;
  if (k >= 0 && k < 3) {
    const Vec3i d = front - hit;
    if (d.x + d.y + d.z == 1) hit -= d;  // a face toward +axis: one cell back
    for (int a = 0; a < 3; ++a) {
      if (Get(d, a) == 0) continue;
      g.anchor[a] = Get(hit, a);
      g.anchorAxis = a + 1;
    }
    ArrowFrame(g, k);
    double best = -1.0;
    PickAxisPlane(g.anchor[0], g.anchor[1], g.anchor[2], g.anchorAxis, mouseX, mouseY, best);
  } else if (k >= 3) {
    g.anchor[0] = g.planeLayer.x;
    g.anchor[1] = g.planeLayer.y;
    g.anchor[2] = g.planeLayer.z;
    BeginFrame(0, 0, FrameNoClear | FrameNoLights | FrameNoState);
    double best = -1.0;
    PickAxisPlane(g.anchor[0], g.anchor[1], g.anchor[2], 6 - k, mouseX, mouseY, best);
  }
  return g.hoverPart != -1 ? -1 : 0;
}

void GuideGridDrag(GuideGrid& g, int32_t mouseX, int32_t mouseY) {
  if (g.hoverPart < 0) return;
  if (g.hoverPart < 3)
    DragArrow(g, g.hoverPart, mouseX, mouseY);
  else
    DragCorner(g, g.hoverPart, mouseX, mouseY);
}

void GuideGridKeepHover(GuideGrid& g) { g.hoverUnconfirmed = 0; }
void GuideGridClick(GuideGrid& g) { g.hoverUnconfirmed = 0; }

}  // namespace voxel::editor

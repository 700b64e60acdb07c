#include "voxel/editor/tool_bar.h"

#include <GL/gl.h>

#include "voxel/volume/camera.h"
#include "voxel/volume/draw_context.h"
#include "voxel/volume/picking.h"
#include "voxel/volume/render.h"

namespace voxel::editor {
namespace {

void BaseTransform() {
  glTranslated(0, 30, 40);
  glScaled(0.25, 0.25, 0.25);
}

// Places button i: its frame box, then its icon box, each handed to box(lo,
// hi) under the transform that puts it in the column. The selected button
// shows the pressed frame and its icon set back by 4 units.
template <typename Box>
void PlaceButton(const ToolBar& t, int32_t i, Box&& box) {
  const Vec3i c = t.cellSize;
  const double row = static_cast<double>(i) * (c.y + 2);
  const int32_t iconX = (i + 2) * c.x;
  const Vec3i iconLo(iconX, 0, 0), iconHi(iconX + c.x - 1, c.y - 1, c.z - 1);
  if (i != t.selected) {
    glTranslated(0, -row, 0);
    box(Vec3i(0, 0, 0), c - Vec3i(1, 1, 1));
    glTranslated(-iconX, 0, 0);
    box(iconLo, iconHi);
    glTranslated(iconX, row, 0);
  } else {
    glTranslated(-c.x, -row, 0);
    box(Vec3i(c.x, 0, 0), Vec3i(2 * c.x - 1, c.y - 1, c.z - 1));
    glTranslated(-(i + 1) * c.x, 0, -4);
    box(iconLo, iconHi);
    glTranslated(iconX, row, 4);
  }
}

void DrawButtons(const ToolBar& t) {
  for (int32_t i = 0; i < t.buttonCount; ++i) {
    if (i == t.hoverButton) glColor4ub(kButtonHoverTint[0], kButtonHoverTint[1], kButtonHoverTint[2], 255);
    PlaceButton(t, i, [&](Vec3i lo, Vec3i hi) { DrawVolumeBox(t.buttonsVolume, lo, hi); });
    glColor4ub(255, 255, 255, 255);
  }
}

}  // namespace

void InitToolBar(ToolBar& t) {
  t = ToolBar{};
  t.context = PushContext(0);
  CenterViewOn(16.0, 16.0, 16.0);
  SetViewDistance(64.0);
  SelectContext(-1);
}

void ToolBarDraw(ToolBar& t) {
  if (t.hoverUnconfirmed) t.hoverButton = -1;
  SelectContext(t.context);
  BeginFrame(0, 0, FrameNoClear | FrameNoState);
  BaseTransform();
  glEnable(GL_RESCALE_NORMAL);
  // The inner sides first, over whatever lies in front, so the buttons cover
  // the scene; then the outer sides with the normal depth test.
  glDepthFunc(GL_ALWAYS);
  glCullFace(GL_FRONT);
  DrawButtons(t);
  glCullFace(GL_BACK);
  glDepthFunc(GL_LESS);
  DrawButtons(t);
  glDisable(GL_RESCALE_NORMAL);
  SelectContext(-1);
}

int32_t ToolBarHitTest(ToolBar& t, int32_t mouseX, int32_t mouseY, double bestDistance) {
  t.hoverButton = -1;
  t.hoverUnconfirmed = -1;
  SelectContext(t.context);
  BeginFrame(0, 0, FrameNoClear | FrameNoLights | FrameNoState);
  BaseTransform();
  SetTargetVolume(t.buttonsVolume);
  for (int32_t i = 0; i < t.buttonCount; ++i) {
    PlaceButton(t, i, [&](Vec3i lo, Vec3i hi) {
      if (PickVoxelInBox(t.hitCell, t.frontCell, lo, hi, mouseX, mouseY, bestDistance)) t.hoverButton = i;
    });
  }
  SelectContext(-1);
  return t.hoverButton >= 0 ? -1 : 0;
}

void ToolBarKeepHover(ToolBar& t) { t.hoverUnconfirmed = 0; }

void ToolBarSelect(ToolBar& t) {
  t.hoverUnconfirmed = 0;
  t.selected = t.hoverButton;
}

}  // namespace voxel::editor

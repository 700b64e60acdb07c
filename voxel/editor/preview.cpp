// The cursor cell and the line and triangle previews: drawn into the document
// after each pick, and taken back before the next one.
#include <algorithm>
#include <cstdlib>

#include "voxel/editor/editor.h"
#include "voxel/volume/draw_context.h"
#include "voxel/volume/drawing.h"
#include "voxel/volume/picking.h"
#include "voxel/volume/render.h"
#include "voxel/volume/volume_store.h"

namespace voxel::editor {
namespace {

bool LinePreview(const EditorState& e) {
  return CurrentTool(e) == ToolLine || (CurrentTool(e) == ToolTriangle && e.clickCount == 1);
}

// Cell q of the document gets its colour from the backup again.
void RestoreCell(const EditorState& e, Vec3i q) {
  SetTargetVolume(e.backupVolume);
  SetDrawColor(GetVoxel(q));
  SetTargetVolume(-1);
  PutVoxel(q);
}

}  // namespace

void CopyVolumeInto(int32_t source, int32_t target) {
  SetTargetVolume(target);
  SetSourceVolume(source);
  ResetAxisMap();
  CopyBox({0, 0, 0}, {0, 0, 0}, VolumeSize(source));
}

void RestorePreview(EditorState& e) {
  SetTargetVolume(-1);
  if (e.hover == HoverCell) PutVoxel(e.cursor, static_cast<uint32_t>(e.savedColor));
  if (e.clickCount <= 0) return;
  if (LinePreview(e)) {
    // The cells of the line from the cursor to point 0, and the ones between
    // them, cell by cell: in proportion to the line, not to the volume.
    const Vec3i p = e.clickedPoints[0];
    const Vec3i d = e.cursor - p;
    const int32_t n = std::max({std::abs(d.x), std::abs(d.y), std::abs(d.z)});
    for (int32_t i = 0; i <= 2 * n - 2; ++i)
      RestoreCell(e, FloorDiv(e.cursor * i + p * (2 * n - i) + Vec3i(n, n, n), 2 * n));
    RestoreCell(e, e.cursor);
  } else if (CurrentTool(e) == ToolTriangle) {
    CopyVolumeInto(e.backupVolume, -1);
  }
}

int32_t PickUnderMouse(EditorState& e, int32_t mouseX, int32_t mouseY, double best) {
  RestorePreview(e);
  SetTargetVolume(-1);
  e.hover = HoverNothing;
  BeginFrame(0, 0, FrameNoClear | FrameNoLights | FrameNoState);
  int32_t found;
  if (e.sectionAxis == 0 || CurrentTool(e) == ToolSectionCut) {
    found = PickVoxel(e.hitCell, e.frontCell, mouseX, mouseY, best);
  } else {
    Vec3i lo, hi;
    KeptPart(e, lo, hi);
    found = PickVoxelInBox(e.hitCell, e.frontCell, lo, hi, mouseX, mouseY, best);
  }
  if (found) e.hover = HoverCell;
  if (GuideGridPick(e.guideGrid, e.hitCell, e.frontCell, mouseX, mouseY, best)) e.hover = HoverCell;
  if (GuideGridHitTest(e.guideGrid, mouseX, mouseY, best)) e.hover = HoverGrid;
  // The tool bar is drawn over everything: it wins whatever lies behind it.
  if (ToolBarHitTest(e.toolBar, mouseX, mouseY, -1.0)) e.hover = HoverToolBar;
  return e.hover != HoverNothing ? -1 : 0;
}

void UpdateCursorPreview(EditorState& e, int32_t, int32_t) {
  if (e.hover == HoverGrid) GuideGridKeepHover(e.guideGrid);
  if (e.hover == HoverToolBar) ToolBarKeepHover(e.toolBar);
  if (e.hover != HoverCell) return;
  // The eyedropper, the section cut and the eraser act on the solid cell.
  const int32_t tool = CurrentTool(e);
  const bool inFront = e.addOnFace && tool != ToolEyedropper && tool != ToolSectionCut && PenColor(e) != 0;
  e.cursor = inFront ? e.frontCell : e.hitCell;
  SetTargetVolume(-1);
  e.savedColor = static_cast<int32_t>(GetVoxel(e.cursor));
  if (e.clickCount > 0) {
    SetDrawColor(PenColor(e));
    if (LinePreview(e))
      DrawLine3D(e.cursor, e.clickedPoints[0]);
    else if (tool == ToolTriangle)
      FillTriangle3D(e.cursor, e.clickedPoints[0], e.clickedPoints[1]);
  }
  PutVoxel(e.cursor, 0);
  SetTargetVolume(e.markerVolume);
  SetDrawColor(static_cast<uint32_t>(e.savedColor));
  DrawBoxOutline({1, 1, 1}, {2, 2, 2});
}

}  // namespace voxel::editor

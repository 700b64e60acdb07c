// What a click of each tool does, choosing tools, and the section cut.
#include "voxel/editor/color_screen.h"
#include "voxel/editor/editor.h"
#include "voxel/volume/draw_context.h"
#include "voxel/volume/drawing.h"
#include "voxel/volume/volume_store.h"

namespace voxel::editor {
namespace {

constexpr uint32_t kToggleRed = 0xFFFF0000u;
constexpr uint32_t kToggleYellow = 0xFFFFFF00u;

void PickAndPreview(EditorState& e, int32_t x, int32_t y) {
  if (PickUnderMouse(e, x, y, -1.0)) UpdateCursorPreview(e, x, y);
}

void DrawMarkerFrame(uint32_t colour) {
  SetDrawColor(colour);
  DrawBoxOutline({0, 0, 0}, {3, 3, 3});
}

// Line (two points) and triangle (three): each click fixes the cursor as the
// next point; the last one draws what the preview showed.
void ShapeClick(EditorState& e, int32_t points, int32_t x, int32_t y) {
  if (e.clickCount == 0) {
    RestorePreview(e);
    CopyVolumeInto(-1, e.backupVolume);
  }
  e.clickedPoints[e.clickCount] = e.cursor;
  if (++e.clickCount < points) return;
  e.clickCount = 0;
  e.savedColor = static_cast<int32_t>(PenColor(e));
  SetTargetVolume(-1);
  SetDrawColor(PenColor(e));
  if (points == 2)
    DrawLine3D(e.cursor, e.clickedPoints[0]);
  else
    FillTriangle3D(e.cursor, e.clickedPoints[0], e.clickedPoints[1]);
  PutVoxel(e.cursor, 0);
  // The pick's restore gives the cursor end the pen colour.
  PickAndPreview(e, x, y);
}

// Sets, moves or removes the cut through the clicked cell's layer: what lay
// on the clicked face's side is hidden.
void SectionClick(EditorState& e) {
  const Vec3i old = e.sectionCut;
  const Vec3i d = e.frontCell - e.hitCell;
  e.sectionSide = d.x + d.y + d.z;
  e.sectionCut = e.sectionSide < 0 ? Vec3i(0, 0, 0) : e.guideGrid.gridSize;
  const int32_t raise = e.sectionSide == 1 ? 1 : 0;
  if (d.x != 0) {
    e.sectionAxis = 1;
    e.sectionCut.x = e.hitCell.x + raise;
  }
  if (d.y != 0) {
    e.sectionAxis = 2;
    e.sectionCut.y = e.hitCell.y + raise;
  }
  if (d.z != 0) {
    e.sectionAxis = 3;
    e.sectionCut.z = e.hitCell.z + raise;
  }
  bool remove = e.sectionCut == old;
  if (e.sectionAxis != 0) {
    const int a = e.sectionAxis;
    const int32_t c = a == 1 ? e.sectionCut.x : a == 2 ? e.sectionCut.y : e.sectionCut.z;
    const Vec3i& g = e.guideGrid.gridSize;
    const int32_t limit = a == 1 ? g.x : a == 2 ? g.y : g.z;
    // A cut that would keep no layer (only a grid cell beyond the volume gives one).
    if ((e.sectionSide == 1 && c <= 0) || (e.sectionSide != 1 && c >= limit)) remove = true;
  }
  if (remove) {
    e.sectionAxis = 0;
    e.sectionCut = Vec3i(-1, -1, -1);
  }
}

// The toggle's icon in its button cell: on, a red cube frame in front of a
// yellow block; off, the red frame around a yellow core.
void DrawToggleIcon(const EditorState& e) {
  SetTargetVolume(e.toolBar.buttonsVolume);
  if (e.addOnFace) {
    SetDrawColor(kToggleRed);
    DrawBoxOutline({34, 2, 4}, {37, 5, 7});
    SetDrawColor(kToggleYellow);
    DrawBoxLattice({34, 2, 0}, {37, 5, 3}, 1);
  } else {
    SetDrawColor(0);
    DrawBoxOutline({34, 2, 4}, {37, 5, 7});
    DrawBoxLattice({34, 2, 0}, {37, 5, 3}, 1);
    SetDrawColor(kToggleRed);
    DrawBoxOutline({34, 2, 0}, {37, 5, 3});
    SetDrawColor(kToggleYellow);
    DrawBoxOutline({35, 3, 1}, {36, 4, 2});
  }
}

}  // namespace

void OnToolClick(EditorState& e, int32_t x, int32_t y) {
  if (e.hover == HoverCell) {
    switch (CurrentTool(e)) {
      case ToolEyedropper:
        ColorPickerSetColor(e.colorPicker, static_cast<uint32_t>(e.savedColor));
        SetTargetVolume(e.markerVolume);
        DrawMarkerFrame(static_cast<uint32_t>(e.savedColor));
        break;
      case ToolPencil:
        // The pick's restore writes the pen colour into the cursor cell.
        e.savedColor = static_cast<int32_t>(PenColor(e));
        PickAndPreview(e, x, y);
        break;
      case ToolLine: ShapeClick(e, 2, x, y); break;
      case ToolTriangle: ShapeClick(e, 3, x, y); break;
      case ToolSectionCut: SectionClick(e); break;
      default: break;
    }
  }
  if (e.hover == HoverToolBar && e.toolBar.hoverButton >= 0) {
    const int32_t old = e.toolBar.selected;
    ToolBarSelect(e.toolBar);
    SelectTool(e, e.toolBar.selected);
    // The toggle's button toggles the mode; the tool stays.
    if (e.toolBar.selected == ToolModeToggle) e.toolBar.selected = old;
  }
  if (e.hover == HoverGrid) GuideGridClick(e.guideGrid);
}

void SelectTool(EditorState& e, int32_t tool) {
  if (tool == ToolColorScreen) {
    RestorePreview(e);
    e.clickCount = 0;
    e.toolBar.selected = ToolColorScreen;
    RunColorPickerScreen(e.colorPicker, e.toolBar);
    SetTargetVolume(e.markerVolume);
    DrawMarkerFrame(PenColor(e));
    e.hover = HoverNothing;
    e.toolBar.hoverUnconfirmed = -1;
  } else if (tool == ToolModeToggle) {
    e.addOnFace = e.addOnFace ? 0 : -1;
    DrawToggleIcon(e);
  } else {
    // The old tool's preview goes while it is still the current tool.
    RestorePreview(e);
    e.toolBar.selected = tool;
    e.clickCount = 0;
  }
}

}  // namespace voxel::editor

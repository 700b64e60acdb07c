// The editor proper: its one state record, the seven tools with their
// previews, the section cut, and the marker on the cell under the pointer.
//
// Two devices shape it. The cell under the pointer is emptied in the document
// while a small marker model is drawn in its place; its real colour waits in
// savedColor, and every new pick first writes it back. The line and triangle
// tools draw their previews into the document itself; at the first click the
// document is copied into a RAM-only backup, from which every new pick takes
// the preview back.
#pragma once

#include <cstdint>
#include <string>

#include "voxel/editor/color_picker.h"
#include "voxel/editor/guide_grid.h"
#include "voxel/editor/tool_bar.h"
#include "voxel/volume/vec3i.h"

namespace voxel::editor {

// Tool numbers: the tool bar's buttons and the keys "1" to "7".
enum Tool : int32_t {
  ToolColorScreen = 0,
  ToolEyedropper = 1,
  ToolModeToggle = 2,
  ToolPencil = 3,
  ToolLine = 4,
  ToolTriangle = 5,
  ToolSectionCut = 6,
};

// What the last pick found under the pointer.
enum Hover : int32_t { HoverNothing = -1, HoverCell = 0, HoverGrid = 1, HoverToolBar = 2 };

inline constexpr uint32_t kStartPen = 0xFFFF0707u;  // opaque red (255, 7, 7)

struct EditorState {
  Vec3i cursor;                 // the cell the current tool acts on
  Vec3i clickedPoints[4];       // points fixed by line and triangle clicks
  Vec3i dragStartTarget;        // 16.16: orbitTarget at the middle press
  Vec3i dragStartPoint;         // 16.16: the grabbed point on the pan plane
  Vec3i sectionCut{-1, -1, -1};
  Vec3i hitCell, frontCell;     // from the last pick
  Vec3i size;                   // the document's size
  Vec3i orbitTarget;            // 16.16: the point the camera looks at
  int32_t savedColor = 0;       // the cursor cell's real colour (0xAARRGGBB)
  int32_t dragAxis = 0;         // pan plane: 0 none, 1 x, 2 y, 3 z
  int32_t sectionAxis = 0;      // 0 no cut; 1, 2, 3 across x, y, z
  int32_t hover = HoverNothing;
  int32_t addOnFace = -1;       // -1: tools act on the empty cell in front of the face
  int32_t clickCount = 0;       // points fixed by a pending line or triangle
  int32_t sectionSide = 0;      // +1 keeps the part below the cut
  double viewDistance = 0;
  GuideGrid guideGrid;
  ColorPicker colorPicker;      // its color is the pen colour; 0 the eraser
  ToolBar toolBar;              // its selected button is the current tool
  int32_t backupVolume = 0;     // RAM-only copy of the document under a pending preview
  int32_t markerVolume = 0;     // the 4 x 4 x 4 marker model
};

void InitEditor(EditorState& editor);
void DrawEditor(EditorState& editor);
// -1 when anything lies under the pointer (the volume, a grid plane, a grid
// handle or a tool-bar button, as hover then says).
int32_t PickUnderMouse(EditorState& editor, int32_t mouseX, int32_t mouseY, double bestDistance);
// After a pick: the cursor moves to the picked cell, the preview is drawn
// again, the cursor cell is emptied and the marker shows its colour.
void UpdateCursorPreview(EditorState& editor, int32_t mouseX, int32_t mouseY);
void OnToolClick(EditorState& editor, int32_t mouseX, int32_t mouseY);
void SelectTool(EditorState& editor, int32_t tool);
// Gives the cursor cell its colour back and withdraws a pending preview.
void RestorePreview(EditorState& editor);
// The whole source volume into the target at its origin (-1: the document);
// the target stays the drawing target.
void CopyVolumeInto(int32_t source, int32_t target);
// The twelve edges of the box between two voxel corners, as GL lines.
void DrawWireBox(Vec3i a, Vec3i b);

uint32_t PenColor(const EditorState& editor);
int32_t CurrentTool(const EditorState& editor);
// The kept part of a section cut, as an inclusive cell box.
void KeptPart(const EditorState& editor, Vec3i& lo, Vec3i& hi);

// The volume size and the document name, and the cursor cell while the
// pointer is over a voxel.
std::string Caption(const EditorState& editor, const std::string& documentName, bool withCursor);

}  // namespace voxel::editor

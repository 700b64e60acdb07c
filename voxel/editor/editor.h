// The editor proper: its one state record, its set-up and its drawing.
#pragma once

#include <cstdint>
#include <string>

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
  int32_t sectionAxis = 0;      // 0 no cut
  int32_t hover = -1;           // -1 nothing, 0 a cell, 1 a guide-grid part, 2 a tool-bar button
  int32_t addOnFace = -1;       // -1: tools act on the empty cell in front of the face
  int32_t clickCount = 0;
  int32_t sectionSide = 0;
  double viewDistance = 0;
  int32_t selectedTool = ToolPencil;
};

void InitEditor(EditorState& editor);
void DrawEditor(EditorState& editor);
// Gives the cursor cell its colour back and withdraws a pending preview.
void RestorePreview(EditorState& editor);
// The twelve edges of the box between two voxel corners, as GL lines.
void DrawWireBox(Vec3i a, Vec3i b);

// The volume size and the document name, and the cursor cell while the
// pointer is over a voxel.
std::string Caption(const EditorState& editor, const std::string& documentName, bool withCursor);

}  // namespace voxel::editor

// The tool bar: a column of seven 3D buttons built from cells of the buttons
// volume ("Buttons.png": a normal frame, a pressed frame, then one icon per
// tool), drawn over everything from a camera of its own.
#pragma once

#include <cstdint>

#include "voxel/volume/vec3i.h"

namespace voxel::editor {

struct ToolBar {
  int32_t context = 0;          // the tool bar's own drawing context
  int32_t buttonsVolume = 0;
  int32_t hoverButton = -1;     // the button under the pointer after the last hit test
  int32_t hoverUnconfirmed = -1;  // set by each hit test; drawing drops an unconfirmed hover
  int32_t selected = -1;        // the current tool
  int32_t buttonCount = 0;
  Vec3i cellSize;
  Vec3i hitCell, frontCell;     // scratch cells of the hit test
};

// Hover tint of a button, multiplied into its texture colours.
inline constexpr uint8_t kButtonHoverTint[3] = {0, 196, 255};
// Largest side of a buttons volume the editor loads: the bar uses 72 x 8 x 8.
inline constexpr int32_t kButtonsMaxSide = 128;
// The buttons' file, in the working folder.
inline constexpr const char* kButtonsFile = "Buttons.png";

void InitToolBar(ToolBar& toolBar);
// Draws the buttons over the frame; leaves the default context selected.
void ToolBarDraw(ToolBar& toolBar);
// -1 when a button lies under the pointer (then in hoverButton).
int32_t ToolBarHitTest(ToolBar& toolBar, int32_t mouseX, int32_t mouseY, double bestDistance);
void ToolBarKeepHover(ToolBar& toolBar);
void ToolBarSelect(ToolBar& toolBar);

}  // namespace voxel::editor

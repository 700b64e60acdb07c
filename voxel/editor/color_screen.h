// The colour screen: a modal loop of its own that shows only the colour
// picker and the tool bar until another tool is chosen or the program is
// asked to end.
#pragma once

#include "voxel/editor/color_picker.h"
#include "voxel/editor/tool_bar.h"

namespace voxel::editor {

// Returns with the chosen tool in toolBar.selected (1, 3, 4, 5 or 6), or 0
// when quit was set.
void RunColorPickerScreen(ColorPicker& picker, ToolBar& toolBar);

}  // namespace voxel::editor

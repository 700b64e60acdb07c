// The editor's handling of input: every event before the global handler
// sees it, the crosses drawn while the view is dragged, and the arrow keys
// turning the view once per pass.
#pragma once

#include "voxel/editor/editor.h"
#include "voxel/editor/legacy_events.h"

namespace voxel::editor {

void HandleEditorEvent(EditorState& editor, const sdl1::Event& event);
void DrawDragCrosses(const EditorState& editor);
// Turns the view at one radian per second while an arrow key is held.
void SteerWithArrowKeys(double frameTime);
// Whether an arrow key is held (the view is then turning).
bool ArrowKeyHeld();

}  // namespace voxel::editor

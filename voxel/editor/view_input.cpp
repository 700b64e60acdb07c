#include "voxel/editor/view_input.h"

#include "voxel/editor/input_state.h"
#include "voxel/volume/camera.h"

namespace voxel::editor {

void HandleEditorEvent(EditorState&, const sdl1::Event&) {}

void DrawDragCrosses(const EditorState&) {}

void SteerWithArrowKeys(double frameTime) {
  const int32_t* keys = inputState.keys;
  if (keys[sdl1::key::Right]) YawView(frameTime);
  if (keys[sdl1::key::Left]) YawView(-frameTime);
  if (keys[sdl1::key::Down]) PitchView(frameTime);
  if (keys[sdl1::key::Up]) PitchView(-frameTime);
}

bool ArrowKeyHeld() {
  const int32_t* keys = inputState.keys;
  return keys[sdl1::key::Right] || keys[sdl1::key::Left] || keys[sdl1::key::Down] || keys[sdl1::key::Up];
}

}  // namespace voxel::editor

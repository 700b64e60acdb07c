#include "voxel/editor/color_screen.h"

#include <algorithm>

#include "voxel/editor/editor.h"
#include "voxel/editor/event_source.h"
#include "voxel/editor/input_state.h"
#include "voxel/editor/view_input.h"
#include "voxel/volume/camera.h"
#include "voxel/volume/draw_context.h"

namespace voxel::editor {
namespace {

// The digit keys that leave the screen with a tool: "2", "4" to "7". Key "3"
// (the mode toggle) does nothing here, as the toggle's button does not.
bool ToolKey(int32_t sym) { return sym == '2' || (sym >= '4' && sym <= sdl1::key::Digit7); }

// One event; true when it chose a tool (it then does not reach the global handler).
bool HandleEvent(ColorPicker& picker, ToolBar& toolBar, const sdl1::Event& e) {
  const InputState& s = inputState;
  switch (e.type) {
    case sdl1::KeyDown:
      if (ToolKey(e.sym)) {
        toolBar.selected = e.sym - sdl1::key::Digit1;
        return true;
      }
      break;
    case sdl1::MouseMotion: {
      const double m = std::min(s.windowWidth, s.windowHeight);
      if (e.state & sdl1::ButtonMask(sdl1::ButtonRight)) {
        YawView(3.0 * (e.x - s.mouseX) / m);
        PitchView(3.0 * (e.y - s.mouseY) / m);
      } else if (e.state & sdl1::ButtonMask(sdl1::ButtonLeft)) {
        ColorPickerDrag(picker, e.x, e.y);
      }
      if (ToolBarHitTest(toolBar, e.x, e.y, -1.0)) ToolBarKeepHover(toolBar);
      SelectContext(picker.cubeContext);
      break;
    }
    case sdl1::MouseButtonDown:
      if (e.button != sdl1::ButtonLeft && e.button != sdl1::ButtonMiddle) break;
      if (ToolBarHitTest(toolBar, e.x, e.y, -1.0)) ToolBarSelect(toolBar);
      SelectContext(picker.cubeContext);
      if (toolBar.selected == ToolModeToggle) toolBar.selected = ToolColorScreen;
      if (toolBar.selected != ToolColorScreen) return true;
      if (ColorPickerHover(picker, e.x, e.y, -1.0)) ColorPickerSelect(picker, e.x, e.y);
      break;
    case sdl1::MouseButtonUp:
      if (ColorPickerHover(picker, e.x, e.y, -1.0)) ColorPickerKeepHover(picker, e.x, e.y);
      break;
    default:
      break;
  }
  return false;
}

}  // namespace

void RunColorPickerScreen(ColorPicker& picker, ToolBar& toolBar) {
  SelectContext(picker.cubeContext);
  double last = Events().Timer();
  while (!inputState.quit) {
    ColorPickerDraw(picker, inputState.windowWidth, inputState.windowHeight);
    ToolBarDraw(toolBar);
    SelectContext(picker.cubeContext);
    PresentFrame();

    bool busy = false, chosen = false;
    sdl1::Event e;
    while (!chosen && !VideoLost() && Events().Poll(e)) {
      busy = true;
      chosen = HandleEvent(picker, toolBar, e);
      if (!chosen) HandleGlobalEvent(e);
    }
    if (chosen) break;
    // The picker's camera (the current context's) turns with the arrow keys.
    const double now = Events().Timer();
    SteerWithArrowKeys(now - last);
    last = now;
    if (!busy && !ArrowKeyHeld() && !inputState.quit) {
      Events().Wait();
      last = Events().Timer();
    }
  }
  SelectContext(-1);
}

}  // namespace voxel::editor

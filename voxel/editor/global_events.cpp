#include <algorithm>

#include "voxel/editor/event_source.h"
#include "voxel/editor/input_state.h"
#include "voxel/editor/video.h"
#include "voxel/volume/render.h"
#include "voxel/volume/volume_store.h"

namespace voxel::editor {

InputState inputState;

namespace {

bool videoLost = false;
// The window's size before full screen, which a full-screen window (the
// desktop's size) does not keep: the switch back comes back to it.
int32_t windowedWidth = 0;
int32_t windowedHeight = 0;

bool Down(int32_t symbol) { return inputState.keys[symbol] != 0; }

void UpdateModifiers(uint32_t eventMod) {
  uint32_t m = eventMod;
  if (Down(sdl1::key::RightAlt) || Down(sdl1::key::LeftAlt)) m |= sdl1::KmodAlt;
  if (Down(sdl1::key::RightCtrl) || Down(sdl1::key::LeftCtrl)) m |= sdl1::KmodCtrl;
  if (Down(sdl1::key::RightShift) || Down(sdl1::key::LeftShift)) m |= sdl1::KmodShift;
  inputState.modifiers = static_cast<int32_t>(m);
}

// The video restarts, which ends the old GL context: every texture is made
// again from its RAM copy in the new one.
void SwitchFullScreen() {
  InputState& s = inputState;
  s.fullscreen = s.fullscreen ? 0 : -1;
  if (s.fullscreen) {
    windowedWidth = s.windowWidth;
    windowedHeight = s.windowHeight;
  }
  // Releases that happen while the video restarts are never seen.
  std::fill(std::begin(s.keys), std::end(s.keys), 0);
  s.modifiers = 0;
  Events().ForgetButtons();
  RestartVideo();
  const auto setMode = [&s](int32_t& w, int32_t& h) {
    const bool full = s.fullscreen != 0;
    return SetVideoMode(full ? s.windowWidth : windowedWidth, full ? s.windowHeight : windowedHeight, full, w, h);
  };
  int32_t w = 0, h = 0;
  if (!setMode(w, h)) {
    s.fullscreen = s.fullscreen ? 0 : -1;
    if (!setMode(w, h)) {
      videoLost = true;
      s.quit = -1;
      return;
    }
  }
  s.windowWidth = w;
  s.windowHeight = h;
  ReuploadAllTextures();
  BeginFrame(s.windowWidth, s.windowHeight, FrameNoClear | FrameNoLights | FrameNoCamera | FrameNoState);
}

}  // namespace

bool VideoLost() { return videoLost; }

void ResetInputState() {
  inputState = InputState{};
  videoLost = false;
  windowedWidth = windowedHeight = 0;
}

void HandleGlobalEvent(const sdl1::Event& e) {
  InputState& s = inputState;
  const bool keyEvent = e.type == sdl1::KeyDown || e.type == sdl1::KeyUp;
  if (keyEvent && (e.sym < 0 || e.sym >= sdl1::key::Count)) return;
  switch (e.type) {
    case sdl1::KeyDown:
      s.keys[e.sym] = -1;
      UpdateModifiers(e.mod);
      if (e.sym == sdl1::key::Return && (s.modifiers & sdl1::KmodAlt)) SwitchFullScreen();
      if (e.sym == sdl1::key::Escape) s.quit = -1;
      break;
    case sdl1::KeyUp:
      s.keys[e.sym] = 0;
      UpdateModifiers(e.mod);
      break;
    case sdl1::MouseMotion:
      s.mouseX = e.x;
      s.mouseY = e.y;
      break;
    case sdl1::MouseButtonDown:
    case sdl1::MouseButtonUp:
      s.mouseButtons = e.state;
      break;
    case sdl1::Quit:
      s.quit = -1;
      break;
    case sdl1::VideoResize:
      s.windowWidth = e.w;
      s.windowHeight = e.h;
      BeginFrame(s.windowWidth, s.windowHeight, FrameNoClear | FrameNoLights | FrameNoCamera | FrameNoState);
      break;
    default:
      break;
  }
}

}  // namespace voxel::editor

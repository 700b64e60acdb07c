// The editor's one input record and the handler every event loop of the
// program runs after its own handling of each event: so while a loop handles
// an event, the record still describes the state before it.
#pragma once

#include <cstdint>

#include "voxel/editor/legacy_events.h"

namespace voxel::editor {

struct InputState {
  int32_t keys[sdl1::key::Count] = {};  // -1 while down, 0 while up
  // The last key event's word plus the Alt, Ctrl and Shift keys held. Before
  // the first key event: the keyboard's own, taken when the window opens.
  int32_t modifiers = 0;
  int32_t mouseX = 0;     // the last motion event's position
  int32_t mouseY = 0;
  int32_t mouseButtons = 0;  // bits 0 left, 1 middle, 2 right, 3 wheel up, 4 wheel down
  int32_t windowWidth = 0;   // the drawable's size
  int32_t windowHeight = 0;
  int32_t fullscreen = 0;  // -1 full screen
  int32_t quit = 0;        // -1 once the user asked to end
};

extern InputState inputState;

// Updates inputState and performs the global actions: the full-screen
// switch on Alt+Enter, the quit request, the resize.
void HandleGlobalEvent(const sdl1::Event& event);

// Set once neither video mode could be made during a full-screen switch;
// quit is set with it.
bool VideoLost();

// Back to the start-up state (for tests).
void ResetInputState();

}  // namespace voxel::editor

// The SDL2 window backend.
//
// Once started, every pump opens, resizes or closes the one window so that
// it matches the screen model (no window for a screen opened without one),
// turns the window's events into the input model's events, applies the
// program's title, icon, full-screen and pointer requests, and shows
// core::ShownFrame() at most every ~16 ms without waiting for vsync, and only
// when that picture changed or the window was exposed or resized. Small
// screens are scaled by whole numbers, keeping their aspect; the mouse is
// reported in screen pixels whatever the scale.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/present.h"

namespace plat::backend {

// Starts SDL video, game controllers, the pump hook and the runtime error
// message box. False (and nothing started, the reason on stderr) when there
// is no display: also when SDL fell back to a driver that shows nothing
// without being asked for it.
bool StartWindow(const std::string& programName);
// With SDL video started: true when its driver shows nothing ("offscreen",
// "dummy") and SDL_VIDEODRIVER did not ask for it, so a window would open
// where no one can see it and the program would wait forever.
bool VideoFellBackToInvisible();
void StopWindow();
// Shows what the window should show now, whatever the time since the last.
void PresentWindow();
// How many pictures the window was given since it started (for tests).
std::uint64_t WindowPresents();
// SDL's id of the window, 0 when none is open.
unsigned WindowId();
// What the window shows, read back from the renderer at its own size.
bool ReadWindowPixels(core::Frame& out);

}  // namespace plat::backend

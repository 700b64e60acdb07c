// Waiting for the display server without reading it: SDL_WaitEventTimeout
// reads the connection twice before it sleeps and again when woken, where a
// waiting program needs one read a wake-up.
#pragma once

#include <SDL.h>

namespace plat::backend {

// Waits up to `ms` until the X connection of `window` has something to
// read, or returns at once when Xlib holds events already read (a present's
// round trip reads them). Reads nothing for SDL: the caller pumps. False,
// having waited for nothing, where the window is not on X.
bool WaitOnDisplay(SDL_Window* window, int ms);

}  // namespace plat::backend

// Apart from window.cpp: Xlib's macros (None, Window, Status...) clash with our names.
#include "platform/backend/display_wait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace plat::backend {

bool WaitOnDisplay(SDL_Window* window, int ms) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
    return false;
  Display* display = info.info.x11.display;
  // What was asked of the server goes out first, or its answer never comes.
  if (XEventsQueued(display, QueuedAfterFlush) > 0) return true;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  poll(&connection, 1, ms);  // interrupted: a wake-up like any other
  return true;
}

}  // namespace plat::backend

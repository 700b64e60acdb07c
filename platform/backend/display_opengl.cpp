// Apart from window.cpp: Xlib's macros (None, Window, Status...) clash with our names.
#include "platform/backend/display_opengl.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstring>
#include <initializer_list>

namespace plat::backend {

bool OpenGlMayUseAGraphicsCard() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return true;
  Display* display = XOpenDisplay(nullptr);  // the display SDL opened: both take $DISPLAY
  if (display == nullptr) return true;
  int opcode = 0, event = 0, error = 0;
  bool direct = false;
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
    direct = direct || XQueryExtension(display, extension, &opcode, &event, &error);
  XCloseDisplay(display);
  return direct;
}

}  // namespace plat::backend

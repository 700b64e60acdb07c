// Apart from the rest: Xlib's macros (None, Window, Screen...) clash with our names.
#include <GL/glx.h>

#include "platform/gl/window.h"

namespace plat::gl {

void DrawableSize(SDL_Window* window, int& width, int& height) {
  SDL_GL_GetDrawableSize(window, &width, &height);
  // SDL takes a full-screen window's size from its request; GLX asks the X
  // server what the window has.
  if (!window || SDL_GL_GetCurrentWindow() != window) return;
  Display* display = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (!display || !drawable) return;
  unsigned w = 0, h = 0;
  glXQueryDrawable(display, drawable, GLX_WIDTH, &w);
  glXQueryDrawable(display, drawable, GLX_HEIGHT, &h);
  if (w > 0 && h > 0) {
    width = static_cast<int>(w);
    height = static_cast<int>(h);
  }
}

}  // namespace plat::gl

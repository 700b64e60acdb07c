#include "platform/gl/window.h"

namespace plat::gl {

void DrawableSize(SDL_Window* window, int& width, int& height) { SDL_GL_GetDrawableSize(window, &width, &height); }

}  // namespace plat::gl

#include "platform/launch/png.h"

#include <SDL.h>
#include <SDL_image.h>

namespace plat::launch {

bool SavePng(const core::Frame& frame, const std::string& path) {
  if (frame.width <= 0 || frame.height <= 0) return false;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(frame.pixels.data()), frame.width, frame.height, 32, frame.width * 4,
      SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace plat::launch

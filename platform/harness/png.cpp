/*
 * Loads a picture file through SDL_image into a core::Frame of 32-bit pixels. The surface is first
 * converted to ARGB8888, then copied row by row. Each surface it made is freed before it returns.
 */
#include "platform/harness/png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace plat::harness {

bool LoadPng(const std::string& path, core::Frame& frame) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return false;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return false;
  frame.width = argb->w;
  frame.height = argb->h;
  // Rows are copied one at a time because a surface row is pitch bytes long, which can be more
  // than width*4, while frame rows are packed; width 3 gives 12 bytes per row whatever the pitch.
  frame.pixels.assign(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h), 0);
  for (int y = 0; y < argb->h; ++y)
    std::memcpy(&frame.pixels[static_cast<size_t>(y) * static_cast<size_t>(argb->w)],
                static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch,
                static_cast<size_t>(argb->w) * 4);
  // Forcing the top byte to 0xFF lets pixels compare equal to opaque 0xFFRRGGBB colours even where
  // the file was transparent.
  for (auto& p : frame.pixels) p |= 0xFF000000u;
  SDL_FreeSurface(argb);
  return true;
}

}  // namespace plat::harness

// The X server's keymap events as SDL reads them for the window: the server
// sends one each time the keyboard comes back to the window, so a test that
// types through the server knows by them that the window has read the
// keyboard's state at that point (SDL reads it anew for each).
#pragma once

#include <SDL.h>

namespace plat::backend::testing {

class KeymapWatch {
 public:
  KeymapWatch();  // counts from now on, while it lives
  ~KeymapWatch();
  KeymapWatch(const KeymapWatch&) = delete;
  KeymapWatch& operator=(const KeymapWatch&) = delete;
  int Seen() const { return seen_; }

 private:
  static int Count(void* self, SDL_Event* e);
  int seen_ = 0;
};

}  // namespace plat::backend::testing

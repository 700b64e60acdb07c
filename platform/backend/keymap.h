// SDL's physical key codes to our physical keys.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/core/keys.h"

namespace plat::backend {

std::optional<core::KeyId> KeyFromScancode(SDL_Scancode code);

}  // namespace plat::backend

// SDL's physical key codes to our physical keys, and back.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/core/keys.h"

namespace plat::backend {

std::optional<core::KeyId> KeyFromScancode(SDL_Scancode code);
// SDL_SCANCODE_UNKNOWN for a key SDL has no code for.
SDL_Scancode ScancodeFromKey(core::KeyId key);

}  // namespace plat::backend

// The defaults MenuSetup applies to every setting group not set before.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/palette.h"

namespace menubar {

inline constexpr std::int32_t Rgb(int r, int g, int b) { return static_cast<std::int32_t>(plat::core::Rgb(r, g, b)); }

// `screenFont` is the font of the screen at set-up; `fontHeight` measures a
// font number.
void ApplyDefaults(std::int32_t screenFont, const std::function<int(std::int32_t)>& fontHeight);

}  // namespace menubar

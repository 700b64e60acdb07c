// The defaults MenuSetup applies to every setting group not set before.
#pragma once

#include <cstdint>
#include <functional>

namespace menubar {

inline constexpr std::int32_t Rgb(int r, int g, int b) {
  return static_cast<std::int32_t>(0xFF000000u | (r & 255) << 16 | (g & 255) << 8 | (b & 255));
}

// `screenFont` is the font of the screen at set-up; `fontHeight` measures a
// font number.
void ApplyDefaults(std::int32_t screenFont, const std::function<int(std::int32_t)>& fontHeight);

}  // namespace menubar

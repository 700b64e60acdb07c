// What the program asked of its window: title, icon, full screen, pointer.
// The window backend applies these on its next pump; the harness reads them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/present.h"

namespace plat::core {

struct WindowSettings {
  std::string title;
  Frame icon;  // empty: none
  bool fullscreen = false;
  bool pointerVisible = true;
  std::uint64_t version = 0;  // moves on every change
};

void SetWindowTitle(std::string_view title);
void SetWindowIcon(Frame icon);
void SetFullscreen(bool fullscreen);
void SetPointerVisible(bool visible);
const WindowSettings& Window();
void ResetWindow();

}  // namespace plat::core

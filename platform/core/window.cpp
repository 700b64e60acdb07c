/*
 * Holds the window requests in one static WindowSettings; each setter stores its value and bumps
 * version, so a reader can compare versions to notice a change.
 */
#include "platform/core/window.h"

#include <utility>

namespace plat::core {
namespace {

WindowSettings& S() {
  static WindowSettings settings;
  return settings;
}

}  // namespace

void SetWindowTitle(std::string_view title) {
  S().title = std::string(title);
  ++S().version;
}

void SetWindowIcon(Frame icon) {
  S().icon = std::move(icon);
  ++S().version;
}

void SetFullscreen(bool fullscreen) {
  S().fullscreen = fullscreen;
  ++S().version;
}

void SetPointerVisible(bool visible) {
  S().pointerVisible = visible;
  ++S().version;
}

const WindowSettings& Window() { return S(); }

void ResetWindow() {
  auto version = S().version;
  S() = WindowSettings{};
  // The version goes on rising after a reset instead of returning to 0, so readers still see the
  // reset as a change.
  S().version = version + 1;
}

}  // namespace plat::core

// MenuPoll: the one call a program makes while it waits for input. It
// hands the last queued mouse event to the mouse handler, or, with the
// pointer still and the button up, the key-hit queue to the keyboard.
#include "menubar/keyboard.h"
#include "menubar/menubar.h"
#include "menubar/mouse.h"
#include "menubar/records.h"
#include "menubar/definition.h"
#include "platform/v1/input.h"

namespace menubar {

namespace {

struct UnusedPress {
  bool waiting = false;
  std::int16_t x = 0, y = 0;
};

UnusedPress& Unused() {
  static UnusedPress press;
  return press;
}

void DrainMouseQueue() {
  while (plat::v1::MouseInput()) {
  }
}

bool PhysicallyHeld(std::int32_t code) {
  if (plat::v1::KeyDown(code)) return true;
  if (code == kKeyRightCtrl) return plat::v1::KeyDown(kKeyLeftCtrl) != 0;
  if (code == kKeyRightShift) return plat::v1::KeyDown(kKeyLeftShift) != 0;
  return false;
}

// Once the queue is empty every release has been seen: a key still counted
// in the shortcut sum but no longer down lost its release (the window lost
// the focus, or the queue overflowed) and is dropped.
void ForgetKeysNotHeld() {
  auto& held = menuKeyboard.heldKeys;
  for (std::size_t i = 0; i < held.size();) {
    if (PhysicallyHeld(held[i])) {
      ++i;
      continue;
    }
    menuKeyboard.menuKeySum -= held[i];
    held.erase(held.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (menuKeyboard.menuKeySum < 0) menuKeyboard.menuKeySum = 0;
}

std::int16_t MenuKeyboard() {
  std::int16_t result = MenuKeyboardFrom([] { return plat::v1::KeyHit(); });
  if (!result) ForgetKeysNotHeld();
  return result;
}

}  // namespace

std::int16_t MenuPoll(std::int16_t keyboardEnabled) {
  Unused().waiting = false;
  if (!menuSettings.shown) return 0;
  MouseVariables& m = menuMouse;
  DrainMouseQueue();
  m.menuMouseX = static_cast<std::int16_t>(plat::v1::MouseX());
  m.menuMouseY = static_cast<std::int16_t>(plat::v1::MouseY());
  m.menuMouseButton = static_cast<std::int16_t>(plat::v1::MouseButton(1));
  if (!m.menuMouseButton && m.menuMouseX == m.menuLastMouseX && m.menuMouseY == m.menuLastMouseY)
    return keyboardEnabled ? MenuKeyboard() : 0;
  const bool onMenu = OnMenu(m.menuMouseX, m.menuMouseY);  // before the press may close a drop-down
  std::int16_t result = MenuMouse(m.menuMouseX, m.menuMouseY, m.menuMouseButton);
  if (m.menuMouseButton && result == 0 && !onMenu) Unused() = {true, m.menuMouseX, m.menuMouseY};
  m.menuLastMouseX = m.menuMouseX;
  m.menuLastMouseY = m.menuMouseY;
  // A press is handled once: whatever happens until the release is consumed.
  if (m.menuMouseButton) {
    do DrainMouseQueue();
    while (plat::v1::MouseButton(1));
  }
  return result;
}

bool MenuUnusedPress(std::int16_t& x, std::int16_t& y) {
  if (!Unused().waiting) return false;
  Unused().waiting = false;
  x = Unused().x;
  y = Unused().y;
  return true;
}

}  // namespace menubar

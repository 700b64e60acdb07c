// MenuPoll: the one call a program makes while it waits for input. It
// hands the last queued mouse event (or the first queued press) to the
// mouse handler, or, with the pointer still and the button up, the key-hit
// queue to the keyboard.
#include <algorithm>
#include <utility>
#include <vector>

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

// Steps to the last queued event, but stops at one with the button down:
// a press whose release is already queued behind it is still a press. A
// press the program itself took off the queue just before the poll is the
// current event already; the bar's own presses end at their release, so a
// current event with the button down is one the bar has not handled.
void StepToLastEventOrPress() {
  if (plat::v1::MouseButton(1)) return;
  while (plat::v1::MouseInput()) {
    if (plat::v1::MouseButton(1)) return;
  }
}

// Steps until the button is up again: what happens while it is held is
// consumed, and whatever follows the release stays queued for the next poll.
void WaitForRelease() {
  while (plat::v1::MouseButton(1)) plat::v1::MouseInput();
}

bool PhysicallyHeld(std::int32_t code) {
  if (plat::v1::KeyDown(code)) return true;
  if (code == kKeyRightCtrl) return plat::v1::KeyDown(kKeyLeftCtrl) != 0;
  if (code == kKeyRightShift) return plat::v1::KeyDown(kKeyLeftShift) != 0;
  return false;
}

// Once the queue is empty every release has been seen: a key still counted
// in the shortcut sum but no longer down lost its release (the window lost
// the focus, or the queue overflowed) and is dropped. Looking at the keys
// lets in what came meanwhile, though: a key let go then has its release in
// the queue, so when anything came the queue is handled first.
std::vector<std::int32_t> KeysNotHeld() {
  std::vector<std::int32_t> gone;
  for (std::int32_t code : menuKeyboard.heldKeys)
    if (!PhysicallyHeld(code)) gone.push_back(code);
  return gone;
}

void Forget(const std::vector<std::int32_t>& gone) {
  auto& held = menuKeyboard.heldKeys;
  for (std::int32_t code : gone) {
    menuKeyboard.menuKeySum -= code;
    held.erase(std::find(held.begin(), held.end(), code));
  }
  if (menuKeyboard.menuKeySum < 0) menuKeyboard.menuKeySum = 0;
}

std::int16_t MenuKeyboard() {
  std::int32_t came = 0;  // a code that came while the keys were looked at
  for (;;) {
    const std::int16_t result = MenuKeyboardFrom([&] { return came ? std::exchange(came, 0) : plat::v1::KeyHit(); });
    if (result) return result;
    const std::vector<std::int32_t> gone = KeysNotHeld();
    came = plat::v1::KeyHit();
    if (came) continue;
    Forget(gone);
    return 0;
  }
}

}  // namespace

std::int16_t MenuPoll(std::int16_t keyboardEnabled) {
  Unused().waiting = false;
  if (!menuSettings.shown) return 0;
  MouseVariables& m = menuMouse;
  StepToLastEventOrPress();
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
  if (m.menuMouseButton) WaitForRelease();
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

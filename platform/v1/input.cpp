/*
 * Maps face 1's key, mouse and pad calls onto core input, with truth as -1 or 0. The key,
 * typed-key, mouse-queue and pad calls poll window events first. MouseX, MouseY and MouseButton do
 * not poll; they only read the event MouseInput last stepped to.
 */
#include "platform/v1/input.h"

#include "platform/core/input.h"
#include "platform/core/pump.h"
#include "platform/core/window.h"

namespace plat::v1 {

int KeyDown(KeyCode code) {
  core::Poll();
  return core::KeyHeldByCode(code) ? -1 : 0;
}

KeyCode KeyHit() {
  core::Poll();
  return core::TakeKeyHit();
}

ByteString InKey() {
  core::Poll();
  return core::TakeTypedKeyText('\0');
}

int MouseInput() {
  core::Poll();
  return core::StepMouseQueue() ? -1 : 0;
}

int MouseX() { return core::CurrentMouseEvent().x; }
int MouseY() { return core::CurrentMouseEvent().y; }

int MouseButton(int n) {
  // Entry 0 is a placeholder so button n indexes its bit directly; n outside 1..3 gives 0 before
  // any indexing.
  static constexpr int kBits[] = {0, core::kMouseLeft, core::kMouseRight, core::kMouseMiddle};
  if (n < 1 || n > 3) return 0;
  return (core::CurrentMouseEvent().buttons & kBits[n]) ? -1 : 0;
}

void MouseShow() { core::SetPointerVisible(true); }
void MouseHide() { core::SetPointerVisible(false); }

int JoystickAxis(int n) {
  core::Poll();
  return core::PadAxis(n);
}

int JoystickButton(int n) {
  core::Poll();
  return core::PadButton(n) ? -1 : 0;
}

}  // namespace plat::v1

#include "platform/v2/input.h"

#include "platform/core/input.h"
#include "platform/core/pump.h"
#include "platform/core/window.h"

namespace plat::v2 {

int KeyDown(ScanCode code) {
  core::Poll();
  return core::KeyHeldByScan(code) ? -1 : 0;
}

ByteString InKey() {
  core::Poll();
  return core::TakeTypedKeyText('\xff');
}

int GetMouse(int& x, int& y, int& wheel, int& buttons) {
  core::Poll();
  core::MouseState m = core::Mouse();
  if (!m.inside) {
    x = y = wheel = buttons = -1;
    return 1;
  }
  x = m.x;
  y = m.y;
  wheel = m.wheel;
  buttons = m.buttons;
  return 0;
}

void SetMouse(int x, int y, int visible) {
  core::MovePointer(x, y);
  if (visible == 0) core::SetPointerVisible(false);
  if (visible == 1) core::SetPointerVisible(true);
  core::Pump();
}

}  // namespace plat::v2

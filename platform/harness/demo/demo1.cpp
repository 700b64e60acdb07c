// Face 1 demo: a box steered with the arrow keys or the first gamepad,
// placed with the mouse; Space or the pad's button beeps; Escape ends after
// a key. Shows only what Display presents, 60 frames a second.
#include "platform/harness/demo/beep.h"
#include "platform/v1.h"

using namespace plat;
using namespace plat::v1;

int main(int argc, char** argv) {
  if (const auto refused = Start(argc, argv)) return *refused;
  ScreenMode(13);
  SetWindowTitle("Platform demo (face 1)");
  MouseShow();
  const std::string beep = demo::WriteBeep("demo_beep.wav");
  int x = 150, y = 90;
  for (;;) {
    if (KeyDown(19200) || JoystickAxis(0) <= 64) x -= 2;
    if (KeyDown(19712) || JoystickAxis(0) > 190) x += 2;
    if (KeyDown(18432) || JoystickAxis(1) <= 64) y -= 2;
    if (KeyDown(20480) || JoystickAxis(1) > 190) y += 2;
    while (MouseInput())
      if (MouseButton(1)) {
        x = MouseX();
        y = MouseY();
      }
    ByteString key = InKey();
    if (key == " " || JoystickButton(1)) SoundPlayFile(beep);
    if (key == "\x1b") break;
    ClearScreen(1);
    DrawLine(x, y, x + 19, y + 19, 14, LineKind::FilledBox);
    Locate(1, 1);
    PrintString("Arrows/pad, mouse, Space, Esc");
    Display();
    LimitRate(60);
  }
  EndProgramAfterKey();
}

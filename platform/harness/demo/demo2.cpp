// Face 2 demo: a two-page window; a cross follows the mouse (red while a
// button is down), the arrow keys move a box and Enter fills it; Escape ends
// with status 3. Drawn on the work page, then copied to the visible one.
#include "platform/v2.h"

using namespace plat;
using namespace plat::v2;

int main(int argc, char** argv) {
  if (const auto refused = Start(argc, argv)) return *refused;
  ScreenRes(320, 200, 32, 2, kScreenWindow);
  ScreenSet(1, 0);
  int x = 150, y = 90;
  bool filled = false;
  for (;;) {
    if (KeyDown(1)) EndProgram(3);
    if (KeyDown(75)) x -= 2;
    if (KeyDown(77)) x += 2;
    if (KeyDown(72)) y -= 2;
    if (KeyDown(80)) y += 2;
    if (InKey() == "\r") filled = !filled;
    ClearScreen();
    DrawLine(x, y, 19, 19, 0xFF00FF00u, filled ? LineKind::FilledBox : LineKind::Box, true);
    int mx, my, wheel, buttons;
    if (GetMouse(mx, my, wheel, buttons) == 0) {
      DrawLine(mx - 5, my, mx + 5, my, buttons ? 0xFFFF0000u : 0xFFFFFFFFu);
      DrawLine(mx, my - 5, mx, my + 5, buttons ? 0xFFFF0000u : 0xFFFFFFFFu);
    }
    ScreenCopy();
    Sleep(10);
  }
}

// menubar_demo: the chess program's menu bar in a real window. The item
// chosen is written under the bar; Exit (or Ctrl+Q) ends the demo.
#include <string>

#include "menubar/menubar.h"
#include "platform/v1.h"
#include "platform/v1/start.h"

int main(int argc, char** argv) {
  using namespace plat::v1;
  if (const auto refused = Start(argc, argv)) return *refused;
  SetWindowTitle("Menu bar");
  MouseShow();
  ScreenMode(ImageCreate(640, 480, 32));
  DataLoad(R"("&File", "&New Game...#CTRL+O", "-E&xit#CTRL+Q", "*", "&Board", "&Flip...", "*", "!")");
  menubar::MenuSetup();
  ClearScreen(Rgb32(40, 70, 110));
  SetColor(Rgb32(255, 255, 255), Rgb32(40, 70, 110));
  DrawText(20, 440, "Alt, arrows, Enter, Escape, Alt+F, Ctrl+O, Ctrl+Q or the mouse");
  menubar::MenuShow();
  for (;;) {
    int id = menubar::MenuPoll(-1);
    if (id == 102) EndProgram();
    if (id == 0) continue;
    const char* item = id == 101 ? "New Game..." : id == 201 ? "Flip..." : "";
    DrawText(20, 200, "Chosen: " + std::to_string(id) + " " + item + "            ");
  }
}

/*
 * Keeps one shared list of text records for the screen procedures, so tests compare the drawing
 * calls as strings. SetUpBar resets the menu state, clears the list, loads the definition into the
 * program data table, applies defaults and lays out the bar before marking it shown.
 */
#include "recording_screen.h"

#include <utility>

#include "menubar/layout.h"
#include "menubar/screen.h"
#include "menubar/settings.h"
#include "menubar/state.h"
#include "platform/core/datatable.h"

namespace menubar {

namespace testing {

// A function-local static, so every test shares the one list until it is cleared.
std::vector<std::string>& ScreenCalls() {
  static std::vector<std::string> calls;
  return calls;
}

void SetUpChessBar() {
  SetUpBar({"&File", "&New Game...#CTRL+O", "-E&xit#CTRL+Q", "*", "&Board", "&Flip...", "*", "!", "7", "8"});
}

void SetUpBar(std::vector<std::string> definition) {
  ResetMenuState();
  ScreenCalls().clear();
  plat::core::ProgramData().SetItems(std::move(definition));
  // Screen 2, with every font reported as 16 pixels high.
  ApplyDefaults(2, [](std::int32_t) { return 16; });
  // Text is measured at 8 pixels per byte of whatever string layout passes, with a 16-pixel
  // height.
  LayoutMenus([](std::string_view s) { return static_cast<int>(8 * s.size()); }, 16);
  // Set last, after layout; the poll tests set it back to 0 to keep the bar inactive.
  menuSettings.shown = -1;
}

}  // namespace testing

void MenuPutTitle(int title, TitleLook look) {
  // Any look other than Normal or Highlight is recorded as "pressed".
  const char* name = look == TitleLook::Normal ? "normal" : look == TitleLook::Highlight ? "highlight" : "pressed";
  testing::ScreenCalls().push_back("title " + std::to_string(title) + " " + name);
}

void MenuPutItem(int title, int item, bool highlighted) {
  testing::ScreenCalls().push_back("item " + std::to_string(title) + " " + std::to_string(item) +
                                   (highlighted ? " on" : " off"));
}

// The flag is dropped, so the record never shows it.
void MenuOpenPanel(int title, bool) { testing::ScreenCalls().push_back("open " + std::to_string(title)); }

void MenuClosePanel(int title) { testing::ScreenCalls().push_back("close " + std::to_string(title)); }

}  // namespace menubar

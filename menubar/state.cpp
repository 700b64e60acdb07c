/*
 * Clears the six bar fields, closes the bar, or resets all four shared records. CloseMenu draws
 * before it clears, because the restore and the normal title need currentMenu.
 */
#include "menubar/state.h"

#include "menubar/screen.h"

namespace menubar {

void ClearMenuFields() {
  MenuSettings& s = menuSettings;
  s.currentMenu = s.shownMenu = s.currentItem = s.shownItem = s.active = s.open = 0;
}

void CloseMenu() {
  MenuSettings& s = menuSettings;
  if (s.open) MenuClosePanel(s.currentMenu);
  if (s.currentMenu) MenuPutTitle(s.currentMenu, TitleLook::Normal);
  ClearMenuFields();
}

void ResetMenuState() {
  menuItems = MenuTable{};
  menuSettings = MenuSettings{};
  menuMouse = MouseVariables{};
  menuKeyboard = KeyboardVariables{};
}

}  // namespace menubar

/*
 * MenuMouse sorts one pointer position into the title strip, the open drop-down or anywhere else,
 * and hands it to OverTitles, OverPanel or Elsewhere. All three share menuSettings: currentMenu
 * and currentItem hold what the pointer is over, while shownMenu and shownItem hold what is drawn
 * highlighted. A redraw happens only when the two differ, and then the shown pair is brought up to
 * date. A press on the shown title opens or closes its drop-down. A press on an enabled, already
 * highlighted item returns that item's id.
 */
#include "menubar/mouse.h"

#include "menubar/records.h"
#include "menubar/screen.h"
#include "menubar/state.h"

namespace menubar {

namespace {

MenuSettings& S() { return menuSettings; }

int PanelTop() { return S().barHeight + S().dropGap; }

bool InTitleStrip(int x, int y) {
  // The tests are strict, so the indent column and a 2-pixel border at the top and bottom are left
  // out; with barHeight 20, y runs 3..17.
  return x > S().indent && x < S().indent + S().titlesWidth && y > 2 && y < S().barHeight - 2;
}

// The panel picture's size is the title's inner width + 4 by the rows + 4.
bool InOpenPanel(int x, int y) {
  // With barHeight 20, dropGap 0 and three items of width 100, the panel covers y 20..83 and x
  // from the title's x to x + 103.
  if (!S().open || S().currentMenu < 1 || S().currentMenu > menuItems.Titles()) return false;
  const MenuItem& t = menuItems.At(S().currentMenu, 0);
  int count = menuItems.ItemCount(S().currentMenu);
  int width = (count ? menuItems.At(S().currentMenu, 1).width : 0) + 4;
  int height = S().barHeight * count + 4;
  return x >= t.x && x <= t.x + width - 1 && y >= PanelTop() && y <= PanelTop() + height - 1;
}

void OverTitles(int x, bool pressed) {
  MenuSettings& s = S();
  s.active = -1;
  // If no title spans x, this stays 0 and the shown title is put back to normal below.
  s.currentMenu = 0;
  for (int m = 1; m <= menuItems.Titles(); ++m) {
    const MenuItem& t = menuItems.At(m, 0);
    if (x >= t.x && x <= t.x + t.width - 1) {
      s.currentMenu = static_cast<std::int16_t>(m);
      break;
    }
  }
  if (s.currentMenu != s.shownMenu) {
    if (s.open) {
      if (s.shownMenu) {
        MenuClosePanel(s.shownMenu);
        MenuPutTitle(s.shownMenu, TitleLook::Normal);
      }
      if (s.currentMenu) MenuOpenPanel(s.currentMenu);
      s.currentItem = s.shownItem = 0;
    } else {
      if (s.shownMenu) MenuPutTitle(s.shownMenu, TitleLook::Normal);
      if (s.currentMenu) MenuPutTitle(s.currentMenu, TitleLook::Highlight);
    }
    s.shownMenu = s.currentMenu;
  } else if (pressed) {
    // The value toggles between 0 and -1; this runs only on a press over the title already shown.
    s.open = static_cast<std::int16_t>(~s.open);
    if (s.open) {
      MenuOpenPanel(s.currentMenu);
    } else {
      MenuClosePanel(s.shownMenu);
      MenuPutTitle(s.shownMenu, TitleLook::Highlight);
    }
    // Either way no item shows highlighted now; an item the keyboard had
    // highlighted must not stay recorded as shown.
    s.currentItem = s.shownItem = 0;
  } else if (s.open) {
    if (s.shownItem) MenuPutItem(s.currentMenu, s.shownItem, false);
    s.currentItem = s.shownItem = 0;
  }
}

std::int16_t OverPanel(int y, bool pressed) {
  MenuSettings& s = S();
  int m = s.currentMenu;
  for (int i = 1; i <= menuItems.ItemCount(m); ++i) {
    // Item y is relative to the panel picture: with PanelTop 20 and barHeight 20, item 1 spans
    // 22..41 and item 2 spans 42..61.
    int top = PanelTop() + menuItems.At(m, i).y;
    if (y >= top && y <= top + s.barHeight - 1) {
      s.currentItem = static_cast<std::int16_t>(i);
      break;
    }
  }
  // A press on an item that is not yet highlighted only highlights it and returns 0.
  if (s.currentItem != s.shownItem) {
    if (s.shownItem) MenuPutItem(m, s.shownItem, false);
    if (s.currentItem) MenuPutItem(m, s.currentItem, true);
    s.shownItem = s.currentItem;
    return 0;
  }
  // Disabled items can be highlighted but never chosen.
  if (pressed && s.currentItem && Enabled(m, s.currentItem)) {
    std::int16_t id = ItemId(m, s.currentItem);
    MenuClosePanel(m);
    MenuPutTitle(m, TitleLook::Normal);
    ClearMenuFields();
    return id;
  }
  return 0;
}

void Elsewhere(bool pressed) {
  MenuSettings& s = S();
  // An open drop-down stays open while the pointer is away; only its item highlight goes.
  if (s.open) {
    if (s.shownItem) MenuPutItem(s.currentMenu, s.shownItem, false);
    s.currentItem = s.shownItem = 0;
  } else if (s.shownMenu) {
    MenuPutTitle(s.shownMenu, TitleLook::Normal);
    s.currentMenu = s.shownMenu = 0;
    s.active = 0;
  }
  if (pressed) {
    if (s.open) MenuClosePanel(s.shownMenu);
    if (s.shownMenu) MenuPutTitle(s.shownMenu, TitleLook::Normal);
    ClearMenuFields();
  }
}

}  // namespace

// Unlike InTitleStrip, this counts the bar's full height from y 0.
bool OnMenu(std::int16_t x, std::int16_t y) { return (y >= 0 && y < S().barHeight) || InOpenPanel(x, y); }

std::int16_t MenuMouse(std::int16_t x, std::int16_t y, std::int16_t button) {
  bool pressed = button != 0;
  if (InTitleStrip(x, y)) {
    OverTitles(x, pressed);
    return 0;
  }
  if (InOpenPanel(x, y)) return OverPanel(y, pressed);
  Elsewhere(pressed);
  return 0;
}

}  // namespace menubar

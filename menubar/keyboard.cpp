#include "menubar/keyboard.h"

#include <algorithm>
#include <utility>

#include "menubar/definition.h"
#include "menubar/records.h"
#include "menubar/screen.h"
#include "menubar/state.h"

namespace menubar {

namespace {

MenuSettings& S() { return menuSettings; }
KeyboardVariables& K() { return menuKeyboard; }

bool IsAlt(std::int32_t code) {
  return code == kKeyRightAlt || code == kKeyLeftAlt || code == -kKeyRightAlt || code == -kKeyLeftAlt;
}

// Left Shift and Ctrl count as the right-hand keys the shortcut codes name.
std::int32_t RightHanded(std::int32_t code) {
  if (code == kKeyLeftShift || code == kKeyLeftCtrl) return code - 1;
  if (code == -kKeyLeftShift || code == -kKeyLeftCtrl) return code + 1;
  return code;
}

bool IsModifier(std::int32_t code) { return code == kKeyRightShift || code == kKeyRightCtrl; }

// The shortcut sum is the sum of the keys held: a press adds its code once
// (a repeated press adds nothing), and every release takes back what its
// press added, whatever the bar was doing in between.
bool Hold(std::int32_t code) {
  auto& held = K().heldKeys;
  if (std::find(held.begin(), held.end(), code) != held.end()) return false;
  held.push_back(code);
  K().menuKeySum += code;
  return true;
}

void Release(std::int32_t code) {
  auto& held = K().heldKeys;
  auto it = std::find(held.begin(), held.end(), -code);
  if (it == held.end()) return;
  K().menuKeySum -= *it;
  held.erase(it);
  if (K().menuKeySum < 0) K().menuKeySum = 0;
}

void RuleAlt() {
  KeyboardVariables& k = K();
  k.menuAltDown = static_cast<std::int16_t>(~k.menuAltDown);
  if (k.menuAltDown == 0 && k.menuAltWasDown == -1 && k.menuAltUsed == 0) {
    S().active = static_cast<std::int16_t>(~S().active);
    if (S().active) {
      S().currentMenu = S().shownMenu = 1;
      if (menuItems.Titles() >= 1) MenuPutTitle(1, TitleLook::Highlight);
    } else {
      CloseMenu();
    }
  }
  k.menuAltWasDown = k.menuAltDown;
  k.menuAltUsed = 0;
}

void RuleLeftRight(std::int32_t code) {
  MenuSettings& s = S();
  int titles = menuItems.Titles();
  if (titles < 1) return;
  int m = s.currentMenu + (code == kKeyRight ? 1 : -1);
  if (m > titles) m = 1;
  if (m < 1) m = titles;
  s.currentMenu = static_cast<std::int16_t>(m);
  if (!s.open) {
    if (s.shownMenu) MenuPutTitle(s.shownMenu, TitleLook::Normal);
    MenuPutTitle(s.currentMenu, TitleLook::Highlight);
  } else {
    if (s.shownMenu) {
      MenuClosePanel(s.shownMenu);
      MenuPutTitle(s.shownMenu, TitleLook::Normal);
    }
    MenuOpenPanel(s.currentMenu, true);
    s.currentItem = s.shownItem = 0;
  }
  s.shownMenu = s.currentMenu;
}

// Steps through the open drop-down to the next enabled item, wrapping, at
// most once round. With no enabled item nothing stays highlighted.
void StepItem(int direction) {
  MenuSettings& s = S();
  int m = s.currentMenu, count = menuItems.ItemCount(m);
  if (count < 1) return;
  K().menuSearchStart = s.currentItem;
  int i = s.currentItem;
  for (int steps = 0; steps < count; ++steps) {
    i += direction;
    if (i > count) i = 1;
    if (i < 1) i = count;
    if (Enabled(m, i) || i == K().menuSearchStart) break;
  }
  if (!Enabled(m, i)) i = 0;
  if (s.shownItem) MenuPutItem(m, s.shownItem, false);
  if (i) MenuPutItem(m, i, true);
  s.currentItem = s.shownItem = static_cast<std::int16_t>(i);
}

int HeldModifiers() {
  int mask = 0;
  for (std::int32_t code : K().heldKeys) {
    if (code == kKeyRightCtrl) mask |= kModifierCtrl;
    if (code == kKeyRightShift) mask |= kModifierShift;
  }
  return mask;
}

// The first item, titles in order, whose shortcut is `sum` and names exactly
// the modifiers held; {0, 0} if none.
std::pair<int, int> FindShortcut(std::int32_t sum) {
  int held = HeldModifiers();
  for (int m = 1; m <= menuItems.Titles(); ++m)
    for (int i = 1; i <= menuItems.ItemCount(m); ++i) {
      const MenuItem& item = menuItems.At(m, i);
      if (item.shortcutCode == sum && ShortcutModifiers(item.shortcutText.Trimmed()) == held) return {m, i};
    }
  return {0, 0};
}

std::int16_t RuleUpDownEnterEscape(std::int32_t code) {
  MenuSettings& s = S();
  std::int16_t result = 0;
  if (s.currentMenu < 1 || s.currentMenu > menuItems.Titles()) return 0;
  bool wasOpen = s.open != 0;
  if (code != kKeyEscape && !wasOpen) {
    MenuOpenPanel(s.currentMenu, true);
    s.currentItem = s.shownItem = 0;
    s.open = -1;
  }
  if (code == kKeyDown || code == kKeyUp) {
    StepItem(code == kKeyDown ? 1 : -1);
  } else if (code == kKeyEnter && !wasOpen) {
    // Enter on a title opens its drop-down, as Down does.
    StepItem(1);
  } else if (code == kKeyEnter && s.currentItem >= 1 && !Enabled(s.currentMenu, s.currentItem)) {
    // A disabled item cannot be chosen: the drop-down stays as it is.
  } else {
    if (code == kKeyEnter && s.currentItem >= 1) result = ItemId(s.currentMenu, s.currentItem);
    CloseMenu();
  }
  return result;
}

KeyOutcome RuleOther(std::int32_t code) {
  MenuSettings& s = S();
  KeyOutcome out;
  if (code >= 97 && code <= 122) code -= 32;
  if (code <= -97 && code >= -122) code += 32;
  code = RightHanded(code);
  if (code < 0) {
    Release(code);
  } else if (IsModifier(code)) {
    Hold(code);  // modifiers count whatever the bar does with them
  }

  if (!s.open && K().menuAltDown) {
    for (int m = 1; m <= menuItems.Titles(); ++m) {
      if (menuItems.At(m, 0).hotkeyChar != code) continue;
      if (s.shownMenu) MenuPutTitle(s.shownMenu, TitleLook::Normal);
      s.currentMenu = static_cast<std::int16_t>(m);
      s.active = -1;
      MenuOpenPanel(m, true);
      s.shownMenu = s.currentMenu;
      s.currentItem = s.shownItem = 0;
      s.open = -1;
      break;
    }
  } else if (s.open) {
    int m = s.currentMenu;
    for (int i = 1; i <= menuItems.ItemCount(m); ++i) {
      if (menuItems.At(m, i).hotkeyChar != code) continue;
      if (Enabled(m, i)) {
        out.chosen = ItemId(m, i);
        out.stop = true;
        CloseMenu();
      }
      break;
    }
  } else if (code > 0) {
    // A repeated press adds nothing but tests the shortcuts again, so a
    // held shortcut repeats as the key does.
    if (!IsModifier(code)) Hold(code);
    K().menuLastKey = code;
    auto [m, i] = FindShortcut(K().menuKeySum);
    if (m && Enabled(m, i)) {
      out.chosen = ItemId(m, i);
      out.stop = true;
    }
  }
  return out;
}

}  // namespace

KeyOutcome MenuHandleKey(std::int32_t code) {
  KeyboardVariables& k = K();
  k.menuKey = code;
  KeyOutcome out;
  if (IsAlt(code)) {
    RuleAlt();
    return out;
  }
  bool navigation = code == kKeyRight || code == kKeyLeft || code == kKeyDown || code == kKeyUp ||
                    code == kKeyEnter || code == kKeyEscape;
  if (navigation) {
    if (!S().active) return out;
    if (code == kKeyRight || code == kKeyLeft) RuleLeftRight(code);
    else out.chosen = RuleUpDownEnterEscape(code);
  } else {
    out = RuleOther(code);
  }
  k.menuAltUsed = -1;
  return out;
}

std::int16_t MenuKeyboardFrom(const std::function<std::int32_t()>& next) {
  std::int16_t result = 0;
  for (std::int32_t code = next(); code != 0; code = next()) {
    KeyOutcome out = MenuHandleKey(code);
    if (out.chosen) result = out.chosen;
    if (out.stop) break;
  }
  return result;
}

}  // namespace menubar

// The menu definition's text rules: hot-key "&", separator "-", shortcut
// "#", and the shortcut text's key code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/v1/input.h"

namespace menubar {

using plat::v1::kKeyLeftCtrl;
using plat::v1::kKeyLeftShift;
using plat::v1::kKeyRightCtrl;
using plat::v1::kKeyRightShift;

// The sum of the key codes a shortcut text names ("CTRL+O" is 100305 + 79).
// A text that names no key besides CTRL and SHIFT (empty, or modifiers only)
// gives 0: no shortcut, rather than one that a lone Ctrl would fire.
std::int32_t ShortcutCode(std::string_view text);

// The modifier keys a shortcut text names. Different combinations can add
// up to the same code (SHIFT+S and CTRL+Q both make 100386), so a shortcut
// fires only when the modifiers held are exactly these.
enum ShortcutModifier : int { kModifierCtrl = 1, kModifierShift = 2 };
int ShortcutModifiers(std::string_view text);

// One title or item entry taken apart.
struct Entry {
  bool separator = false;      // an item entry began with "-" (removed)
  std::string withoutHotkey;   // the entry with the first "&" removed
  int hotkeyPos = 0;           // 1-based position of the hot-key letter in withoutHotkey, 0 none
  std::int16_t hotkeyChar = 0; // upper-cased code of the hot-key letter
  std::string caption;         // before "#" (the whole entry without one)
  std::string shortcutText;    // after "#", as written
  bool hasShortcut = false;
};

// Titles keep "-" and "#" as ordinary characters; items use both signs.
Entry ParseEntry(std::string_view entry, bool isItem);

}  // namespace menubar

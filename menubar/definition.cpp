/*
 * Turns the menu definition's entry and shortcut texts into parts and key codes. ParseEntry cuts
 * an entry at a leading "-" (items only), then at its first "&" and at its first "#". ShortcutCode
 * and ShortcutModifiers both go through SplitShortcut, which flattens the text and takes out the
 * CTRL and SHIFT words; the rest is then looked up among the key names. Positions from the
 * plat::v1 string helpers are used as 1-based, with 0 meaning no match.
 */
#include "menubar/definition.h"


#include "platform/v1/strings.h"

namespace menubar {

namespace {

using plat::v1::kKeyCapsLock;
using plat::v1::kKeyNumLock;
using plat::v1::kKeyScrollLock;

struct KeyName {
  const char* name;
  std::int32_t code;
};

// The key names a shortcut text may use, with their key codes.
constexpr KeyName kKeyNames[] = {
    {"F1", 15104},        {"F2", 15360},        {"F3", 15616},       {"F4", 15872},
    {"F5", 16128},        {"F6", 16384},        {"F7", 16640},       {"F8", 16896},
    {"F9", 17152},        {"F10", 17408},       {"F11", 34048},      {"F12", 34304},
    {"DEL", 21248},       {"DELETE", 21248},    {"INS", 20992},      {"INSERT", 20992},
    {"HOME", 18176},      {"END", 20224},       {"PGUP", 18688},     {"PAGEUP", 18688},
    {"PGDN", 20736},      {"PAGEDOWN", 20736},  {"RIGHT", 19712},    {"RIGHTARROW", 19712},
    {"LEFT", 19200},      {"LEFTARROW", 19200}, {"UP", 18432},       {"UPARROW", 18432},
    {"DOWN", 20480},      {"DOWNARROW", 20480},
    {"CLOCK", kKeyCapsLock},    {"CAPS", kKeyCapsLock},     {"CAPSLOCK", kKeyCapsLock},
    {"NLOCK", kKeyNumLock},     {"NUM", kKeyNumLock},       {"NUMLOCK", kKeyNumLock},
    {"SLOCK", kKeyScrollLock},  {"SCROLL", kKeyScrollLock}, {"SCROLLLOCK", kKeyScrollLock},
};

// Removes the first occurrence of `word`; true when there was one.
bool TakeWord(std::string& s, std::string_view word) {
  // The position is 1-based, with 0 meaning no match, so the word starts at index at - 1.
  int at = plat::v1::StringFind(s, word);
  if (at == 0) return false;
  s.erase(static_cast<std::size_t>(at - 1), word.size());
  return true;
}

struct Shortcut {
  int modifiers = 0;
  std::string key;  // what is left once the modifier words are taken out
};

Shortcut SplitShortcut(std::string_view text) {
  Shortcut sc;
  // Blanks and '+' are dropped wherever they stand, so "Ctrl + Shift + F5" becomes "CTRLSHIFTF5"
  // and "PAGE UP" becomes "PAGEUP", as the table spells it.
  for (char c : plat::v1::StringUpper(plat::v1::StringTrimRight(text)))
    if (c != '+' && c != ' ') sc.key += c;
  // Only the first CTRL and the first SHIFT are taken out, wherever they stand in the text:
  // "CTRLSHIFTF5" leaves "F5" with both bits set, 3.
  if (TakeWord(sc.key, "CTRL")) sc.modifiers |= kModifierCtrl;
  if (TakeWord(sc.key, "SHIFT")) sc.modifiers |= kModifierShift;
  return sc;
}

}  // namespace

std::int32_t ShortcutCode(std::string_view text) {
  Shortcut sc = SplitShortcut(text);
  if (sc.key.empty()) return 0;
  std::int32_t code = 0;
  // The modifier key codes are added, not or-ed.
  if (sc.modifiers & kModifierCtrl) code += kKeyRightCtrl;
  if (sc.modifiers & kModifierShift) code += kKeyRightShift;
  // The key must match a name in full; synonyms such as DEL and DELETE give the same code.
  for (const KeyName& k : kKeyNames)
    if (sc.key == k.name) return code + k.code;
  // Any other key counts by its first character alone: "O" gives 79, and an unlisted name such as
  // "ESC" gives the code of 'E', 69.
  return code + static_cast<unsigned char>(sc.key[0]);
}

int ShortcutModifiers(std::string_view text) { return SplitShortcut(text).modifiers; }

Entry ParseEntry(std::string_view entry, bool isItem) {
  Entry e;
  std::string s(entry);
  // The '-' is removed before "&" and "#" are looked for, so later positions count from after it.
  if (isItem && !s.empty() && s[0] == '-') {
    e.separator = true;
    s.erase(0, 1);
  }
  int amp = plat::v1::StringFind(s, "&");
  if (amp > 0) {
    // For "E&xit", amp is 3. Erasing index 2 leaves "Exit", whose position 3 is the 'x' that
    // followed the "&". So hotkeyPos is 3, and hotkeyChar is the code of 'X', 88.
    s.erase(static_cast<std::size_t>(amp - 1), 1);
    // A "&" at the very end marks nothing: the entry simply has no hot key.
    if (amp <= static_cast<int>(s.size())) {
      e.hotkeyPos = amp;
      e.hotkeyChar = static_cast<std::int16_t>(plat::v1::CharCode(plat::v1::StringUpper(s.substr(amp - 1, 1))));
    }
  }
  // This is taken before the "#" split, so it still holds any shortcut text.
  e.withoutHotkey = s;
  // Titles never look for "#", so hash stays 0 and the whole text becomes the caption.
  int hash = isItem ? plat::v1::StringFind(s, "#") : 0;
  if (hash > 0) {
    e.hasShortcut = true;
    // For "Open#Ctrl+O", hash is 5. The caption is the first 4 characters, "Open", and the
    // shortcut text starts at position 6, "Ctrl+O".
    e.caption = plat::v1::StringLeft(s, hash - 1);
    e.shortcutText = plat::v1::StringMid(s, hash + 1);
  } else {
    e.caption = s;
  }
  return e;
}

}  // namespace menubar

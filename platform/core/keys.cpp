/*
 * Holds the fixed table of physical keys, whose index is the KeyId every caller uses, and answers
 * three questions about it: the entry for an id, the key and Shift state that type a character,
 * and the key a script name stands for. KeyByName rewrites aliases first, then searches the table
 * names, and for a one-character name falls back to StrokeFor. Name lookup therefore also depends
 * on the table order that StrokeFor relies on. The table is constexpr and shared by every call,
 * and reordering it renumbers every KeyId.
 */
#include "platform/core/keys.h"

#include <array>
#include <cctype>

#include "platform/core/strings.h"

namespace plat::core {
namespace {

using R = KeyRole;

// Set-1 make codes; extended (E0) keys repeat the code of the key in the same
// position on the keypad, so a program that asks for scan code 72 sees both.
constexpr KeyInfo kKeys[] = {
    {"Escape", 1, 1, R::Character, 27, 27, 0},
    {"1", 2, 2, R::Character, '1', '!', 0},
    {"2", 3, 3, R::Character, '2', '@', 0},
    {"3", 4, 4, R::Character, '3', '#', 0},
    {"4", 5, 5, R::Character, '4', '$', 0},
    {"5", 6, 6, R::Character, '5', '%', 0},
    {"6", 7, 7, R::Character, '6', '^', 0},
    {"7", 8, 8, R::Character, '7', '&', 0},
    {"8", 9, 9, R::Character, '8', '*', 0},
    {"9", 10, 10, R::Character, '9', '(', 0},
    {"0", 11, 11, R::Character, '0', ')', 0},
    {"Minus", 12, 12, R::Character, '-', '_', 0},
    {"Equals", 13, 13, R::Character, '=', '+', 0},
    {"Backspace", 14, 14, R::Character, 8, 8, 0},
    {"Tab", 15, 15, R::Character, 9, 9, 0},
    {"Q", 16, 16, R::Character, 'q', 'Q', 0},
    {"W", 17, 17, R::Character, 'w', 'W', 0},
    {"E", 18, 18, R::Character, 'e', 'E', 0},
    {"R", 19, 19, R::Character, 'r', 'R', 0},
    {"T", 20, 20, R::Character, 't', 'T', 0},
    {"Y", 21, 21, R::Character, 'y', 'Y', 0},
    {"U", 22, 22, R::Character, 'u', 'U', 0},
    {"I", 23, 23, R::Character, 'i', 'I', 0},
    {"O", 24, 24, R::Character, 'o', 'O', 0},
    {"P", 25, 25, R::Character, 'p', 'P', 0},
    {"LeftBracket", 26, 26, R::Character, '[', '{', 0},
    {"RightBracket", 27, 27, R::Character, ']', '}', 0},
    {"Enter", 28, 28, R::Character, 13, 13, 0},
    {"LeftCtrl", 29, 29, R::Modifier, 0, 0, kCodeLeftCtrl},
    {"A", 30, 30, R::Character, 'a', 'A', 0},
    {"S", 31, 31, R::Character, 's', 'S', 0},
    {"D", 32, 32, R::Character, 'd', 'D', 0},
    {"F", 33, 33, R::Character, 'f', 'F', 0},
    {"G", 34, 34, R::Character, 'g', 'G', 0},
    {"H", 35, 35, R::Character, 'h', 'H', 0},
    {"J", 36, 36, R::Character, 'j', 'J', 0},
    {"K", 37, 37, R::Character, 'k', 'K', 0},
    {"L", 38, 38, R::Character, 'l', 'L', 0},
    {"Semicolon", 39, 39, R::Character, ';', ':', 0},
    {"Quote", 40, 40, R::Character, '\'', '"', 0},
    {"Backquote", 41, 41, R::Character, '`', '~', 0},
    {"LeftShift", 42, 42, R::Modifier, 0, 0, kCodeLeftShift},
    {"Backslash", 43, 43, R::Character, '\\', '|', 0},
    {"Z", 44, 44, R::Character, 'z', 'Z', 0},
    {"X", 45, 45, R::Character, 'x', 'X', 0},
    {"C", 46, 46, R::Character, 'c', 'C', 0},
    {"V", 47, 47, R::Character, 'v', 'V', 0},
    {"B", 48, 48, R::Character, 'b', 'B', 0},
    {"N", 49, 49, R::Character, 'n', 'N', 0},
    {"M", 50, 50, R::Character, 'm', 'M', 0},
    {"Comma", 51, 51, R::Character, ',', '<', 0},
    {"Period", 52, 52, R::Character, '.', '>', 0},
    {"Slash", 53, 53, R::Character, '/', '?', 0},
    {"RightShift", 54, 54, R::Modifier, 0, 0, kCodeRightShift},
    {"KeypadMultiply", 55, 55, R::Character, '*', '*', 0},
    {"LeftAlt", 56, 56, R::Modifier, 0, 0, kCodeLeftAlt},
    {"Space", 57, 57, R::Character, ' ', ' ', 0},
    {"CapsLock", 58, 58, R::Lock, 0, 0, kCodeCapsLock},
    {"F1", 59, 59, R::Extended, 0, 0, 0},
    {"F2", 60, 60, R::Extended, 0, 0, 0},
    {"F3", 61, 61, R::Extended, 0, 0, 0},
    {"F4", 62, 62, R::Extended, 0, 0, 0},
    {"F5", 63, 63, R::Extended, 0, 0, 0},
    {"F6", 64, 64, R::Extended, 0, 0, 0},
    {"F7", 65, 65, R::Extended, 0, 0, 0},
    {"F8", 66, 66, R::Extended, 0, 0, 0},
    {"F9", 67, 67, R::Extended, 0, 0, 0},
    {"F10", 68, 68, R::Extended, 0, 0, 0},
    {"NumLock", 69, 69, R::Lock, 0, 0, kCodeNumLock},
    {"ScrollLock", 70, 70, R::Lock, 0, 0, kCodeScrollLock},
    {"Keypad7", 71, 71, R::Keypad, '7', '7', 0},
    {"Keypad8", 72, 72, R::Keypad, '8', '8', 0},
    {"Keypad9", 73, 73, R::Keypad, '9', '9', 0},
    {"KeypadMinus", 74, 74, R::Character, '-', '-', 0},
    {"Keypad4", 75, 75, R::Keypad, '4', '4', 0},
    {"Keypad5", 76, 76, R::Keypad, '5', '5', 0},
    {"Keypad6", 77, 77, R::Keypad, '6', '6', 0},
    {"KeypadPlus", 78, 78, R::Character, '+', '+', 0},
    {"Keypad1", 79, 79, R::Keypad, '1', '1', 0},
    {"Keypad2", 80, 80, R::Keypad, '2', '2', 0},
    {"Keypad3", 81, 81, R::Keypad, '3', '3', 0},
    {"Keypad0", 82, 82, R::Keypad, '0', '0', 0},
    {"KeypadPeriod", 83, 83, R::Keypad, '.', '.', 0},
    {"F11", 87, 133, R::Extended, 0, 0, 0},
    {"F12", 88, 134, R::Extended, 0, 0, 0},
    {"KeypadEnter", 28, 28, R::Character, 13, 13, 0},
    {"RightCtrl", 29, 29, R::Modifier, 0, 0, kCodeRightCtrl},
    {"KeypadDivide", 53, 53, R::Character, '/', '/', 0},
    {"RightAlt", 56, 56, R::Modifier, 0, 0, kCodeRightAlt},
    {"Home", 71, 71, R::Extended, 0, 0, 0},
    {"Up", 72, 72, R::Extended, 0, 0, 0},
    {"PageUp", 73, 73, R::Extended, 0, 0, 0},
    {"Left", 75, 75, R::Extended, 0, 0, 0},
    {"Right", 77, 77, R::Extended, 0, 0, 0},
    {"End", 79, 79, R::Extended, 0, 0, 0},
    {"Down", 80, 80, R::Extended, 0, 0, 0},
    {"PageDown", 81, 81, R::Extended, 0, 0, 0},
    {"Insert", 82, 82, R::Extended, 0, 0, 0},
    {"Delete", 83, 83, R::Extended, 0, 0, 0},
    {"LeftWindows", 125, 125, R::Modifier, 0, 0, 0},
    {"RightWindows", 126, 126, R::Modifier, 0, 0, 0},
    {"Menu", 127, 127, R::Extended, 0, 0, 0},
};

// An alternative spelling and the table name it stands for; KeyByName matches both halves without
// regard to case.
struct Alias {
  const char* alias;
  const char* name;
};
// None of these targets is itself an alias, so one pass over the list settles any name; an alias
// whose target is another alias would only be followed if that second alias came later in the
// list.
constexpr Alias kAliases[] = {
    {"Esc", "Escape"},       {"Return", "Enter"},      {"Shift", "LeftShift"},
    {"Ctrl", "LeftCtrl"},    {"Control", "LeftCtrl"},  {"Alt", "LeftAlt"},
    {"PgUp", "PageUp"},      {"PgDn", "PageDown"},     {"Del", "Delete"},
    {"Ins", "Insert"},       {"Caps", "CapsLock"},     {"BS", "Backspace"},
};


}  // namespace

// The count of table entries, and so one past the largest valid KeyId.
int KeyCount() { return static_cast<int>(std::size(kKeys)); }

// Indexes the table directly, so `id` must lie in 0..KeyCount()-1.
const KeyInfo& Key(KeyId id) { return kKeys[id]; }

// Only Character entries are searched, so Keypad-role keys never answer, and the first entry that
// types `c` wins, with its unshifted character tried before its shifted one. For example '*' is
// found as Shift+8 before KeypadMultiply, and 13 as Enter before KeypadEnter. Every Character
// entry has nonzero characters, so c == 0 gives nullopt.
std::optional<KeyStroke> StrokeFor(char c) {
  // Main keyboard first: its keys come before the keypad in the table.
  for (int i = 0; i < KeyCount(); ++i) {
    const KeyInfo& k = kKeys[i];
    if (k.role != KeyRole::Character) continue;
    if (k.plain == c) return KeyStroke{i, false};
    if (k.shifted == c) return KeyStroke{i, true};
  }
  return std::nullopt;
}

// Aliases rewrite `name` in place, then the first table entry with that name wins,
// case-insensitively, so "esc" becomes "Escape" and yields that entry's id.
std::optional<KeyId> KeyByName(std::string_view name) {
  for (const Alias& a : kAliases)
    if (SameNameIgnoringCase(name, a.alias)) name = a.name;
  for (int i = 0; i < KeyCount(); ++i)
    if (SameNameIgnoringCase(name, kKeys[i].name)) return i;
  // A single character that is no table name falls back to the key that types it. "/" gives Slash,
  // and "!" gives the 1 key, because only the key is returned and the Shift flag is dropped.
  if (name.size() == 1) {
    // The byte goes through unsigned char because tolower is undefined for negative values other
    // than EOF.
    if (auto s = StrokeFor(static_cast<char>(std::tolower(static_cast<unsigned char>(name[0]))))) return s->key;
  }
  return std::nullopt;
}

}  // namespace plat::core

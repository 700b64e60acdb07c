// The physical keys of a PC keyboard and what each one means to the faces.
//
// Every keyboard view (key-held state, typed-key buffer, face 1's key-hit
// queue) starts from one of these keys. A key has a set-1 scan code (face 2's
// ScanCode; keys in the same position share it, e.g. Up and keypad 8), a
// BIOS code for extended entries and face 1's scan code * 256 (the same as
// the scan code except F11 and F12), and either US characters or a face 1
// code of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace plat::core {

enum class KeyRole : std::uint8_t {
  Character,  // types a character (letters, digits, punctuation, Space, Enter...)
  Keypad,     // a character with Num Lock on, an extended key with it off
  Extended,   // arrows, F keys, Home...: lead byte + BIOS code
  Modifier,   // Shift, Ctrl, Alt, Windows keys: no typed entry, no repeat
  Lock,       // Caps, Num, Scroll Lock: toggle, no typed entry, no repeat
};

struct KeyInfo {
  const char* name;   // script name, e.g. "A", "Escape", "LeftShift", "Keypad8"
  std::uint8_t scan;  // set-1 make code
  std::uint8_t bios;  // BIOS code of extended entries (scan, but F11 133, F12 134)
  KeyRole role;
  char plain;         // US character without Shift (0 for none)
  char shifted;       // US character with Shift
  std::int32_t code;  // face 1 code of modifier and lock keys (1003xx), else 0
};

// Physical keys are numbered 0..KeyCount()-1 in table order.
using KeyId = int;
int KeyCount();
const KeyInfo& Key(KeyId id);
// By script name, case-insensitive; a few aliases ("Return", "Esc", "Ctrl",
// "Shift", "Alt", "PgUp", "Del"...). Single characters name the key that
// types them without Shift ("a", "1", "/").
std::optional<KeyId> KeyByName(std::string_view name);
// The key and Shift state that type a character on a US keyboard.
struct KeyStroke {
  KeyId key;
  bool shift;
};
std::optional<KeyStroke> StrokeFor(char c);

// Face 1 KeyCode of modifier and lock keys.
inline constexpr std::int32_t kCodeNumLock = 100300;
inline constexpr std::int32_t kCodeCapsLock = 100301;
inline constexpr std::int32_t kCodeScrollLock = 100302;
inline constexpr std::int32_t kCodeRightShift = 100303;
inline constexpr std::int32_t kCodeLeftShift = 100304;
inline constexpr std::int32_t kCodeRightCtrl = 100305;
inline constexpr std::int32_t kCodeLeftCtrl = 100306;
inline constexpr std::int32_t kCodeRightAlt = 100307;
inline constexpr std::int32_t kCodeLeftAlt = 100308;

}  // namespace plat::core

/*
 * Maps SDL scancodes to core key ids by name: each pair gives a scancode and the name
 * core::KeyByName resolves, and a pair whose name it does not know is skipped. Two tables are
 * built on first use in function-local statics. One maps scancode to id, with -1 for none; the
 * other maps id to scancode, with SDL_SCANCODE_UNKNOWN for none. Both backslash scancodes carry
 * one name, so both reach the same key, while that key maps back only to the US one.
 */
#include "platform/backend/keymap.h"

#include <array>
#include <iterator>
#include <vector>

namespace plat::backend {
namespace {

// One scancode and the name of the core key it stands for.
struct Pair {
  SDL_Scancode code;
  const char* name;
};

// Order matters only where a name is listed twice, since ScancodeFromKey keeps the earlier pair.
constexpr Pair kPairs[] = {
    {SDL_SCANCODE_ESCAPE, "Escape"},     {SDL_SCANCODE_1, "1"},
    {SDL_SCANCODE_2, "2"},               {SDL_SCANCODE_3, "3"},
    {SDL_SCANCODE_4, "4"},               {SDL_SCANCODE_5, "5"},
    {SDL_SCANCODE_6, "6"},               {SDL_SCANCODE_7, "7"},
    {SDL_SCANCODE_8, "8"},               {SDL_SCANCODE_9, "9"},
    {SDL_SCANCODE_0, "0"},               {SDL_SCANCODE_MINUS, "Minus"},
    {SDL_SCANCODE_EQUALS, "Equals"},     {SDL_SCANCODE_BACKSPACE, "Backspace"},
    {SDL_SCANCODE_TAB, "Tab"},           {SDL_SCANCODE_Q, "Q"},
    {SDL_SCANCODE_W, "W"},               {SDL_SCANCODE_E, "E"},
    {SDL_SCANCODE_R, "R"},               {SDL_SCANCODE_T, "T"},
    {SDL_SCANCODE_Y, "Y"},               {SDL_SCANCODE_U, "U"},
    {SDL_SCANCODE_I, "I"},               {SDL_SCANCODE_O, "O"},
    {SDL_SCANCODE_P, "P"},               {SDL_SCANCODE_LEFTBRACKET, "LeftBracket"},
    {SDL_SCANCODE_RIGHTBRACKET, "RightBracket"}, {SDL_SCANCODE_RETURN, "Enter"},
    {SDL_SCANCODE_LCTRL, "LeftCtrl"},    {SDL_SCANCODE_A, "A"},
    {SDL_SCANCODE_S, "S"},               {SDL_SCANCODE_D, "D"},
    {SDL_SCANCODE_F, "F"},               {SDL_SCANCODE_G, "G"},
    {SDL_SCANCODE_H, "H"},               {SDL_SCANCODE_J, "J"},
    {SDL_SCANCODE_K, "K"},               {SDL_SCANCODE_L, "L"},
    {SDL_SCANCODE_SEMICOLON, "Semicolon"}, {SDL_SCANCODE_APOSTROPHE, "Quote"},
    {SDL_SCANCODE_GRAVE, "Backquote"},   {SDL_SCANCODE_LSHIFT, "LeftShift"},
    {SDL_SCANCODE_BACKSLASH, "Backslash"}, {SDL_SCANCODE_NONUSBACKSLASH, "Backslash"},
    {SDL_SCANCODE_Z, "Z"},               {SDL_SCANCODE_X, "X"},
    {SDL_SCANCODE_C, "C"},               {SDL_SCANCODE_V, "V"},
    {SDL_SCANCODE_B, "B"},               {SDL_SCANCODE_N, "N"},
    {SDL_SCANCODE_M, "M"},               {SDL_SCANCODE_COMMA, "Comma"},
    {SDL_SCANCODE_PERIOD, "Period"},     {SDL_SCANCODE_SLASH, "Slash"},
    {SDL_SCANCODE_RSHIFT, "RightShift"}, {SDL_SCANCODE_KP_MULTIPLY, "KeypadMultiply"},
    {SDL_SCANCODE_LALT, "LeftAlt"},      {SDL_SCANCODE_SPACE, "Space"},
    {SDL_SCANCODE_CAPSLOCK, "CapsLock"}, {SDL_SCANCODE_F1, "F1"},
    {SDL_SCANCODE_F2, "F2"},             {SDL_SCANCODE_F3, "F3"},
    {SDL_SCANCODE_F4, "F4"},             {SDL_SCANCODE_F5, "F5"},
    {SDL_SCANCODE_F6, "F6"},             {SDL_SCANCODE_F7, "F7"},
    {SDL_SCANCODE_F8, "F8"},             {SDL_SCANCODE_F9, "F9"},
    {SDL_SCANCODE_F10, "F10"},           {SDL_SCANCODE_NUMLOCKCLEAR, "NumLock"},
    {SDL_SCANCODE_SCROLLLOCK, "ScrollLock"}, {SDL_SCANCODE_KP_7, "Keypad7"},
    {SDL_SCANCODE_KP_8, "Keypad8"},      {SDL_SCANCODE_KP_9, "Keypad9"},
    {SDL_SCANCODE_KP_MINUS, "KeypadMinus"}, {SDL_SCANCODE_KP_4, "Keypad4"},
    {SDL_SCANCODE_KP_5, "Keypad5"},      {SDL_SCANCODE_KP_6, "Keypad6"},
    {SDL_SCANCODE_KP_PLUS, "KeypadPlus"}, {SDL_SCANCODE_KP_1, "Keypad1"},
    {SDL_SCANCODE_KP_2, "Keypad2"},      {SDL_SCANCODE_KP_3, "Keypad3"},
    {SDL_SCANCODE_KP_0, "Keypad0"},      {SDL_SCANCODE_KP_PERIOD, "KeypadPeriod"},
    {SDL_SCANCODE_F11, "F11"},           {SDL_SCANCODE_F12, "F12"},
    {SDL_SCANCODE_KP_ENTER, "KeypadEnter"}, {SDL_SCANCODE_RCTRL, "RightCtrl"},
    {SDL_SCANCODE_KP_DIVIDE, "KeypadDivide"}, {SDL_SCANCODE_RALT, "RightAlt"},
    {SDL_SCANCODE_HOME, "Home"},         {SDL_SCANCODE_UP, "Up"},
    {SDL_SCANCODE_PAGEUP, "PageUp"},     {SDL_SCANCODE_LEFT, "Left"},
    {SDL_SCANCODE_RIGHT, "Right"},       {SDL_SCANCODE_END, "End"},
    {SDL_SCANCODE_DOWN, "Down"},         {SDL_SCANCODE_PAGEDOWN, "PageDown"},
    {SDL_SCANCODE_INSERT, "Insert"},     {SDL_SCANCODE_DELETE, "Delete"},
    {SDL_SCANCODE_LGUI, "LeftWindows"},  {SDL_SCANCODE_RGUI, "RightWindows"},
    {SDL_SCANCODE_APPLICATION, "Menu"},
};

std::array<int, SDL_NUM_SCANCODES> BuildTable() {
  std::array<int, SDL_NUM_SCANCODES> table;
  // -1 marks a scancode with no key, which KeyFromScancode tests for, so a valid id must be
  // non-negative.
  table.fill(-1);
  for (const Pair& p : kPairs)
    if (auto id = core::KeyByName(p.name)) table[static_cast<size_t>(p.code)] = *id;
  return table;
}

}  // namespace

SDL_Scancode ScancodeFromKey(core::KeyId key) {
  // The table is sized by core::KeyCount at the first call. Walking the pairs backward lets the
  // earliest pair for a key write last: the non-US backslash is written first, then the US
  // backslash overwrites it.
  static const std::vector<SDL_Scancode> table = [] {
    std::vector<SDL_Scancode> t(static_cast<size_t>(core::KeyCount()), SDL_SCANCODE_UNKNOWN);
    // The first pair that names a key wins (the US backslash before the other).
    for (auto it = std::rbegin(kPairs); it != std::rend(kPairs); ++it)
      if (auto id = core::KeyByName(it->name)) t[static_cast<size_t>(*id)] = it->code;
    return t;
  }();
  // A negative or too-large id gives SDL_SCANCODE_UNKNOWN rather than a read outside the table.
  return key >= 0 && static_cast<size_t>(key) < table.size() ? table[static_cast<size_t>(key)] : SDL_SCANCODE_UNKNOWN;
}

std::optional<core::KeyId> KeyFromScancode(SDL_Scancode code) {
  // Built once, on the first call; C++ runs a function-local static's initialiser only once, even
  // across threads.
  static const std::array<int, SDL_NUM_SCANCODES> table = BuildTable();
  // Rejects codes outside SDL's scancode range, and any code no pair maps to a known name.
  if (code < 0 || code >= SDL_NUM_SCANCODES || table[static_cast<size_t>(code)] < 0) return std::nullopt;
  return table[static_cast<size_t>(code)];
}

}  // namespace plat::backend

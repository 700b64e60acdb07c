// The editor's logic is written in terms of the older SDL event model: event
// type numbers, key symbols 0 to 323 (arrows 273 to 276, keypad digits 256 to
// 265), modifier bits, and the wheel as buttons 4 and 5 pressed and released.
// This adapter turns SDL2's events into exactly those.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

namespace voxel::sdl1 {

enum EventType : int32_t {
  NoEvent = 0,
  KeyDown = 2,
  KeyUp = 3,
  MouseMotion = 4,
  MouseButtonDown = 5,
  MouseButtonUp = 6,
  Quit = 12,
  VideoResize = 16,
};

// Key symbols the editor names.
namespace key {
inline constexpr int32_t Unknown = 0;
inline constexpr int32_t Backspace = 8;
inline constexpr int32_t Tab = 9;
inline constexpr int32_t Return = 13;
inline constexpr int32_t Escape = 27;
inline constexpr int32_t Space = 32;
inline constexpr int32_t Digit1 = 49;
inline constexpr int32_t Digit7 = 55;
inline constexpr int32_t Keypad0 = 256;
inline constexpr int32_t KeypadEnter = 271;
inline constexpr int32_t Up = 273;
inline constexpr int32_t Down = 274;
inline constexpr int32_t Right = 275;
inline constexpr int32_t Left = 276;
inline constexpr int32_t F1 = 282;
inline constexpr int32_t NumLock = 300;
inline constexpr int32_t CapsLock = 301;
inline constexpr int32_t RightShift = 303;
inline constexpr int32_t LeftShift = 304;
inline constexpr int32_t RightCtrl = 305;
inline constexpr int32_t LeftCtrl = 306;
inline constexpr int32_t RightAlt = 307;
inline constexpr int32_t LeftAlt = 308;
inline constexpr int32_t Count = 324;  // symbols are 0 .. Count - 1
}  // namespace key

// Modifier bits (both keys of a pair) and the lock states.
inline constexpr uint32_t KmodShift = 0x0003;
inline constexpr uint32_t KmodCtrl = 0x00C0;
inline constexpr uint32_t KmodAlt = 0x0300;
inline constexpr uint32_t KmodNum = 0x1000;
inline constexpr uint32_t KmodCaps = 0x2000;
// Every bit the older model had: shifts, controls, alts, metas, locks, mode.
inline constexpr uint32_t KmodKnown = 0x7FC3;

enum Button : uint8_t { ButtonLeft = 1, ButtonMiddle = 2, ButtonRight = 3, ButtonWheelUp = 4, ButtonWheelDown = 5 };
// Button state bits: bit (button - 1).
inline constexpr uint8_t ButtonMask(uint8_t button) { return static_cast<uint8_t>(1u << (button - 1)); }

struct Event {
  int32_t type = NoEvent;
  int32_t sym = 0;     // KeyDown, KeyUp
  uint32_t mod = 0;    // KeyDown, KeyUp
  int32_t x = 0;       // MouseMotion, MouseButtonDown/Up: window pixels from the left
  int32_t y = 0;       // ... from the top
  uint8_t button = 0;  // MouseButtonDown/Up
  uint8_t state = 0;   // MouseMotion: buttons held (bits 0 left, 1 middle, 2 right);
                       // MouseButtonDown/Up: every button held after it, wheel bits too
  int32_t w = 0;       // VideoResize: the drawable's new size
  int32_t h = 0;

  bool operator==(const Event&) const = default;
};

// An SDL2 key code as the older key symbol; Unknown for keys it did not have.
int32_t KeySymbol(SDL_Keycode code);

class EventAdapter {
 public:
  // Appends the older events that one SDL2 event stands for (none, one, or a
  // down and up pair per wheel step).
  void Translate(const SDL_Event& event, std::vector<Event>& out);
  // Buttons held, as the older SDL_GetMouseState reported them (wheel bits
  // set between a wheel step's down and up).
  uint8_t MouseState() const { return buttons_; }
  int32_t MouseX() const { return mouseX_; }
  int32_t MouseY() const { return mouseY_; }
  // The window whose drawable size a resize reports (none: the event's size).
  void SetWindow(SDL_Window* window) { window_ = window; }
  // Forgets held buttons (the window was re-made).
  void Reset() { buttons_ = 0; }

 private:
  void PressButton(uint8_t button, bool down, std::vector<Event>& out);

  SDL_Window* window_ = nullptr;
  int32_t mouseX_ = 0, mouseY_ = 0;
  uint8_t buttons_ = 0;
};

}  // namespace voxel::sdl1

// SDL2's events as the older event model the editor is written in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "voxel/editor/legacy_events.h"

namespace voxel::sdl1 {
namespace {

SDL_Event Key(bool down, SDL_Keycode code, uint16_t mod = 0, bool repeat = false) {
  // Only the fields the adapter reads are set; the rest stay zero, and repeat marks an
  // auto-repeat.
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = code;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

SDL_Event Button(bool down, uint8_t button, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event Wheel(int y, bool flipped = false) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = y;
  // Flipped marks the reported wheel movement as inverted.
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return e;
}

TEST(LegacyEvents, KeyCodesBecomeTheOlderSymbols) {
  struct Case {
    SDL_Keycode code;
    int32_t symbol;
  };
  // Digits and letters keep their character codes, the keypad starts at 256, arrows take 273 to
  // 276, F1 to F15 take 282 to 296, and keys with no older symbol, such as F24, give 0.
  const Case cases[] = {
      {SDLK_1, 49},        {SDLK_7, 55},         {SDLK_a, 'a'},           {SDLK_RETURN, 13},      {SDLK_ESCAPE, 27},
      {SDLK_DELETE, 127},  {SDLK_KP_1, 257},     {SDLK_KP_7, 263},        {SDLK_KP_0, 256},       {SDLK_KP_ENTER, 271},
      {SDLK_UP, 273},      {SDLK_DOWN, 274},     {SDLK_RIGHT, 275},       {SDLK_LEFT, 276},       {SDLK_F1, 282},
      {SDLK_F15, 296},     {SDLK_NUMLOCKCLEAR, 300}, {SDLK_CAPSLOCK, 301}, {SDLK_RSHIFT, 303},    {SDLK_LSHIFT, 304},
      {SDLK_RCTRL, 305},   {SDLK_LCTRL, 306},    {SDLK_RALT, 307},        {SDLK_LALT, 308},       {SDLK_AUDIOPLAY, 0},
      {SDLK_F24, 0},
  };
  // SDL_GetKeyName names the failing key.
  for (const Case& c : cases) EXPECT_EQ(KeySymbol(c.code), c.symbol) << SDL_GetKeyName(c.code);
}

TEST(LegacyEvents, KeysKeepTheirModifiersAndDropRepeats) {
  EventAdapter adapter;
  std::vector<Event> out;
  // Shift's bit 0x1 plus Num Lock's 0x1000 gives the expected 0x1001.
  adapter.Translate(Key(true, SDLK_KP_1, KMOD_NUM | KMOD_LSHIFT), out);
  // The repeat gives no event, so four inputs yield three.
  adapter.Translate(Key(true, SDLK_KP_1, KMOD_NUM, true), out);  // auto-repeat
  // Caps Lock and right Alt give 0x2200; Scroll Lock adds nothing to the modifiers.
  adapter.Translate(Key(false, SDLK_RETURN, KMOD_CAPS | KMOD_RALT | KMOD_SCROLL), out);
  // A key with no older symbol still yields a KeyDown, with symbol 0.
  adapter.Translate(Key(true, SDLK_F24), out);  // no older symbol: symbol 0
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0], (Event{.type = KeyDown, .sym = 257, .mod = 0x1001}));
  EXPECT_EQ(out[1], (Event{.type = KeyUp, .sym = 13, .mod = 0x2200}));
  EXPECT_EQ(out[2], (Event{.type = KeyDown, .sym = 0}));
}

TEST(LegacyEvents, ButtonsWheelStepsAndMotionState) {
  EventAdapter adapter;
  std::vector<Event> out;
  // Motion before any button carries state 0.
  adapter.Translate(Motion(10, 20), out);
  adapter.Translate(Button(true, SDL_BUTTON_RIGHT, 11, 21), out);
  adapter.Translate(Motion(15, 25), out);
  // With the right button held the adapter's state is that button's mask, 4.
  EXPECT_EQ(adapter.MouseState(), ButtonMask(ButtonRight));
  // Neither side button adds an event to the expected list.
  adapter.Translate(Button(true, SDL_BUTTON_X1, 15, 25), out);  // side buttons are not the wheel
  adapter.Translate(Button(false, SDL_BUTTON_X2, 15, 25), out);
  // A wheel of 2 becomes two wheel-up presses, each a down with bit 8 added to the held right
  // button's 4, then an up with it removed.
  adapter.Translate(Wheel(2), out);
  // Flipped, a wheel of 1 becomes one wheel-down press, bit 16.
  adapter.Translate(Wheel(1, true), out);
  // The release reports the state after it: 0.
  adapter.Translate(Button(false, SDL_BUTTON_RIGHT, 16, 26), out);
  const std::vector<Event> want = {
      {.type = MouseMotion, .x = 10, .y = 20},
      {.type = MouseButtonDown, .x = 11, .y = 21, .button = ButtonRight, .state = 4},
      {.type = MouseMotion, .x = 15, .y = 25, .state = 4},
      {.type = MouseButtonDown, .x = 15, .y = 25, .button = ButtonWheelUp, .state = 4 | 8},
      {.type = MouseButtonUp, .x = 15, .y = 25, .button = ButtonWheelUp, .state = 4},
      {.type = MouseButtonDown, .x = 15, .y = 25, .button = ButtonWheelUp, .state = 4 | 8},
      {.type = MouseButtonUp, .x = 15, .y = 25, .button = ButtonWheelUp, .state = 4},
      {.type = MouseButtonDown, .x = 15, .y = 25, .button = ButtonWheelDown, .state = 4 | 16},
      {.type = MouseButtonUp, .x = 15, .y = 25, .button = ButtonWheelDown, .state = 4},
      {.type = MouseButtonUp, .x = 16, .y = 26, .button = ButtonRight, .state = 0},
  };
  EXPECT_EQ(out, want);
  // Wheel steps leave no bit behind once the right button is released.
  EXPECT_EQ(adapter.MouseState(), 0);
}

TEST(LegacyEvents, WindowSizeChangesAndQuit) {
  EventAdapter adapter;
  std::vector<Event> out;
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  // A size change becomes VideoResize with data1 and data2 as width and height.
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = 640;
  e.window.data2 = 480;
  adapter.Translate(e, out);
  // A window move and text input give no event, so only the resize and the quit come out.
  e.window.event = SDL_WINDOWEVENT_MOVED;
  adapter.Translate(e, out);
  e.type = SDL_QUIT;
  adapter.Translate(e, out);
  e.type = SDL_TEXTINPUT;
  adapter.Translate(e, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0], (Event{.type = VideoResize, .w = 640, .h = 480}));
  EXPECT_EQ(out[1].type, Quit);
}

}  // namespace
}  // namespace voxel::sdl1

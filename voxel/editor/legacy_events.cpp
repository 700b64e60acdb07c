/*
 * Turns SDL2 events into the older model's events. Key codes become older symbols, either
 * unchanged for ASCII or through a lookup table. The adapter keeps the pointer position and the
 * held-button bits across calls, so that button and motion events can report them. Each wheel step
 * becomes a button press and release pair, and resizes report the drawable's size.
 */
#include "voxel/editor/legacy_events.h"

#include "platform/gl.h"

namespace voxel::sdl1 {
namespace {

struct KeyPair {
  SDL_Keycode code;
  int32_t symbol;
};

// Keys outside the ASCII range. The keypad keeps its own symbols whatever
// Num Lock says, so that its digits never read as the main keyboard's.
constexpr KeyPair kKeys[] = {
    {SDLK_CLEAR, 12},        {SDLK_PAUSE, 19},          {SDLK_KP_0, 256},        {SDLK_KP_1, 257},
    {SDLK_KP_2, 258},        {SDLK_KP_3, 259},          {SDLK_KP_4, 260},        {SDLK_KP_5, 261},
    {SDLK_KP_6, 262},        {SDLK_KP_7, 263},          {SDLK_KP_8, 264},        {SDLK_KP_9, 265},
    {SDLK_KP_PERIOD, 266},   {SDLK_KP_DIVIDE, 267},     {SDLK_KP_MULTIPLY, 268}, {SDLK_KP_MINUS, 269},
    {SDLK_KP_PLUS, 270},     {SDLK_KP_ENTER, 271},      {SDLK_KP_EQUALS, 272},   {SDLK_UP, 273},
    {SDLK_DOWN, 274},        {SDLK_RIGHT, 275},         {SDLK_LEFT, 276},        {SDLK_INSERT, 277},
    {SDLK_HOME, 278},        {SDLK_END, 279},           {SDLK_PAGEUP, 280},      {SDLK_PAGEDOWN, 281},
    {SDLK_F1, 282},          {SDLK_F2, 283},            {SDLK_F3, 284},          {SDLK_F4, 285},
    {SDLK_F5, 286},          {SDLK_F6, 287},            {SDLK_F7, 288},          {SDLK_F8, 289},
    {SDLK_F9, 290},          {SDLK_F10, 291},           {SDLK_F11, 292},         {SDLK_F12, 293},
    {SDLK_F13, 294},         {SDLK_F14, 295},           {SDLK_F15, 296},         {SDLK_NUMLOCKCLEAR, 300},
    {SDLK_CAPSLOCK, 301},    {SDLK_SCROLLLOCK, 302},    {SDLK_RSHIFT, 303},      {SDLK_LSHIFT, 304},
    {SDLK_RCTRL, 305},       {SDLK_LCTRL, 306},         {SDLK_RALT, 307},        {SDLK_LALT, 308},
    {SDLK_LGUI, 311},        {SDLK_RGUI, 312},          {SDLK_MODE, 313},        {SDLK_HELP, 315},
    {SDLK_PRINTSCREEN, 316}, {SDLK_SYSREQ, 317},        {SDLK_MENU, 319},        {SDLK_POWER, 320},
    {SDLK_UNDO, 322},
};

}  // namespace

// Codes 0 to 127 pass through unchanged, and any other code is found by a linear search of kKeys.
// A code in neither gives Unknown (0), which Translate still forwards because 0 lies in range.
int32_t KeySymbol(SDL_Keycode code) {
  // Control characters, printable ASCII and Delete are the same in both.
  if (code >= 0 && code <= 127) return code;
  for (const KeyPair& k : kKeys)
    if (k.code == code) return k.symbol;
  return key::Unknown;
}

// buttons_ changes first so the event's state holds every button after this one; e.g. left held
// (bit 0) then right pressed gives state 0b101 = 5.
void EventAdapter::PressButton(uint8_t button, bool down, std::vector<Event>& out) {
  if (down)
    buttons_ |= ButtonMask(button);
  else
    buttons_ &= static_cast<uint8_t>(~ButtonMask(button));
  Event e;
  e.type = down ? MouseButtonDown : MouseButtonUp;
  e.button = button;
  e.state = buttons_;
  e.x = mouseX_;
  e.y = mouseY_;
  out.push_back(e);
}

void EventAdapter::Translate(const SDL_Event& event, std::vector<Event>& out) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // The older model sent no repeats unless asked to.
      if (event.key.repeat) return;
      const int32_t symbol = KeySymbol(event.key.keysym.sym);
      // Keeps sym usable as an index into arrays of key::Count entries; every symbol in kKeys lies
      // below Count.
      if (symbol < 0 || symbol >= key::Count) return;
      Event e;
      e.type = event.type == SDL_KEYDOWN ? KeyDown : KeyUp;
      e.sym = symbol;
      // SDL2 modifier bits outside KmodKnown are dropped.
      e.mod = event.key.keysym.mod & KmodKnown;
      out.push_back(e);
      return;
    }
    case SDL_MOUSEMOTION: {
      mouseX_ = event.motion.x;
      mouseY_ = event.motion.y;
      Event e;
      e.type = MouseMotion;
      e.x = mouseX_;
      e.y = mouseY_;
      // Mask 7 keeps bits 0 to 2, the three real buttons, so a motion never carries the wheel bits
      // that are set only between a wheel step's down and up.
      e.state = buttons_ & 7;
      out.push_back(e);
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Side buttons had no number of their own: they never read as the wheel.
      const uint8_t b = event.button.button;
      if (b != SDL_BUTTON_LEFT && b != SDL_BUTTON_MIDDLE && b != SDL_BUTTON_RIGHT) return;
      mouseX_ = event.button.x;
      mouseY_ = event.button.y;
      // SDL's left, middle and right buttons become buttons 1, 2 and 3.
      PressButton(b == SDL_BUTTON_LEFT ? ButtonLeft : b == SDL_BUTTON_MIDDLE ? ButtonMiddle : ButtonRight,
             event.type == SDL_MOUSEBUTTONDOWN, out);
      return;
    }
    case SDL_MOUSEWHEEL: {
      // Widened to 64 bits so that negating cannot overflow: a y of INT32_MIN becomes 2147483648
      // steps.
      int64_t steps = event.wheel.y;
      // With flipped scrolling SDL reports inverted values, and negating restores the wheel's
      // physical direction.
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
      // Zero steps picks WheelDown, but the loop below then runs no times, so no event is
      // produced.
      const uint8_t button = steps > 0 ? ButtonWheelUp : ButtonWheelDown;
      // Each step is one down/up pair; e.g. y = -3 gives six events for button 5, with bit 4 set
      // in each down's state and clear in each up's.
      for (int64_t i = steps < 0 ? -steps : steps; i > 0; --i) {
        PressButton(button, true, out);
        PressButton(button, false, out);
      }
      return;
    }
    case SDL_QUIT: {
      Event e;
      e.type = Quit;
      out.push_back(e);
      return;
    }
    case SDL_WINDOWEVENT: {
      // Other window events have no counterpart in the older model.
      if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return;
      Event e;
      e.type = VideoResize;
      e.w = event.window.data1;
      e.h = event.window.data2;
      // For the adapter's own window, the event's size is replaced by the drawable's size, which
      // can differ under high-DPI scaling; for any other window the event's data stands.
      if (window_ && SDL_GetWindowID(window_) == event.window.windowID) plat::gl::DrawableSize(window_, e.w, e.h);
      out.push_back(e);
      return;
    }
    default:
      return;
  }
}

}  // namespace voxel::sdl1

/*
 * Feeds an SDL program the input it would get from real devices. InstallEvents hooks the core
 * input model so that each change it takes in is translated to an SDL event and queued in the
 * shared state. SDL's own events join the same queue through DrainSdl and WaitForSdl. PollEvent
 * hands the queue out in order, polling the core and SDL only when it is empty. WaitEvent waits
 * through core::WaitFor, draining SDL until the queue holds something, unless a scripted run waits
 * for frames.
 */
#include "platform/gl/events.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/backend/keymap.h"
#include "platform/core/clock.h"
#include "platform/core/input.h"
#include "platform/core/pump.h"
#include "platform/gl/state.h"
#include "platform/launch/scripted_run.h"

namespace plat::gl {
namespace detail {
namespace {

using Kind = core::InputChange::Kind;

// Left is the fallback for any bit that is neither right nor middle.
Uint8 SdlButton(int bit) {
  return bit == core::kMouseRight ? SDL_BUTTON_RIGHT : bit == core::kMouseMiddle ? SDL_BUTTON_MIDDLE : SDL_BUTTON_LEFT;
}

Uint32 SdlButtons(int bits) {
  Uint32 mask = 0;
  // Each set bit of the core mask becomes SDL's bit for the matching button.
  for (int bit : {core::kMouseLeft, core::kMouseRight, core::kMouseMiddle})
    if (bits & bit) mask |= SDL_BUTTON(SdlButton(bit));
  return mask;
}

Uint16 SdlModifiers(unsigned m) {
  Uint16 mod = 0;
  if (m & core::kModLeftShift) mod |= KMOD_LSHIFT;
  if (m & core::kModRightShift) mod |= KMOD_RSHIFT;
  if (m & core::kModLeftCtrl) mod |= KMOD_LCTRL;
  if (m & core::kModRightCtrl) mod |= KMOD_RCTRL;
  if (m & core::kModLeftAlt) mod |= KMOD_LALT;
  if (m & core::kModRightAlt) mod |= KMOD_RALT;
  if (m & core::kModCapsLock) mod |= KMOD_CAPS;
  if (m & core::kModNumLock) mod |= KMOD_NUM;
  return mod;
}

// The SDL event a real device would have given for what the model took in.
bool Translate(const core::InputChange& c, SDL_Event& e) {
  e = SDL_Event{};
  // 0 when no window has been made yet.
  const Uint32 window = State().window ? SDL_GetWindowID(State().window) : 0;
  // Milliseconds of the run's clock, used as each event's timestamp.
  const auto now = static_cast<Uint32>(core::RunSeconds() * 1000);
  switch (c.kind) {
    case Kind::Key: {
      const SDL_Scancode code = backend::ScancodeFromKey(c.key);
      // A key with no SDL scancode yields no event at all.
      if (code == SDL_SCANCODE_UNKNOWN) return false;
      e.type = c.down ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.timestamp = now;
      e.key.windowID = window;
      e.key.state = c.down ? SDL_PRESSED : SDL_RELEASED;
      e.key.repeat = c.repeat ? 1 : 0;
      e.key.keysym.scancode = code;
      // The keycode comes from SDL's mapping of that scancode in the current layout.
      e.key.keysym.sym = SDL_GetKeyFromScancode(code);
      e.key.keysym.mod = SdlModifiers(c.modifiers);
      return true;
    }
    case Kind::Character:
      e.type = SDL_TEXTINPUT;
      e.text.timestamp = now;
      e.text.windowID = window;
      // Only one byte is set; the zeroed event supplies the terminator, so the text is that single
      // character.
      e.text.text[0] = c.character;
      return true;
    case Kind::Move:
      e.type = SDL_MOUSEMOTION;
      e.motion.timestamp = now;
      e.motion.windowID = window;
      e.motion.state = SdlButtons(c.buttons);
      e.motion.x = c.x;
      e.motion.y = c.y;
      e.motion.xrel = c.dx;
      e.motion.yrel = c.dy;
      return true;
    case Kind::Button:
      e.type = c.down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.timestamp = now;
      e.button.windowID = window;
      e.button.button = SdlButton(c.bit);
      e.button.state = c.down ? SDL_PRESSED : SDL_RELEASED;
      // Each button change is reported as a single click.
      e.button.clicks = 1;
      e.button.x = c.x;
      e.button.y = c.y;
      return true;
    case Kind::Wheel:
      e.type = SDL_MOUSEWHEEL;
      e.wheel.timestamp = now;
      e.wheel.windowID = window;
      // Steps go on the vertical axis only, with the sign as given.
      e.wheel.y = c.steps;
      e.wheel.preciseY = static_cast<float>(c.steps);
      e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
      return true;
    case Kind::Presence:
    case Kind::FocusLost:
      e.type = SDL_WINDOWEVENT;
      e.window.timestamp = now;
      e.window.windowID = window;
      // For Presence, down means the pointer entered the window; not down means it left.
      e.window.event = c.kind == Kind::FocusLost ? SDL_WINDOWEVENT_FOCUS_LOST
                       : c.down                   ? SDL_WINDOWEVENT_ENTER
                                                  : SDL_WINDOWEVENT_LEAVE;
      return true;
    case Kind::Close:
      e.type = SDL_QUIT;
      e.quit.timestamp = now;
      return true;
    case Kind::Pad:
      e.type = c.down ? SDL_CONTROLLERDEVICEADDED : SDL_CONTROLLERDEVICEREMOVED;
      e.cdevice.timestamp = now;
      e.cdevice.which = c.pad;
      return true;
    case Kind::PadAxis:
      e.type = SDL_CONTROLLERAXISMOTION;
      e.caxis.timestamp = now;
      e.caxis.which = c.pad;
      // Index 0 is the left stick's x axis; any other index is taken as its y axis.
      e.caxis.axis = c.index == 0 ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY;
      e.caxis.value = static_cast<Sint16>(c.value);
      return true;
    case Kind::PadButton:
      e.type = c.down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
      e.cbutton.timestamp = now;
      e.cbutton.which = c.pad;
      // Index 1 is button A; every other index is B.
      e.cbutton.button = c.index == 1 ? SDL_CONTROLLER_BUTTON_A : SDL_CONTROLLER_BUTTON_B;
      e.cbutton.state = c.down ? SDL_PRESSED : SDL_RELEASED;
      return true;
  }
  // Reached only for a kind outside those listed above.
  return false;
}

// Installed as the core's input watcher; changes that Translate rejects are dropped.
void Watch(const core::InputChange& change) {
  SDL_Event e;
  if (Translate(change, e)) State().events.push_back(e);
}

// An event of SDL's own. A repeat that stands for a release and a new press
// (key_events.h) is given as those, for a program that skips repeats; the
// server's repeats of a key held from before the window had the keyboard
// as repeats. The server's own events are for that alone.
void TakeSdlEvent(SDL_Event e) {
  // The server-key tracker sees every event first, including SDL_SYSWMEVENT ones, which are then
  // kept out of the queue.
  State().serverKeys.Take(e);
  if (e.type == SDL_SYSWMEVENT) return;
  // Any other event counts as activity for the core.
  core::NoteActivity();
  auto& events = State().events;
  // Example: a KEYDOWN that PressedAgain flags comes out as a KEYUP and then a KEYDOWN, both with
  // repeat 0.
  if (e.type == SDL_KEYDOWN && State().repeats.PressedAgain(e.key)) {
    SDL_Event release = e;
    release.type = SDL_KEYUP;
    release.key.state = SDL_RELEASED;
    release.key.repeat = 0;
    events.push_back(release);
    SDL_Event press = e;
    press.key.repeat = 0;
    events.push_back(press);
    return;
  }
  events.push_back(e);
}

void WaitForSdl(double seconds) {
  // Without SDL's event system the wait is a plain sleep.
  if (!SDL_WasInit(SDL_INIT_EVENTS)) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    return;
  }
  SDL_Event e;
  // Seconds become rounded milliseconds, at least 1: 0.0004 s waits 1 ms and 0.0126 s waits 13 ms.
  // At most one event is taken per wait.
  if (SDL_WaitEventTimeout(&e, std::max(1, static_cast<int>(seconds * 1000 + 0.5))) == 1) TakeSdlEvent(e);
  // The repeat tracker learns the time of the look even when no event came.
  State().repeats.Looked(SDL_GetTicks());
}

}  // namespace

void DrainSdl() {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  // The first poll reads the window system, the rest take what it queued.
  SDL_Event e;
  while (SDL_PollEvent(&e)) TakeSdlEvent(e);
  State().repeats.Looked(SDL_GetTicks());
}

void InstallEvents() {
  GlState& s = State();
  // The queue and both key trackers are reset, so nothing from an earlier install carries over.
  s.events.clear();
  s.repeats = {};
  s.serverKeys = {};
  // From here each change the core takes in is offered to Translate, and the core's waits go
  // through SDL.
  core::SetInputWatcher(Watch);
  core::SetEventWait(WaitForSdl);
}

}  // namespace detail

bool PollEvent(SDL_Event& event) {
  auto& events = detail::State().events;
  // The queue is refilled only when empty, so events already queued are handed out first, in
  // order.
  if (events.empty()) {
    // The core is polled before SDL is drained.
    core::Poll();
    detail::DrainSdl();
  }
  if (events.empty()) return false;
  event = events.front();
  events.pop_front();
  return true;
}

void WaitEvent() {
  // A scripted run that waits for frames returns at once instead of blocking.
  if (auto* run = launch::ScriptedRun::Active(); run && run->Input().WaitsForFrames()) return;
  core::WaitFor(-1, [] {
    detail::DrainSdl();
    return !detail::State().events.empty();
  });
}

SDL_Keymod ModState() {
  // In a scripted run the held modifiers come from the core's model, not from SDL's keyboard
  // state.
  if (launch::ScriptedRun::Active()) return static_cast<SDL_Keymod>(detail::SdlModifiers(core::HeldModifiers()));
  return SDL_GetModState();
}

double Timer() { return core::Timer(); }

}  // namespace plat::gl

// SDL's keyboard events made what the keyboard did, where SDL's X11 back end
// reports it otherwise.
#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <vector>

namespace plat::backend {

// SDL's X11 back end takes a key released and pressed again within 2 ms for
// an auto-repeat: it drops the release and marks the new press a repeat, so
// "11" typed by a macro or xdotool reads "1". No keyboard repeats a key that
// soon after its press (X's own delay is 660 ms, the shortest a desktop
// offers 100 ms and more), so such a repeat is a release and a new press.
inline constexpr Uint32 kSoonerThanAnyRepeatMs = 100;

class KeyRepeats {
 public:
  // The window system's events were read up to `ticks` (SDL_GetTicks): an
  // event SDL stamps later came after this.
  void Looked(Uint32 ticks);
  // Takes in each key event in the order SDL gives them: true for a repeat
  // that stands for a release and a new press. A press counts from the
  // last look before the one that read it, the earliest it can have come,
  // so a press and its real repeats read together after a long stretch
  // without a look stay one held key.
  bool PressedAgain(const SDL_KeyboardEvent& e);

 private:
  static constexpr std::size_t kLooksKept = 8;
  // The latest look before `stamp`; false when none is known.
  bool LookBefore(Uint32 stamp, Uint32& look) const;

  std::array<Uint32, kLooksKept> looks_{};  // a ring, the newest at next_ - 1
  std::size_t next_ = 0;
  std::size_t kept_ = 0;
  // Per key: the earliest moment its last press can have come, when known.
  std::array<Uint32, SDL_NUM_SCANCODES> pressedAfter_{};
  std::array<bool, SDL_NUM_SCANCODES> pressKnown_{};
};

// Whether the key release at `events[i]` is one SDL makes because the window
// lost the focus: it releases every key still down just before it reports
// the loss, and only key releases stand between them.
bool ReleasedByFocusLoss(const std::vector<SDL_Event>& events, std::size_t i);

// What the X server's own events (SDL's system events, turned on) tell of
// SDL's key events, taken in the order SDL gives them:
// - which SDL makes from the keyboard's state rather than from a key event:
//   when the keyboard comes back to the window (with the focus, or once
//   another client lets it go, as a window manager does after Alt+Tab) SDL
//   releases the keys let go meanwhile and presses the modifiers held. They
//   follow the focus gained event or the server's keymap event with only key
//   events between; every key event the server sends comes after a system
//   event of its own.
// - a key held on meanwhile: SDL lets go of every key as the window loses
//   the focus and finds again only the modifiers, so such a key reaches the
//   window as the server's repeats, the first of which SDL reports as a new
//   press (a digit held through Alt+Tab typed again, Alt+Enter held into the
//   window made again for full screen switching back). A press of a key the
//   server has down already, by its last keymap event (sent as the keyboard
//   comes to the window) and its presses and releases since, is a repeat.
// - another client taking the keyboard while it stays with this window: a
//   window manager's Alt+Tab typed at once (a macro tool, a switch-window
//   button) reaches the window as Alt's press and release, its Tab taken by
//   the manager's grab between them, which SDL does not report (it ignores
//   the focus events of grabs); the manager takes the whole keyboard only
//   after Alt's release.
class ServerKeys {
 public:
  enum class Told {
    Nothing,
    FromState,      // a key event SDL made from the keyboard's state
    KeyboardTaken,  // a server event: another client took the keyboard
  };
  // Takes the next event: such a press comes out marked as a repeat.
  Told Take(SDL_Event& e);

 private:
  std::array<bool, 256> down_{};  // by the server's key code
  bool repeatNext_ = false;       // the key event SDL makes next is such a repeat
  bool fromState_ = false;        // the key events SDL makes next come from the keyboard's state
};

}  // namespace plat::backend

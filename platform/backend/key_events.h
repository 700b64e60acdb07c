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

// Whether the key event at `events[i]` is one SDL's X11 back end makes from
// the keyboard's state rather than from a key event: when the keyboard comes
// back to the window (with the focus, or once another client lets it go, as
// a window manager does after Alt+Tab) it releases the keys let go meanwhile
// and presses the modifiers held. They follow the focus gained event, or the
// server's keymap event (system events on, see KeptSystemEvent), with only
// key events between; every key event the server sends comes after a system
// event of its own.
bool ChangedElsewhere(const std::vector<SDL_Event>& events, std::size_t i);

// A system event as it is kept past the next take from SDL's queue, which
// frees its message: the server's keymap event keeps a message of its own
// kind, any other none.
SDL_Event KeptSystemEvent(const SDL_Event& e);

// SDL lets go of every key as the window loses the focus and finds again
// only the modifiers held when it comes back, so a key held on meanwhile
// reaches the window as the X server's repeats of it, the first of which SDL
// reports as a new press (a digit held through Alt+Tab typed again, Alt+Enter
// held into the window made again for full screen switching back). With
// system events on, the server's own key events tell them: a press of a key
// the server has down already, by its last keymap event (sent as the
// keyboard comes to the window) and its presses and releases since, is a
// repeat.
class ServerRepeats {
 public:
  // Takes every event in the order SDL gives them: such a press comes out
  // marked as a repeat.
  void Take(SDL_Event& e);

 private:
  std::array<bool, 256> down_{};  // by the server's key code
  bool repeatNext_ = false;       // the key event SDL makes next is such a repeat
};

}  // namespace plat::backend

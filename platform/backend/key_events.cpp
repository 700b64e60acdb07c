/*
 * Turns SDL's key events into what the keyboard did. KeyRepeats keeps the times of the last eight
 * reads and, per scancode, the earliest moment its press can have come; it takes a repeat within
 * kSoonerThanAnyRepeatMs of that moment for a new press. ReleasedByFocusLoss looks past a run of
 * releases for a focus-loss event. ServerKeys follows the X server's keys from its keymap and key
 * events, so it can mark SDL's next press a repeat. Looked must be called as events are read, and
 * PressedAgain and Take must be called in SDL's order.
 */
#include "platform/backend/key_events.h"

#include <SDL_syswm.h>

namespace plat::backend {
namespace {

// Whether tick `a` comes before tick `b`, across the counter's wrap.
bool Before(Uint32 a, Uint32 b) { return static_cast<Sint32>(a - b) < 0; }

}  // namespace

void KeyRepeats::Looked(Uint32 ticks) {
  looks_[next_] = ticks;
  // Once eight looks are kept, each new one overwrites the oldest, and kept_ stays at eight.
  next_ = (next_ + 1) % kLooksKept;
  if (kept_ < kLooksKept) ++kept_;
}

bool KeyRepeats::LookBefore(Uint32 stamp, Uint32& look) const {
  for (std::size_t n = 1; n <= kept_; ++n) {
    // n = 1 is the newest look: with next_ = 0 and eight kept, n = 1 reads index 7.
    const Uint32 at = looks_[(next_ + kLooksKept - n) % kLooksKept];
    if (Before(at, stamp)) {
      look = at;
      return true;
    }
  }
  return false;
}

bool KeyRepeats::PressedAgain(const SDL_KeyboardEvent& e) {
  const auto key = static_cast<std::size_t>(e.keysym.scancode);
  if (e.type != SDL_KEYDOWN || key >= pressedAfter_.size()) return false;
  const bool again =
      e.repeat != 0 && pressKnown_[key] && Before(e.timestamp, pressedAfter_[key] + kSoonerThanAnyRepeatMs);
  // A fresh press, or a repeat taken for one, starts its count again from the last look before its
  // stamp; a real repeat leaves the earlier start in place.
  if (e.repeat == 0 || again) pressKnown_[key] = LookBefore(e.timestamp, pressedAfter_[key]);
  return again;
}

bool ReleasedByFocusLoss(const std::vector<SDL_Event>& events, std::size_t i) {
  if (i >= events.size() || events[i].type != SDL_KEYUP) return false;
  while (i < events.size() && events[i].type == SDL_KEYUP) ++i;
  return i < events.size() && events[i].type == SDL_WINDOWEVENT &&
         events[i].window.event == SDL_WINDOWEVENT_FOCUS_LOST;
}

ServerKeys::Told ServerKeys::Take(SDL_Event& e) {
  if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
    if (e.type == SDL_KEYDOWN && repeatNext_) e.key.repeat = 1;
    repeatNext_ = false;
    return fromState_ ? Told::FromState : Told::Nothing;
  }
  repeatNext_ = false;
  if (e.type != SDL_SYSWMEVENT) {
    fromState_ = e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
    return Told::Nothing;
  }
  fromState_ = false;
  const SDL_SysWMmsg* m = e.syswm.msg;
  if (m == nullptr || m->subsystem != SDL_SYSWM_X11) return Told::Nothing;
  const XEvent& x = m->msg.x11.event;
  if (x.type == FocusOut && x.xfocus.mode == NotifyGrab) return Told::KeyboardTaken;
  if (x.type == KeymapNotify) {
    fromState_ = true;
    // Codes 8 and up, as the server sends them; the first byte is not sent.
    for (std::size_t code = 8; code < down_.size(); ++code)
      down_[code] = ((static_cast<unsigned char>(x.xkeymap.key_vector[code / 8]) >> (code % 8)) & 1) != 0;
  } else if ((x.type == KeyPress || x.type == KeyRelease) && x.xkey.keycode < down_.size()) {
    // A press of a key already down is the server's repeat, so the next key event SDL makes is
    // marked as one.
    if (x.type == KeyPress) repeatNext_ = down_[x.xkey.keycode];
    down_[x.xkey.keycode] = x.type == KeyPress;
  }
  return Told::Nothing;
}

}  // namespace plat::backend

#include "platform/backend/key_events.h"

namespace plat::backend {
namespace {

// Whether tick `a` comes before tick `b`, across the counter's wrap.
bool Before(Uint32 a, Uint32 b) { return static_cast<Sint32>(a - b) < 0; }

}  // namespace

void KeyRepeats::Looked(Uint32 ticks) {
  looks_[next_] = ticks;
  next_ = (next_ + 1) % kLooksKept;
  if (kept_ < kLooksKept) ++kept_;
}

bool KeyRepeats::LookBefore(Uint32 stamp, Uint32& look) const {
  for (std::size_t n = 1; n <= kept_; ++n) {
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
  if (e.repeat == 0 || again) pressKnown_[key] = LookBefore(e.timestamp, pressedAfter_[key]);
  return again;
}

bool ReleasedByFocusLoss(const std::vector<SDL_Event>& events, std::size_t i) {
  if (i >= events.size() || events[i].type != SDL_KEYUP) return false;
  while (i < events.size() && events[i].type == SDL_KEYUP) ++i;
  return i < events.size() && events[i].type == SDL_WINDOWEVENT &&
         events[i].window.event == SDL_WINDOWEVENT_FOCUS_LOST;
}

}  // namespace plat::backend

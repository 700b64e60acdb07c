#include "platform/core/key_view.h"

#include <algorithm>

namespace plat::core {

KeyView::KeyView(int keys)
    : keys_(static_cast<std::size_t>(keys), HeldSwitch(kTapHoldForever)),
      upSeen_(static_cast<std::size_t>(keys), -1),
      upPass_(static_cast<std::size_t>(keys), 0),
      shownPress_(static_cast<std::size_t>(keys), 0) {}

std::uint64_t KeyView::Press(int key, bool chord) {
  const std::uint64_t press = ++presses_;
  if (chord) {
    At(key).Press();
    shownPress_[static_cast<std::size_t>(key)] = press;
    return press;
  }
  // Shown when the program looks next, by which time a tap's release is in.
  pending_.push_back({key, true, true, press, false});
  return press;
}

void KeyView::Release(int key, bool tap, double now) {
  if (HasPending(key)) pending_.push_back({key, false, tap, 0, false});
  else ShowRelease(key, tap, now);
}

void KeyView::SeenElsewhere(int key, std::uint64_t press) {
  // Not shown yet: it still shows in its turn, for one pass.
  const auto pressed =
      std::find_if(pending_.begin(), pending_.end(), [press](const Pending& p) { return p.down && p.press == press; });
  if (pressed != pending_.end()) {
    pressed->taken = true;
    return;
  }
  if (shownPress_[static_cast<std::size_t>(key)] != press) return;
  At(key).Take();
  lookedSinceShown_ = true;
}

bool KeyView::Read(int key, double now) {
  keyWait_ = false;
  Advance(now);
  const bool held = At(key).Read(now);
  if (!held) SeenUp(static_cast<std::size_t>(key));
  Looked();
  return held;
}

void KeyView::EndPass(double now) {
  ++pass_;
  lookedThisPass_ = false;
  for (std::size_t k = 0; k < keys_.size(); ++k) {
    const bool unread = keys_[k].Unseen();
    if (keys_[k].EndPass()) {
      // A tap the program took but never read leaves nothing to tell the
      // key's next press from: that may show at once.
      upSeen_[k] = unread ? pass_ - 1 : kNotYet;
      upPass_[k] = pass_;
    }
  }
  if (lookedSinceShown_) pressShown_ = tapShown_ = false;
  Advance(now);
}

void KeyView::KeyWaitBegins(double now) {
  keyWait_ = true;
  for (std::size_t k = 0; k < keys_.size(); ++k)
    if (keys_[k].Up()) upSeen_[k] = pass_ - 1;
  Advance(now);
}

void KeyView::DropAll(double now) {
  pending_.clear();
  for (std::size_t k = 0; k < keys_.size(); ++k) {
    keys_[k].Release(now, false);
    keys_[k].ForgetTap();
    upSeen_[k] = -1;
  }
  pressShown_ = tapShown_ = false;
}

bool KeyView::HasPending(int key, std::size_t from) const {
  return std::any_of(pending_.begin() + static_cast<std::ptrdiff_t>(from), pending_.end(),
                     [key](const Pending& p) { return p.key == key; });
}

bool KeyView::ReadyForPress(int key) const {
  const auto k = static_cast<std::size_t>(key);
  return keys_[k].Up() && pass_ > upSeen_[k];
}

void KeyView::ShowRelease(int key, bool tap, double now) {
  HeldSwitch& k = At(key);
  k.Release(now, tap);
  if (!k.Up()) return;  // a tap, still to be seen
  TurnedUp(static_cast<std::size_t>(key));
}

void KeyView::TurnedUp(std::size_t key) {
  // Released while the program waits for any key: the key's next press ends
  // the wait, and reads as held.
  upSeen_[key] = keyWait_ ? pass_ - 1 : kNotYet;
  // Released after the program looked in this pass: it reads as up from the next.
  upPass_[key] = lookedThisPass_ ? pass_ + 1 : pass_;
}

void KeyView::SeenUp(std::size_t key) {
  if (upSeen_[key] == kNotYet) upSeen_[key] = pass_;
}

void KeyView::Looked() {
  lookedThisPass_ = true;
  lookedSinceShown_ = true;
  for (std::size_t k = 0; k < keys_.size(); ++k)
    if (keys_[k].Up() && pass_ >= upPass_[k]) SeenUp(k);
}

void KeyView::Advance(double now) {
  // A loop that keeps looking without ever finishing a pass still gets the
  // next key in a while.
  if (pressShown_ && lookedSinceShown_ && now - shownAt_ > kTapHoldLongest) pressShown_ = tapShown_ = false;
  for (std::size_t i = 0; i < pending_.size();) {
    const Pending event = pending_[i];
    const bool keyWaits = std::any_of(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(i),
                                      [&](const Pending& p) { return p.key == event.key; });
    if (keyWaits) {
      ++i;
      continue;
    }
    if (!event.down) {
      pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
      ShowRelease(event.key, event.tap, now);
      continue;
    }
    // A key whose last tap the program has not looked at yet lets the
    // others go first.
    if (At(event.key).Unseen()) {
      ++i;
      continue;
    }
    // Keys pressed together and held (a chord) show together; a tap waits
    // for a pass of its own.
    const bool tap = HasPending(event.key, i + 1);
    if ((tap ? pressShown_ : tapShown_) || !ReadyForPress(event.key)) break;
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    At(event.key).Press();
    shownPress_[static_cast<std::size_t>(event.key)] = event.press;
    // A press the program took holds up the next ones for this pass only.
    if (event.taken) At(event.key).Take();
    lookedSinceShown_ = event.taken && (!pressShown_ || lookedSinceShown_);
    pressShown_ = true;
    tapShown_ = tapShown_ || tap;
    shownAt_ = now;
  }
}

}  // namespace plat::core

#include "platform/core/key_view.h"

#include <algorithm>

namespace plat::core {

KeyView::KeyView(int keys)
    : keys_(static_cast<std::size_t>(keys), HeldSwitch(kTapHoldForever)),
      upSeen_(static_cast<std::size_t>(keys), -1),
      upPass_(static_cast<std::size_t>(keys), 0),
      shownPress_(static_cast<std::size_t>(keys), 0),
      fresh_(static_cast<std::size_t>(keys), 0),
      looksFrom_(static_cast<std::size_t>(keys), 0),
      heldOver_(static_cast<std::size_t>(keys), 0) {}

std::uint64_t KeyView::Press(int key, bool chord, double now) {
  const std::uint64_t press = ++presses_;
  if (chord) {
    // Modifiers end no wait: they act as they show.
    Show({key, true, false, press, false, 0, true});
    return press;
  }
  // Shown when the program looks next, by which time a tap's release is in.
  pending_.push_back({key, true, true, press});
  // Pressed in the instant a wait for any key ended (a macro's keys reach
  // the window a few milliseconds apart): typed with the press that ended it.
  if (now - waitEndedAt_ <= kTypedTogether) pending_.back().behind = pending_.back().late = true;
  return press;
}

void KeyView::Release(int key, bool tap, double now) {
  if (!HasPending(key)) {
    const auto k = static_cast<std::size_t>(key);
    if (tap && heldOver_[k] && fresh_[k]) {
      // Held over a wait's end, shown, and let go before anything acted on
      // it: a tap of the screen that is over after all.
      ShowRelease(key, false, now);
      KeepBehind({key, shownPress_[k]});
      return;
    }
    ShowRelease(key, tap, now);
    return;
  }
  if (!tap) {
    // Released by a focus loss before it ever showed: it goes with the focus.
    const auto last = std::find_if(pending_.rbegin(), pending_.rend(), [key](const Pending& p) { return p.key == key; });
    if (last->down) {
      pending_.erase(std::next(last).base());
      return;
    }
  }
  pending_.push_back({key, false, tap, 0});
  // Typed in the same instant as the press that just ended a wait for any
  // key (a macro's keys reach the window a few milliseconds apart).
  if (tap && now - waitEndedAt_ <= kTypedTogether) LeaveBehind();
}

void KeyView::SeenElsewhere(int key, std::uint64_t press) {
  const auto pressed =
      std::find_if(pending_.begin(), pending_.end(), [press](const Pending& p) { return p.down && p.press == press; });
  if (pressed != pending_.end()) {
    pressed->taken = pressed->acted = true;
    pressed->takenPass = pass_;
    return;
  }
  const auto left = std::find_if(behind_.begin(), behind_.end(), [press](const Behind& b) { return b.press == press; });
  if (left != behind_.end()) {
    behind_.erase(left);
    return;
  }
  const auto k = static_cast<std::size_t>(key);
  if (shownPress_[k] != press) return;
  if (press == waitPress_) waitPress_ = 0;
  keys_[k].Take();
  fresh_[k] = false;
  lookedSinceShown_ = true;
}

bool KeyView::Read(int key, double now) {
  keyWait_ = false;
  Advance(now);
  const auto k = static_cast<std::size_t>(key);
  const bool held = keys_[k].Read(now);
  if (held) fresh_[k] = false;
  else SeenUp(k);
  // The press that ended a wait holds the next ones back from its first look on.
  if (waitPress_ != 0 && !lookedSinceShown_) shownAt_ = now;
  Looked();
  return held;
}

void KeyView::EndPass(double now) {
  const std::int64_t ended = pass_;
  const bool looked = lookedThisPass_;
  ++pass_;
  lookedThisPass_ = false;
  for (std::size_t k = 0; k < keys_.size(); ++k) {
    // A look in the pass that ends saw whatever showed since its start.
    const bool lookedAt = looked && looksFrom_[k] <= ended;
    if (lookedAt) fresh_[k] = false;
    if (lookedAt && waitPress_ != 0 && shownPress_[k] == waitPress_) {
      // The press that ended the wait has been looked at: it is over.
      keys_[k].Take();
      waitPress_ = 0;
    }
    const bool unread = keys_[k].Unseen();
    bool over = keys_[k].EndPass();
    if (!over && lookedAt && keys_[k].Tapped()) {
      keys_[k].ForgetTap();
      over = true;
    }
    if (over) {
      // A tap the program never read leaves nothing to tell the key's next
      // press from: that may show at once.
      upSeen_[k] = unread ? pass_ - 1 : kNotYet;
      upPass_[k] = pass_;
    }
  }
  if (lookedSinceShown_) pressShown_ = tapShown_ = false;
  Advance(now);
}

std::uint64_t KeyView::KeyWaitBegins(bool forAnyKey, double now) {
  keyWait_ = true;
  if (forAnyKey) {
    ForgetWaitPress();
    // Taps that ended an earlier wait or were taken as typed have acted.
    for (std::size_t i = 0; i < pending_.size();) {
      const std::size_t release = pending_[i].down && pending_[i].acted ? ReleaseAfter(i) : kNone;
      if (release == kNone) {
        ++i;
        continue;
      }
      ErasePair(i, release);
    }
    for (std::size_t k = 0; k < keys_.size(); ++k)
      if (keys_[k].Tapped() && !fresh_[k]) Forget(k);
  }
  for (std::size_t k = 0; k < keys_.size(); ++k)
    if (keys_[k].Up()) upSeen_[k] = pass_ - 1;
  Advance(now);
  return presses_;
}

bool KeyView::TakeForWait(double now) {
  for (;;) {
    std::size_t shown = kNone;
    for (std::size_t k = 0; k < keys_.size(); ++k)
      if (fresh_[k] && !keys_[k].Up() && (shown == kNone || shownPress_[k] < shownPress_[shown])) shown = k;
    const auto first =
        std::find_if(pending_.begin(), pending_.end(), [](const Pending& p) { return p.down && !p.acted; });
    const std::uint64_t shownPress = shown == kNone ? UINT64_MAX : shownPress_[shown];
    const std::uint64_t heldBack = first == pending_.end() ? UINT64_MAX : first->press;
    if (!behind_.empty() && behind_.front().press < std::min(shownPress, heldBack)) {
      const Behind tap = behind_.front();
      behind_.pop_front();
      if (ShowBehind(tap, now)) return true;
      continue;
    }
    if (shown != kNone) {
      EndWaitOn(shown, keys_[shown].Tapped(), now);
      return true;
    }
    if (first == pending_.end()) return false;
    // What came before it shows first, in order; then the press itself, at once.
    const auto through = static_cast<std::size_t>(first - pending_.begin());
    for (std::size_t i = 0; i < through; ++i) {
      const Pending event = pending_.front();
      pending_.pop_front();
      if (event.down) Show(event);
      else ShowRelease(event.key, event.tap, now);
    }
    const Pending press = pending_.front();
    pending_.pop_front();
    Show(press);
    EndWaitOn(static_cast<std::size_t>(press.key), HasPending(press.key), now);
    return true;
  }
}

bool KeyView::ShowBehind(const Behind& tap, double now) {
  // A newer press of its key came since: that one goes on in its turn.
  if (!At(tap.key).Up() || HasPending(tap.key)) return false;
  Show({tap.key, true, true, tap.press});
  ShowRelease(tap.key, true, now);
  EndWaitOn(static_cast<std::size_t>(tap.key), true, now);
  return true;
}

void KeyView::EndWaitOn(std::size_t key, bool tap, double now) {
  // It reads as held at the next look, also when let go before it.
  keys_[key].Renew();
  fresh_[key] = false;
  waitPress_ = shownPress_[key];
  waitEndedAt_ = now;
  waitEndPass_ = pass_;
  // It shows to the next look alone: the presses after it wait for that look.
  pressShown_ = true;
  lookedSinceShown_ = false;
  tapShown_ = tapShown_ || tap;
  shownAt_ = now;
  LeaveBehind();
}

void KeyView::LeaveBehind() {
  // The screen the wait stood for is over: taps typed on it that nothing
  // has acted on may end later waits for any key, but show to no look.
  for (std::size_t i = 0; i < pending_.size();) {
    Pending& p = pending_[i];
    const std::size_t release = p.down && !p.acted ? ReleaseAfter(i) : kNone;
    if (release == kNone) {
      if (p.down && !p.acted) p.behind = true;
      ++i;
      continue;
    }
    KeepBehind({p.key, p.press});
    ErasePair(i, release);
  }
}

void KeyView::KeepBehind(const Behind& tap) {
  // In the order typed: a press held over a wait's end may be released late.
  const auto later = std::find_if(behind_.begin(), behind_.end(), [&tap](const Behind& b) { return b.press > tap.press; });
  behind_.insert(later, tap);
}

void KeyView::ForgetWaitPress() {
  waitEndedAt_ = -kTypedTogether - 1;
  if (waitPress_ == 0) return;
  // Gone unseen: a key still down reads as held but leaves no tap.
  for (std::size_t k = 0; k < keys_.size(); ++k)
    if (shownPress_[k] == waitPress_) keys_[k].Take();
  waitPress_ = 0;
  pressShown_ = tapShown_ = false;
}

void KeyView::WaitCutShort(std::uint64_t since) {
  std::size_t shown = kNone;
  for (std::size_t k = 0; k < keys_.size(); ++k)
    if (fresh_[k] && !keys_[k].Up() && shownPress_[k] > since && (shown == kNone || shownPress_[k] < shownPress_[shown]))
      shown = k;
  if (shown != kNone) {
    fresh_[shown] = false;
    return;
  }
  const auto first = std::find_if(pending_.begin(), pending_.end(),
                                  [since](const Pending& p) { return p.down && !p.acted && p.press > since; });
  if (first != pending_.end()) first->acted = true;
}

void KeyView::DropTaps() {
  for (std::size_t i = 0; i < pending_.size();) {
    if (!pending_[i].down) {
      ++i;
      continue;
    }
    const std::size_t release = ReleaseAfter(i);
    if (release != kNone) {
      ErasePair(i, release);
      continue;
    }
    // Still down: it reads as held when it shows, and ends no wait.
    pending_[i++].acted = true;
  }
  ForgetWaitPress();
  behind_.clear();
  for (std::size_t k = 0; k < keys_.size(); ++k) {
    if (keys_[k].Tapped()) Forget(k);
    fresh_[k] = false;
  }
  pressShown_ = tapShown_ = false;
}

void KeyView::FocusLost() {
  // The keys it released may show their next press at once.
  for (std::size_t k = 0; k < keys_.size(); ++k)
    if (keys_[k].Up()) upSeen_[k] = -1;
}

bool KeyView::HasPending(int key, std::size_t from) const {
  return std::any_of(pending_.begin() + static_cast<std::ptrdiff_t>(from), pending_.end(),
                     [key](const Pending& p) { return p.key == key; });
}

std::size_t KeyView::ReleaseAfter(std::size_t press) const {
  const int key = pending_[press].key;
  for (std::size_t i = press + 1; i < pending_.size(); ++i)
    if (pending_[i].key == key) return pending_[i].down ? kNone : i;
  return kNone;
}

void KeyView::ErasePair(std::size_t press, std::size_t release) {
  pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(release));
  pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(press));
}

bool KeyView::ReadyForPress(int key) const {
  const auto k = static_cast<std::size_t>(key);
  return keys_[k].Up() && pass_ > upSeen_[k];
}

void KeyView::Show(const Pending& event) {
  const auto k = static_cast<std::size_t>(event.key);
  keys_[k].Press();
  heldOver_[k] = 0;
  shownPress_[k] = event.press;
  fresh_[k] = !event.acted;
  looksFrom_[k] = lookedThisPass_ ? pass_ + 1 : pass_;
  if (event.taken) keys_[k].Take();
}

void KeyView::ShowRelease(int key, bool tap, double now) {
  HeldSwitch& k = At(key);
  k.Release(now, tap);
  if (!k.Up()) return;  // a tap, still to be seen
  fresh_[static_cast<std::size_t>(key)] = false;
  TurnedUp(static_cast<std::size_t>(key));
}

void KeyView::TurnedUp(std::size_t key) {
  // Released while the program waits for any key: the key's next press ends
  // the wait, and reads as held.
  upSeen_[key] = keyWait_ ? pass_ - 1 : kNotYet;
  // Released after the program looked in this pass: it reads as up from the next.
  upPass_[key] = lookedThisPass_ ? pass_ + 1 : pass_;
}

void KeyView::Forget(std::size_t key) {
  keys_[key].ForgetTap();
  fresh_[key] = false;
  shownPress_[key] = 0;
  upSeen_[key] = pass_ - 1;
  upPass_[key] = pass_;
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

void KeyView::DropLateTaken() {
  // A press taken as typed shows in the pass it was taken or the next, never later.
  for (std::size_t i = 0; i < pending_.size();) {
    const Pending& p = pending_[i];
    const std::size_t release = p.down && p.taken && p.takenPass + 1 < pass_ ? ReleaseAfter(i) : kNone;
    if (release == kNone) {
      ++i;
      continue;
    }
    ErasePair(i, release);
  }
}

void KeyView::Advance(double now) {
  // A loop that keeps looking without ever finishing a pass still gets the
  // next key in a while.
  if (pressShown_ && lookedSinceShown_ && now - shownAt_ > kTapHoldLongest) pressShown_ = tapShown_ = false;
  DropLateTaken();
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
    const bool tap = HasPending(event.key, i + 1);
    if (event.behind && tap) {
      // Held over a wait's end and released before it showed: a tap of the
      // screen that is over.
      if (!event.acted) KeepBehind({event.key, event.press});
      ErasePair(i, ReleaseAfter(i));
      continue;
    }
    // Typed with the press that ended a wait for any key and still down: it
    // shows with that press to the looks of its pass (keys pressed together
    // and held), but to no later look while its release may still make it a
    // tap of the screen that is over; pressed after that end, to none.
    if (event.behind && now - waitEndedAt_ <= kTypedTogether && (event.late || pass_ != waitEndPass_)) {
      ++i;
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
    if ((tap ? pressShown_ : tapShown_) || !ReadyForPress(event.key)) break;
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    Show(event);
    // Held over a wait's end: it reads as held while down, and leaves no tap.
    if (event.behind) {
      At(event.key).Take();
      heldOver_[static_cast<std::size_t>(event.key)] = 1;
    }
    // A press the program took holds up the next ones for this pass only.
    lookedSinceShown_ = event.taken && (!pressShown_ || lookedSinceShown_);
    pressShown_ = true;
    tapShown_ = tapShown_ || tap;
    shownAt_ = now;
  }
}

}  // namespace plat::core

// One key or button as a program polling it sees it. A press released before
// the program looked at it (a tap shorter than its poll: an instant click, a
// touchpad tap) still reads as held until the program has seen it and then
// finished its pass, so that no tap is ever lost and each is seen in one pass.
#pragma once

#include <limits>

namespace plat::core {

// A mouse or pad tap nobody reads is forgotten this long after its release,
// so that a later loop asking for that button is not fooled by an old tap.
inline constexpr double kTapHoldLongest = 0.1;
// Key taps wait for the program however long it sleeps.
inline constexpr double kTapHoldForever = std::numeric_limits<double>::infinity();

class HeldSwitch {
 public:
  HeldSwitch() = default;
  explicit HeldSwitch(double tapHold) : tapHold_(tapHold) {}

  void Press() {
    down_ = true;
    seen_ = false;
    taken_ = false;
    tap_ = Tap::None;
  }
  // `now` in run seconds. A release that is no tap (the focus was lost)
  // passes `tap` false.
  void Release(double now, bool tap = true) {
    if (!down_) return;
    down_ = false;
    if (tap && !seen_) {
      tap_ = Tap::Waiting;
      releasedAt_ = now;
    }
  }
  // The switch itself.
  bool Down() const { return down_; }
  // Reads as up, with no tap left to show.
  bool Up() const { return !down_ && tap_ == Tap::None; }
  // Released, with a tap still to show or showing.
  bool Tapped() const { return !down_ && tap_ != Tap::None; }
  // Pressed (and maybe released) but not read since.
  bool Unseen() const { return down_ ? !seen_ : tap_ == Tap::Waiting; }
  // What the program sees; the look counts as seeing it.
  bool Read(double now) {
    if (down_) {
      seen_ = true;
      return true;
    }
    if (tap_ == Tap::None) return false;
    if (now - releasedAt_ > tapHold_) {
      tap_ = Tap::None;
      return false;
    }
    tap_ = Tap::Seen;
    return true;
  }
  // The program finished a frame or began a wait: a tap it has seen, or one
  // it took, is over. True when one was.
  bool EndPass() {
    if (taken_) {
      taken_ = false;
      if (down_) seen_ = true;
      else if (tap_ != Tap::None) tap_ = Tap::Seen;
    }
    if (tap_ != Tap::Seen) return false;
    tap_ = Tap::None;
    return true;
  }
  void ForgetTap() { tap_ = Tap::None; }
  // The program took the press some other way (the key it typed): it reads
  // as before until the pass ends, and then a tap is over and a key still
  // down reads as held but leaves no tap.
  void Take() { taken_ = true; }
  // A key still down counts as unseen again: let go before the program
  // looks, it still reads as held once.
  void Renew() {
    if (!down_) return;
    seen_ = false;
    taken_ = false;
  }

 private:
  enum class Tap { None, Waiting, Seen };
  double tapHold_ = kTapHoldLongest;
  bool down_ = false;
  bool seen_ = false;   // read while down since the press
  bool taken_ = false;  // taken in this pass
  Tap tap_ = Tap::None;
  double releasedAt_ = 0;
};

}  // namespace plat::core

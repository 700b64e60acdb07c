// The keys as a polling program sees them: held keys and taps, with new
// presses let through in the order they were typed and a tap in a pass of
// its own, so that a loop reading several keys once a pass never sees two
// keys typed within one pass at the same time (sorted by the order it reads
// them) nor two taps of one key merged into one. Keys pressed together and
// held show together.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/held.h"

namespace plat::core {

class KeyView {
 public:
  explicit KeyView(int keys);

  // Physical key events, in the order they came. `chord` keys (modifiers,
  // locks) go through at once and hold nothing up. A release that is no
  // tap (the focus was lost) passes `tap` false. Press gives the press's
  // number, by which the typed key it made names it.
  std::uint64_t Press(int key, bool chord);
  void Release(int key, bool tap, double now);
  // The program took a key that press typed (the typed-key buffer, the
  // key-hit queue). A press not shown yet still shows in its turn; either
  // way it reads as it would until the end of the pass in which it shows,
  // and is then forgotten. A key still down keeps reading as held.
  void SeenElsewhere(int key, std::uint64_t press);

  // The program looks at a key; the look counts as seeing it.
  bool Read(int key, double now);
  // The program finished a frame or began a wait.
  void EndPass(double now);
  // The program waits for any key: a key it saw as held and then as up for
  // this wait may show its next press at once.
  void KeyWaitBegins(double now);
  // Every key reads as released; taps not yet seen and presses not yet shown
  // are dropped.
  void DropAll(double now);

 private:
  struct Pending {
    int key;
    bool down;
    bool tap;
    std::uint64_t press;  // a press's number
    bool taken;           // a press the program took elsewhere
  };
  HeldSwitch& At(int key) { return keys_[static_cast<std::size_t>(key)]; }
  bool HasPending(int key, std::size_t from = 0) const;
  bool ReadyForPress(int key) const;
  void ShowRelease(int key, bool tap, double now);
  void TurnedUp(std::size_t key);
  void Advance(double now);
  void SeenUp(std::size_t key);
  void Looked();

  std::vector<HeldSwitch> keys_;
  // Events held back, in the order they came.
  std::deque<Pending> pending_;
  // Per key: the pass in which the program looked at the keyboard while the
  // key read as up (from the next pass it may read as held again); kNotYet.
  static constexpr std::int64_t kNotYet = INT64_MAX;
  std::vector<std::int64_t> upSeen_;
  // Per key: the pass in which it last turned up.
  std::vector<std::int64_t> upPass_;
  // Per key: the number of the press it shows.
  std::vector<std::uint64_t> shownPress_;
  std::uint64_t presses_ = 0;
  std::int64_t pass_ = 0;
  bool lookedThisPass_ = false;
  // Waiting for any key, since KeyWaitBegins until the program looks again.
  bool keyWait_ = false;
  // A press (a tap) was shown and the program has not looked at the keyboard
  // since.
  bool pressShown_ = false;
  bool tapShown_ = false;
  bool lookedSinceShown_ = false;
  double shownAt_ = 0;
};

}  // namespace plat::core

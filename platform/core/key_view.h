// The keys as a polling program sees them: held keys and taps, with new
// presses let through in the order they were typed and a tap in a pass of
// its own, so that a loop reading several keys once a pass never sees two
// keys typed within one pass at the same time (sorted by the order it reads
// them) nor two taps of one key merged into one. Keys pressed together and
// held show together.
//
// A tap acts once, where it was typed: in the first pass that looks at the
// keyboard while it shows (whether that pass asks for its key or not), in
// the wait it ended, or in the reader that took it as typed text. A wait for
// any key takes the oldest press nothing has acted on yet, so taps typed
// ahead end one wait each. The press that ended such a wait shows to the
// next look however long that takes, also when let go before it; the other
// taps left unshown when it ended, or released within kTypedTogether of its
// end, were typed on a screen that is over: they may end later waits for
// any key, but no look sees them. A key pressed within kTypedTogether after
// its end shows to no look before its release or that time is over, nor does
// one pressed with it and still down after the looks of the wait's own pass.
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
  std::uint64_t Press(int key, bool chord, double now);
  void Release(int key, bool tap, double now);
  // The program took a key that press typed (the typed-key buffer, the
  // key-hit queue). A press shown already reads as it would until the end of
  // the pass; one not shown yet shows in its turn if that comes in this pass
  // or the next, and is dropped otherwise. A key still down keeps reading
  // as held.
  void SeenElsewhere(int key, std::uint64_t press);

  // The program looks at a key; the look counts as seeing it.
  bool Read(int key, double now);
  // The program finished a frame or began a wait.
  void EndPass(double now);
  // The program begins a wait that a key press ends: one that waits for any
  // key (`forAnyKey`) first drops the taps that have acted already. Gives
  // the number of the last press so far.
  std::uint64_t KeyWaitBegins(bool forAnyKey, double now);
  // A wait for any key takes the oldest press nothing has acted on yet,
  // shown, held back or left behind by an earlier wait: it shows at once and
  // reads as held to the next look, through any timed waits, until that
  // look's pass ends or the next wait for any key begins. The other taps
  // not shown yet are left behind. False when there is none.
  bool TakeForWait(double now);
  // The press that ended the last wait for any key until a look has seen it
  // (its number, as Press gave it); 0 for none.
  std::uint64_t WaitPress() const { return waitPress_; }
  // A timed wait was cut short by a press made after `since`: the first such
  // press has acted, and ends no other wait; it still shows to the next look.
  void WaitCutShort(std::uint64_t since);
  // A wait no key could cut, long enough to be a screen of its own, is over:
  // the taps not yet seen go with it. Keys still down stay held.
  void DropTaps();
  // The focus was lost, after the releases it caused (no taps): a press
  // whose release came only with it is dropped; taps already complete stay.
  void FocusLost();

 private:
  static constexpr std::size_t kNone = SIZE_MAX;
  struct Pending {
    int key;
    bool down;
    bool tap;
    std::uint64_t press;  // a press's number
    bool taken = false;   // a press the program took elsewhere
    std::int64_t takenPass = 0;
    bool acted = false;  // taken, or it ended a wait
    bool behind = false;  // still down when a wait for any key ended, or pressed just after
    bool late = false;    // pressed just after
  };
  // A tap left behind by a wait for any key: it may end a later one.
  struct Behind {
    int key;
    std::uint64_t press;
  };
  HeldSwitch& At(int key) { return keys_[static_cast<std::size_t>(key)]; }
  bool HasPending(int key, std::size_t from = 0) const;
  std::size_t ReleaseAfter(std::size_t press) const;
  void ErasePair(std::size_t press, std::size_t release);
  bool ReadyForPress(int key) const;
  void Show(const Pending& event);
  void ShowRelease(int key, bool tap, double now);
  void TurnedUp(std::size_t key);
  void Forget(std::size_t key);
  void Advance(double now);
  void DropLateTaken();
  bool ShowBehind(const Behind& tap, double now);
  void EndWaitOn(std::size_t key, bool tap, double now);
  void LeaveBehind();
  void KeepBehind(const Behind& tap);
  void ForgetWaitPress();
  void SeenUp(std::size_t key);
  void Looked();

  std::vector<HeldSwitch> keys_;
  // Events held back, in the order they came.
  std::deque<Pending> pending_;
  // Taps left behind by waits for any key, oldest first; never shown to a look.
  std::deque<Behind> behind_;
  // The press that ended the last wait for any key, until a look has seen
  // it; 0 for none.
  std::uint64_t waitPress_ = 0;
  // Keys pressed, or taps released, this soon after a wait for any key
  // ended were typed with the press that ended it.
  static constexpr double kTypedTogether = 0.05;
  double waitEndedAt_ = -kTypedTogether - 1;
  std::int64_t waitEndPass_ = -1;  // the pass in which it ended
  // Per key: the pass in which the program looked at the keyboard while the
  // key read as up (from the next pass it may read as held again); kNotYet.
  static constexpr std::int64_t kNotYet = INT64_MAX;
  std::vector<std::int64_t> upSeen_;
  // Per key: the pass in which it last turned up.
  std::vector<std::int64_t> upPass_;
  // Per key: the number of the press it shows.
  std::vector<std::uint64_t> shownPress_;
  // Per key: the press it shows has not acted yet (not read, taken, looked
  // over or the end of a wait).
  std::vector<char> fresh_;
  // Per key: the first pass whose looks see the press it shows from the
  // start (shown after a look, it waits for the next pass).
  std::vector<std::int64_t> looksFrom_;
  // Per key: the press it shows was held over a wait's end.
  std::vector<char> heldOver_;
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

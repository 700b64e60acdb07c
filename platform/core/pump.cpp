#include "platform/core/pump.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/input.h"
#include "platform/core/present.h"
#include "platform/core/screen.h"
#include "platform/core/window.h"

namespace plat::core {
namespace {

// Longest virtual step of an open-ended wait: a window shown during a
// virtual run still refreshes.
constexpr double kVirtualFrame = 1.0 / 60.0;
// Longest real sleep between two pumps of a wait.
constexpr double kRealSlice = 0.002;

struct PumpState {
  int nextId = 1;
  // Replaced, never changed in place: a pump runs the list it started with
  // while a hook adds or removes hooks.
  using Hooks = std::vector<std::pair<int, PumpHook>>;
  std::shared_ptr<const Hooks> hooks = std::make_shared<const Hooks>();
  WakeQuery wake;
  bool pumping = false;
  double lastRate = -1;
  std::uint64_t framesSeen = 0;  // frames finished at the last pump
  // Idle polling on the real clock (steady seconds).
  EventWait eventWait;
  std::uint64_t activity = 0;
  std::uint64_t lastSeen = 0;  // activity, drawing and frames at the last poll
  double lastPollEnd = -1;
  double idleSince = 0;
  double idleWait = kIdleWait;
  std::uint64_t clockReads = 0;
  // Asking the window for events (real clock).
  EventAsk ask;
  std::uint64_t passes = 0;
  // The last pump (real clock): when, and what there was to do then.
  double lastPump = -1;
  std::uint64_t pumpSeen = 0;
  std::uint64_t askedInPass = ~std::uint64_t{0};
  double lastAsk = -1;
  // Short waits of a loop that only reads input (real clock, steady seconds).
  double lastWaitEnd = -1;
  double pollSlept = 0;  // idle polls' sleeps since then
  std::uint64_t waitSeen = 0;
  double waitIdleSince = 0;
  double stretch = kIdleWait;
  double slept = 0;  // seconds slept ahead of the waits to come
};

PumpState& S() {
  static PumpState state;
  return state;
}

// Timer() moves the virtual clock by a hair; waits must land exactly.
double Now() { return RunSeconds(); }

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Moves whenever a pump may have something new to do for the program.
std::uint64_t PumpSeen() {
  return S().activity + ScreenChanges() + FramesPresented() + Window().version;
}

// A pump, unless on the real clock the last one was within kAskEvery and
// nothing was drawn, presented, received or asked of the window since: a
// loop that polls many times in a row then costs next to nothing.
void PumpIfDue() {
  PumpState& s = S();
  if (!ClockIsVirtual() && s.pumpSeen == PumpSeen() && SteadySeconds() - s.lastPump < kAskEvery) return;
  Pump();
}

void BeginPass() {
  ++S().passes;
  EndInputPass();
}

// The window was just looked at (an ask, or an event wait that returned).
void Asked() {
  PumpState& s = S();
  s.askedInPass = s.passes;
  s.lastAsk = SteadySeconds();
}

void AskIfDue() {
  PumpState& s = S();
  if (!s.ask) return;
  if (!ClockIsVirtual()) {
    const double since = SteadySeconds() - s.lastAsk;
    if (since < kAskEvery || (s.askedInPass == s.passes && since < kAskInPass)) return;
  }
  s.ask();
  Asked();
}

// Waits for an event for at most `seconds` (the whole time without an event wait).
void SleepOrEvent(double seconds) {
  PumpState& s = S();
  if (s.eventWait) {
    s.eventWait(seconds);
    Asked();
  } else {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }
}

// Before a real-clock poll: waits for an event when the program has done
// nothing but poll, back to back, for kIdleAfter.
void WaitIfIdle() {
  PumpState& s = S();
  double now = SteadySeconds();
  std::uint64_t seen = s.activity + ScreenChanges() + FramesPresented();
  bool backToBack = s.lastPollEnd >= 0 && now - s.lastPollEnd < kBackToBack;
  if (!backToBack || seen != s.lastSeen) {
    s.idleSince = now;
    s.idleWait = kIdleWait;
  }
  s.lastSeen = seen;
  bool clockWatched = ClockReads() != s.clockReads;
  s.clockReads = ClockReads();
  if (now - s.idleSince < kIdleAfter) return;
  double wait = clockWatched ? kIdleWait : s.idleWait;
  s.idleWait = std::min(2 * s.idleWait, kIdleWaitLongest);
  SleepOrEvent(wait);
  s.pollSlept += SteadySeconds() - now;
}

double NextWake() {
  double w = S().wake ? S().wake() : std::numeric_limits<double>::infinity();
  return w;
}

}  // namespace

int AddPumpHook(PumpHook hook) {
  auto hooks = std::make_shared<PumpState::Hooks>(*S().hooks);
  hooks->emplace_back(S().nextId, std::move(hook));
  S().hooks = std::move(hooks);
  return S().nextId++;
}

void RemovePumpHook(int id) {
  auto hooks = std::make_shared<PumpState::Hooks>(*S().hooks);
  hooks->erase(std::remove_if(hooks->begin(), hooks->end(), [id](const auto& h) { return h.first == id; }),
               hooks->end());
  S().hooks = std::move(hooks);
}

void Pump() {
  PumpState& s = S();
  if (s.pumping) return;
  s.pumping = true;
  struct Done {
    ~Done() { S().pumping = false; }
  } done;
  // A frame finished since the last pump ends the program's input pass,
  // before this pump's events come in.
  if (FramesPresented() != s.framesSeen) {
    s.framesSeen = FramesPresented();
    BeginPass();
  }
  AskIfDue();
  // The pointer is clamped to whatever screen is open now.
  const Screen& screen = CurrentScreen();
  if (screen.open) SetMouseArea(screen.width, screen.height);
  const auto hooks = s.hooks;
  for (const auto& h : *hooks) h.second();
  s.lastPump = SteadySeconds();
  s.pumpSeen = PumpSeen();
}

void Poll() {
  if (ClockIsVirtual()) {
    Pump();
    AdvanceClock(kVirtualPollStep);
    return;
  }
  WaitIfIdle();
  PumpIfDue();
  S().lastPollEnd = SteadySeconds();
}

void SetEventWait(EventWait wait) { S().eventWait = std::move(wait); }

std::uint64_t InputPasses() { return S().passes; }

void SetEventAsk(EventAsk ask) { S().ask = std::move(ask); }

void NoteActivity() { ++S().activity; }

void SetWakeQuery(WakeQuery query) { S().wake = std::move(query); }

namespace {

// Whether a wait beginning now comes in a loop that has only read input for
// kIdleAfter: nothing worked on, seen, drawn or timed since the last wait.
bool InIdleLoop(double now) {
  PumpState& s = S();
  const std::uint64_t seen = s.activity + ScreenChanges() + FramesPresented() + ClockReads();
  const bool worked = s.lastWaitEnd < 0 || now - s.lastWaitEnd - s.pollSlept > kBackToBack;
  if (worked || seen != s.waitSeen) s.waitIdleSince = now;
  s.waitSeen = seen;
  s.pollSlept = 0;
  return now - s.waitIdleSince >= kIdleAfter;
}

bool VirtualWait(double seconds, const std::function<bool()>& done) {
  double deadline = seconds < 0 ? std::numeric_limits<double>::infinity() : Now() + seconds;
  for (;;) {
    Pump();
    if (done && done()) return true;
    double now = Now();
    if (now >= deadline) return false;
    double wakeIn = NextWake();
    double step = std::min({deadline - now, kVirtualFrame, std::max(wakeIn, 1e-6)});
    AdvanceClock(step);
  }
}

bool RealWait(double seconds, const std::function<bool()>& done, bool mayStretch) {
  PumpState& s = S();
  const double start = Now();
  double deadline = seconds < 0 ? std::numeric_limits<double>::infinity() : start + seconds;
  // How far past its end this wait may sleep on, in a loop that only reads input.
  double stretch = 0;
  if (mayStretch && seconds >= 0 && seconds < kIdleWaitLongest && InIdleLoop(SteadySeconds())) {
    if (s.slept >= seconds) {
      // Slept already: over at once.
      s.slept -= seconds;
      PumpIfDue();
      const bool ended = done && done();
      s.lastWaitEnd = SteadySeconds();
      return ended;
    }
    deadline -= s.slept;
    stretch = std::min(s.stretch, NextWake());
    s.stretch = std::min(2 * s.stretch, kIdleWaitLongest);
  } else {
    s.stretch = kIdleWait;
  }
  s.slept = 0;
  const std::uint64_t activity = s.activity;
  bool ended = false;
  for (;;) {
    Pump();
    if (done && done()) {
      ended = true;
      break;
    }
    double now = Now();
    if (now >= deadline && (now >= deadline + stretch || s.activity != activity)) break;
    if (now >= deadline || (stretch > 0 && s.activity == activity)) {
      // Sleeping on past the end: until an event, or the stretch is over.
      // A wait that will sleep on sleeps there in one go, so the loop wakes
      // once; an event before its end makes it an ordinary wait for the rest.
      SleepOrEvent(deadline + stretch - now);
      s.slept = std::max(0.0, Now() - deadline);
    } else if (s.eventWait && deadline - now > 2 * kIdleWait) {
      // Asleep until an event comes, ending in time for the last stretch
      // to be slept exactly.
      SleepOrEvent(std::min(deadline - now - kIdleWait, kIdleWaitLongest));
    } else {
      double step = std::min(deadline - now, kRealSlice);
      std::this_thread::sleep_for(std::chrono::duration<double>(step));
    }
  }
  if (s.activity != activity) s.slept = 0;
  s.lastWaitEnd = SteadySeconds();
  return ended;
}

bool WaitUntil(double seconds, const std::function<bool()>& done, bool mayStretch) {
  // Whatever the program saw before its wait is over.
  BeginPass();
  return ClockIsVirtual() ? VirtualWait(seconds, done) : RealWait(seconds, done, mayStretch);
}

bool WaitForKey(double seconds, WaitEnd end, bool mayStretch) {
  if (seconds >= 0 && end == WaitEnd::Time) {
    KeyWaitBegins(KeyWait::None);
    return WaitUntil(seconds, nullptr, mayStretch);
  }
  const std::uint64_t presses = KeyPresses();
  BeginPass();
  if (seconds < 0) {
    KeyWaitBegins(KeyWait::AnyKey);
    return WaitUntil(seconds, [] { return TakeKeyForWait(); }, mayStretch);
  }
  const std::uint64_t mark = KeyWaitBegins(KeyWait::Timed);
  const bool cut = WaitUntil(seconds, [presses] { return KeyPresses() != presses; }, mayStretch);
  // A shorter pause (a start-up's, a title's before it waits for a key) is
  // no screen of its own: the key was typed on the screen after it, and may
  // still end that screen's wait for any key.
  if (cut && seconds >= kScreenOfItsOwn) KeyCutWaitShort(mark);
  return cut;
}

}  // namespace

bool WaitFor(double seconds, const std::function<bool()>& done) { return WaitUntil(seconds, done, false); }

bool Wait(double seconds, WaitEnd end) {
  const bool ended = WaitForKey(seconds, end, true);
  if (end == WaitEnd::Time && seconds >= kScreenOfItsOwn) DropKeyTaps();
  return ended;
}

void LimitRate(double passesPerSecond) {
  PumpState& s = S();
  BeginPass();
  double period = passesPerSecond > 0 ? 1.0 / passesPerSecond : 0;
  double now = Now();
  if (s.lastRate < 0 || now >= s.lastRate + period) {
    Pump();
    // Already late: go at once and count the period from now, so lost time
    // is never made up with a shorter pass (a slow machine plays slower).
    s.lastRate = now;
    return;
  }
  double target = s.lastRate + period;
  WaitForKey(target - now, WaitEnd::Time, false);
  s.lastRate = target;
}

void ResetPump() {
  PumpState& s = S();
  s.hooks = std::make_shared<const PumpState::Hooks>();
  s.wake = nullptr;
  s.lastRate = -1;
  s.eventWait = nullptr;
  s.lastPollEnd = -1;
  s.framesSeen = FramesPresented();
  s.ask = nullptr;
  s.askedInPass = ~std::uint64_t{0};
  s.lastWaitEnd = -1;
  s.stretch = kIdleWait;
  s.slept = 0;
}

}  // namespace plat::core

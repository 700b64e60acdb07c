#include "platform/core/pump.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/input.h"
#include "platform/core/present.h"
#include "platform/core/screen.h"

namespace plat::core {
namespace {

// Longest virtual step of an open-ended wait: a window shown during a
// virtual run still refreshes.
constexpr double kVirtualFrame = 1.0 / 60.0;
// Longest real sleep between two pumps of a wait.
constexpr double kRealSlice = 0.002;

struct PumpState {
  int nextId = 1;
  std::vector<std::pair<int, PumpHook>> hooks;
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
  if (s.eventWait) s.eventWait(wait);
  else std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

double NextWake() {
  double w = S().wake ? S().wake() : std::numeric_limits<double>::infinity();
  return w;
}

}  // namespace

int AddPumpHook(PumpHook hook) {
  S().hooks.emplace_back(S().nextId, std::move(hook));
  return S().nextId++;
}

void RemovePumpHook(int id) {
  auto& hooks = S().hooks;
  hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [id](const auto& h) { return h.first == id; }),
              hooks.end());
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
    EndInputPass();
  }
  // The pointer is clamped to whatever screen is open now.
  const Screen& screen = CurrentScreen();
  if (screen.open) SetMouseArea(screen.width, screen.height);
  auto hooks = s.hooks;  // a hook may add or remove hooks
  for (auto& h : hooks) h.second();
}

void Poll() {
  if (ClockIsVirtual()) {
    Pump();
    AdvanceClock(kVirtualPollStep);
    return;
  }
  WaitIfIdle();
  Pump();
  S().lastPollEnd = SteadySeconds();
}

void SetEventWait(EventWait wait) { S().eventWait = std::move(wait); }

void NoteActivity() { ++S().activity; }

void SetWakeQuery(WakeQuery query) { S().wake = std::move(query); }

bool WaitFor(double seconds, const std::function<bool()>& done) {
  // Whatever the program saw before its wait is over.
  EndInputPass();
  bool forever = seconds < 0;
  double start = Now();
  double deadline = forever ? std::numeric_limits<double>::infinity() : start + seconds;
  for (;;) {
    Pump();
    if (done && done()) return true;
    double now = Now();
    if (now >= deadline) return false;
    if (ClockIsVirtual()) {
      double wakeIn = NextWake();
      double step = std::min({deadline - now, kVirtualFrame, std::max(wakeIn, 1e-6)});
      AdvanceClock(step);
    } else if (S().eventWait && deadline - now > 2 * kIdleWait) {
      // Asleep until an event comes, ending in time for the last stretch
      // to be slept exactly.
      S().eventWait(std::min(deadline - now - kIdleWait, kIdleWaitLongest));
    } else {
      double step = std::min(deadline - now, kRealSlice);
      std::this_thread::sleep_for(std::chrono::duration<double>(step));
    }
  }
}

bool Wait(double seconds, WaitEnd end) {
  if (seconds >= 0 && end == WaitEnd::Time) return WaitFor(seconds, nullptr);
  std::uint64_t presses = KeyPresses();
  EndInputPass();
  KeyWaitBegins();
  return WaitFor(seconds, [presses] { return KeyPresses() != presses; });
}

void LimitRate(double passesPerSecond) {
  PumpState& s = S();
  EndInputPass();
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
  Wait(target - now, WaitEnd::Time);
  s.lastRate = target;
}

void ResetPump() {
  PumpState& s = S();
  s.hooks.clear();
  s.wake = nullptr;
  s.lastRate = -1;
  s.eventWait = nullptr;
  s.lastPollEnd = -1;
  s.framesSeen = FramesPresented();
}

}  // namespace plat::core

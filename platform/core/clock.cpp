/*
 * Keeps one process-wide ClockState that every reading goes through. In real mode elapsed time
 * comes from steady_clock since the run's start; in virtual mode it comes from a counter that only
 * AdvanceClock and Timer reads move. Timer adds elapsed time to the seconds since local midnight
 * at the start, so it keeps climbing past midnight. WallClock reads the system clock in real mode,
 * and wallStart plus elapsed in virtual mode.
 */
#include "platform/core/clock.h"

#include <chrono>
#include <cstdio>

namespace plat::core {
namespace {

// Reading the virtual Timer moves it on by this much (a busy Timer loop ends).
constexpr double kVirtualReadStep = 1e-6;

using Steady = std::chrono::steady_clock;

// Local clock time of `wall` plus its fraction: 13:05:30 with fraction .25 gives 47130.25.
double SecondsSinceLocalMidnight(double wall) {
  std::time_t whole = static_cast<std::time_t>(wall);
  std::tm local{};
  localtime_r(&whole, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + (wall - static_cast<double>(whole));
}

double RealWallNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

struct ClockState {
  bool isVirtual = false;
  // Real: origin of the run.
  Steady::time_point steadyStart = Steady::now();
  double wallStart = RealWallNow();
  // Members initialize in declaration order, so timerStart comes from the wallStart just read.
  double timerStart = SecondsSinceLocalMidnight(wallStart);
  // Virtual: elapsed seconds since wallStart.
  double elapsed = 0;
  std::uint64_t reads = 0;
};

ClockState& State() {
  static ClockState state;
  return state;
}

double Elapsed() {
  ClockState& s = State();
  if (s.isVirtual) return s.elapsed;
  return std::chrono::duration<double>(Steady::now() - s.steadyStart).count();
}

}  // namespace

double Timer() {
  ClockState& s = State();
  ++s.reads;
  // The step comes before the sum, so two virtual reads with no wait between them still differ by
  // kVirtualReadStep.
  if (s.isVirtual) s.elapsed += kVirtualReadStep;
  return s.timerStart + Elapsed();
}

double RunSeconds() { return Elapsed(); }

double WallClock() {
  ClockState& s = State();
  ++s.reads;
  return s.isVirtual ? s.wallStart + s.elapsed : RealWallNow();
}

std::tm LocalTime() {
  std::time_t whole = static_cast<std::time_t>(WallClock());
  std::tm local{};
  localtime_r(&whole, &local);
  return local;
}

std::uint64_t ClockReads() { return State().reads; }

void UseVirtualClock(double wallStart) {
  ClockState& s = State();
  s.isVirtual = true;
  s.wallStart = wallStart;
  s.timerStart = SecondsSinceLocalMidnight(wallStart);
  s.elapsed = 0;
}

// A fresh ClockState re-reads the clocks, restarting run time and Timer and zeroing the read
// count.
void UseRealClock() { State() = ClockState{}; }

bool ClockIsVirtual() { return State().isVirtual; }

void AdvanceClock(double seconds) {
  ClockState& s = State();
  if (s.isVirtual && seconds > 0) s.elapsed += seconds;
}

std::optional<double> ParseLocalTime(const char* text) {
  std::tm t{};
  int n = std::sscanf(text, "%d-%d-%d %d:%d:%d", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour, &t.tm_min,
                      &t.tm_sec);
  // Three fields leave the time at midnight; four or five fields are rejected.
  if (n != 3 && n != 6) return std::nullopt;
  if (t.tm_mon < 1 || t.tm_mon > 12 || t.tm_mday < 1 || t.tm_mday > 31) return std::nullopt;
  t.tm_year -= 1900;
  t.tm_mon -= 1;
  // -1 lets mktime decide from local rules whether daylight saving applies.
  t.tm_isdst = -1;
  std::time_t when = std::mktime(&t);
  if (when == static_cast<std::time_t>(-1)) return std::nullopt;
  return static_cast<double>(when);
}

}  // namespace plat::core

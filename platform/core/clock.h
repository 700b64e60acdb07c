// The one source of "now" for the whole platform: Timer, every sleep, the
// frame limiter and the date and time texts read it.
//
// Real clock: Timer starts at the seconds since local midnight when the run
// starts and then runs monotonically (never wraps at midnight). Virtual clock
// (the test harness): time only moves when a wait or a poll advances it, so
// long runs take no real time and repeat exactly.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

namespace plat::core {

// Seconds, sub-millisecond resolution, monotonic during a run. Reading the
// virtual clock advances it by a tiny step so that a loop that only watches
// Timer still ends.
double Timer();

// Seconds since the clock started (the run's start, or the last switch),
// without the read step of the virtual Timer.
double RunSeconds();

// Wall-clock time as seconds since the Unix epoch (with fraction); follows the
// virtual clock when that is in use.
double WallClock();
// Local broken-down time of WallClock().
std::tm LocalTime();

// How often the program has read the time (Timer, WallClock): an idle poll
// keeps its waits short while the program watches the clock.
std::uint64_t ClockReads();

// Switches to a virtual clock whose wall time starts at `wallStart` (seconds
// since the epoch); Timer starts at the seconds since that day's local midnight.
void UseVirtualClock(double wallStart);
// Back to the real clock (restarted).
void UseRealClock();
bool ClockIsVirtual();
// Moves the virtual clock forward; ignored on the real clock.
void AdvanceClock(double seconds);

// Parses "YYYY-MM-DD hh:mm:ss" (or "YYYY-MM-DD") as local time, in seconds
// since the epoch; nothing when malformed.
std::optional<double> ParseLocalTime(const char* text);

}  // namespace plat::core

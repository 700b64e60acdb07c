// Event pumping and waiting.
//
// The core never talks to a window itself: the window backend (and the test
// harness, which releases scripted input) install pump hooks, and every
// input call and every wait runs them. Waits on the virtual clock jump from
// one moment where something can happen to the next instead of sleeping.
#pragma once

#include <cstdint>
#include <functional>

namespace plat::core {

using PumpHook = std::function<void()>;
// Hooks run in the order they were added.
int AddPumpHook(PumpHook hook);
void RemovePumpHook(int id);

// Runs the hooks (not re-entered from inside a hook).
void Pump();
// An input poll: Pump(), and on the virtual clock a small step of time, so
// that a loop that polls without sleeping still sees time pass.
void Poll();
inline constexpr double kVirtualPollStep = 50e-6;

// Seconds from now until a hook has something to do (a scripted event, a
// screenshot); +infinity when nothing is planned. Virtual waits stop there.
using WakeQuery = std::function<double()>;
void SetWakeQuery(WakeQuery query);

enum class WaitEnd {
  Time,      // only the time ends it
  KeyPress,  // a key press made after the wait began ends it early
};
// Waits `seconds` (negative: until a key press), pumping all the while.
// Returns true when a key press ended it. Keys stay in the typed-key buffer.
bool Wait(double seconds, WaitEnd end);

// Holds a loop to `passesPerSecond`: returns once 1/n seconds have passed
// since the previous return; when already late it returns at once and does
// not make up the lost time.
void LimitRate(double passesPerSecond);

void ResetPump();

}  // namespace plat::core

/*
 * Millisecond timing over the core clock and its waits, which take seconds.
 */
#include "platform/v2/timing.h"

#include "platform/core/clock.h"
#include "platform/core/pump.h"

namespace plat::v2 {

double Timer() { return core::Timer(); }

void Sleep(int ms) {
  if (ms <= 0) {
    core::Wait(-1, core::WaitEnd::KeyPress);
    return;
  }
  // For example, 250 ms becomes a 0.25-second wait that a key press ends early, while 50 ms
  // becomes a plain 0.05-second delay.
  core::Wait(ms / 1000.0, ms >= 100 ? core::WaitEnd::KeyPress : core::WaitEnd::Time);
}

void Sleep() { core::Wait(-1, core::WaitEnd::KeyPress); }

void SleepUninterrupted(int ms) { core::Wait(ms > 0 ? ms / 1000.0 : 0, core::WaitEnd::Time); }

}  // namespace plat::v2

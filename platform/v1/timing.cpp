/*
 * Passes Face 1 timing to the core: a negative Sleep becomes zero, and Sleep without a duration
 * passes -1 to wait for a key.
 */
#include "platform/v1/timing.h"

#include "platform/core/clock.h"
#include "platform/core/pump.h"

namespace plat::v1 {

double Timer() { return core::Timer(); }

void Sleep(double seconds) { core::Wait(seconds < 0 ? 0 : seconds, core::WaitEnd::KeyPress); }

void Sleep() { core::Wait(-1, core::WaitEnd::KeyPress); }

void LimitRate(int passesPerSecond) { core::LimitRate(passesPerSecond); }

}  // namespace plat::v1

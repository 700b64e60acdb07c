// Face 2 timing: milliseconds.
#pragma once

namespace plat::v2 {

// Seconds with sub-millisecond resolution; monotonic during a run.
double Timer();
// Waits `ms` milliseconds. A wait of 100 ms or more ends early on a key
// press (the key stays in the typed-key buffer); shorter ones are plain
// delays. No time, 0 or a negative time waits for a key.
void Sleep(int ms);
void Sleep();
// Waits the whole time whatever keys are pressed.
void SleepUninterrupted(int ms);

}  // namespace plat::v2

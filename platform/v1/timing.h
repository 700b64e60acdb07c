// Face 1 timing: seconds.
#pragma once

namespace plat::v1 {

// Seconds with sub-millisecond resolution; monotonic during a run.
double Timer();
// Waits `seconds`; a key pressed during the wait ends it early (the key
// stays in the typed-key buffer). Without a duration: until a key is pressed.
void Sleep(double seconds);
void Sleep();
// Holds a loop to n passes a second; a late pass is not made up.
void LimitRate(int passesPerSecond);

}  // namespace plat::v1

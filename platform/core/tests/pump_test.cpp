// Waiting on the real clock: how often the window is asked for events and
// how a loop that only reads input sleeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/pump.h"

namespace plat::core {
namespace {

double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A window stand-in: counts pumps, asks and event waits; a wait sleeps its time
// unless an event is due, which it delivers at once.
class RealClockPump : public ::testing::Test {
 protected:
  void SetUp() override {
    UseRealClock();
    ResetPump();
    AddPumpHook([this] { ++pumps; });
    SetEventAsk([this] { ++asks; });
    SetEventWait([this](double seconds) {
      ++waits;
      if (eventDue) {
        eventDue = false;
        eventAt = Seconds();
        NoteActivity();
        return;
      }
      waitedAt.push_back(Seconds());
      std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    });
  }
  void TearDown() override { ResetPump(); }

  int pumps = 0;
  int asks = 0;
  int waits = 0;
  bool eventDue = false;
  double eventAt = -1;            // when the event came
  std::vector<double> waitedAt;  // when each wait without an event began
};

// For half of kIdleAfter only: on a busy machine a fixed number of polls
// could outlast it, and the loop would then wait for events at each poll.
TEST_F(RealClockPump, PollsBackToBackAskTheWindowAtMostOncePerMillisecond) {
  const double start = Seconds();
  int polls = 0;
  for (; Seconds() - start < kIdleAfter / 2; ++polls) Poll();
  const double elapsedMs = (Seconds() - start) * 1000;
  EXPECT_GE(asks, 1);
  EXPECT_LE(asks, elapsedMs + 2);
  EXPECT_LT(asks, polls);
}

// The ring chase's end of a round: read the pointer and a key, sleep 1 ms.
TEST_F(RealClockPump, ALoopOfShortSleepsThatOnlyReadsInputWakesSeldomButKeepsItsTime) {
  constexpr int kPasses = 300;
  const double start = Seconds();
  for (int i = 0; i < kPasses; ++i) {
    Poll();
    Poll();
    Wait(0.001, WaitEnd::Time);
  }
  const double elapsed = Seconds() - start;
  // Together the waits last at least what was asked for...
  EXPECT_GE(elapsed, kPasses * 0.001);
  // ...with the window looked at and slept on a few dozen times rather
  // than at every poll and every pass.
  EXPECT_LT(waits, kPasses / 4);
  EXPECT_LT(pumps, kPasses / 2);
}

// The map editor's pass: read the pointer and a key, sleep 5 ms. A wait that
// sleeps on past its end sleeps once, to the end of the stretch, so the loop
// wakes (and looks at the window) once each time, not also at the wait's end.
TEST_F(RealClockPump, AWaitThatSleepsOnSleepsInOneGo) {
  constexpr int kPasses = 150;
  int mostSleeps = 0;
  const double start = Seconds();
  for (int i = 0; i < kPasses; ++i) {
    Poll();
    Poll();
    const int before = waits;
    Wait(0.005, WaitEnd::Time);
    mostSleeps = std::max(mostSleeps, waits - before);
  }
  EXPECT_GE(Seconds() - start, kPasses * 0.005);
  EXPECT_EQ(mostSleeps, 1);
}

TEST_F(RealClockPump, AnEventEndsTheLongSleepAndTheLoopThenSleepsOnlyWhatItAsks) {
  for (int i = 0; i < 200; ++i) Wait(0.001, WaitEnd::Time);  // idle: sleeping on
  eventDue = true;
  // The waits slept ahead end at once; the next one sleeps on the window,
  // where the event ends it. How many end at once is the machine's doing:
  // a sleep a busy machine overslept counts as slept ahead.
  for (const double until = Seconds() + 10; eventDue && Seconds() < until;) Wait(0.001, WaitEnd::Time);
  EXPECT_FALSE(eventDue);
  // Right after the event the loop is not idle: for kIdleAfter its 1 ms
  // sleeps are slept as they are, without sleeping on. (On a busy machine
  // these five may last longer than that, and the loop be idle again.)
  const std::size_t after = waitedAt.size();
  const double start = Seconds();
  for (int i = 0; i < 5; ++i) Wait(0.001, WaitEnd::Time);
  EXPECT_GE(Seconds() - start, 0.005);
  if (waitedAt.size() > after) {
    EXPECT_GE(waitedAt[after] - eventAt, kIdleAfter);
  }
}

TEST_F(RealClockPump, ALoopThatReadsTheClockSleepsExactly) {
  for (int i = 0; i < 100; ++i) {
    Timer();
    Wait(0.001, WaitEnd::Time);
  }
  EXPECT_EQ(waits, 0);  // 1 ms each, slept on its own, never stretched
}

}  // namespace
}  // namespace plat::core

// Sleeps, the frame limiter and Timer on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/input.h"
#include "platform/core/pump.h"
#include "platform/harness/session.h"
#include "platform/v1/input.h"
#include "platform/v1/timing.h"
#include "platform/v2/input.h"
#include "platform/v2/timing.h"

namespace {

using namespace plat;

// The clock start 09:30:00 makes Timer read 9*3600+30*60 = 34200 seconds. Sleep(60) then moves the
// virtual clock exactly 60 seconds, so both Timer and TimeString read one minute later.
TEST(VirtualClock, TimerStartsAtSecondsSinceMidnightAndSleepsTakeNoRealTime) {
  harness::Options o;
  o.clockStart = "2026-01-05 09:30:00";
  harness::Session session(o);
  double start = v1::Timer();
  EXPECT_NEAR(start, 9 * 3600 + 30 * 60, 0.01);
  v1::Sleep(60);
  EXPECT_NEAR(v1::Timer() - start, 60, 0.01);
  EXPECT_EQ(core::TimeString(), "09:31:00");
}

// X at 0 s is pumped into the buffer before the sleep starts, so only Y at 2 s ends the
// four-second sleep, two seconds in. The sleep takes neither key out of the buffer.
TEST(Sleep, Face1EndsOnANewKeyButNotOnABufferedOne) {
  harness::Session session;
  session.Input().At(0).Key("X").At(2).Key("Y");
  double start = 0;
  session.Run([&] {
    core::Pump();  // X is typed before the sleep starts
    start = core::RunSeconds();
    v1::Sleep(4);
  });
  EXPECT_NEAR(session.Seconds() - start, 2, 0.01);
  // Both keys are still waiting.
  EXPECT_EQ(v1::InKey(), "x");
  EXPECT_EQ(v1::InKey(), "y");
}

// LeftShift at 1 s does not end the wait; Enter at 3 s does.
TEST(Sleep, Face1WithoutDurationWaitsForAKeyAndModifiersDoNotCount) {
  harness::Session session;
  session.Input().At(1).Key("LeftShift").At(3).Key("Enter");
  session.Run([] { v1::Sleep(); });
  EXPECT_NEAR(session.Seconds(), 3, 0.01);
}

// Face 2's Sleep counts milliseconds. 50 ends at 0.05 s although A came at 0.01 s, while 5000,
// started at 0.05 s, ends at B's 0.5 s.
TEST(Sleep, Face2ShortWaitsIgnoreKeysLongOnesEndOnThem) {
  harness::Options o;
  o.face = core::Face::kV2;
  harness::Session session(o);
  session.Input().At(0.01).Key("A").At(0.5).Key("B");
  session.Run([] {
    v2::Sleep(50);  // A arrives, the wait goes on
  });
  EXPECT_NEAR(session.Seconds(), 0.05, 0.001);
  session.Run([] { v2::Sleep(5000); });  // B ends it
  EXPECT_NEAR(session.Seconds(), 0.5, 0.001);
  EXPECT_EQ(v2::InKey(), "a");
  EXPECT_EQ(v2::InKey(), "b");
}

// Sleep(0) ends on the first Space at 1 s. SleepUninterrupted(5000) then runs its full five
// seconds to 6 s, past the second Space at 2 s.
TEST(Sleep, Face2ZeroWaitsForAKeyAndUninterruptedIgnoresThem) {
  harness::Options o;
  o.face = core::Face::kV2;
  harness::Session session(o);
  session.Input().At(1).Key("Space").At(2).Key("Space");
  session.Run([] { v2::Sleep(0); });
  EXPECT_NEAR(session.Seconds(), 1, 0.01);
  session.Run([] { v2::SleepUninterrupted(5000); });
  EXPECT_NEAR(session.Seconds(), 6, 0.01);
}

// The close request at 0.7 s ends the sleep and is then read back from InKey like a typed key.
TEST(Sleep, Face2CloseButtonEndsAWaitAsAKey) {
  harness::Options o;
  o.face = core::Face::kV2;
  harness::Session session(o);
  session.Input().At(0.7).Close();
  session.Run([] { v2::Sleep(); });
  EXPECT_NEAR(session.Seconds(), 0.7, 0.01);
  EXPECT_EQ(v2::InKey(), "\xffk");
}

// At 100 frames a second the period is 0.01 s, so 100 calls take 1.0 s. A call made after the
// stall, or past its due time, returns at once, and the next call still waits one full period.
TEST(LimitRate, PacesFramesAndNeverCatchesUp) {
  harness::Session session;
  double t0 = 0, t100 = 0, afterStall = 0, next = 0, afterLate = 0, nextAfterLate = 0;
  session.Run([&] {
    v1::LimitRate(100);
    t0 = core::RunSeconds();
    for (int i = 0; i < 100; ++i) v1::LimitRate(100);
    t100 = core::RunSeconds();
    core::AdvanceClock(0.5);  // a long stall
    v1::LimitRate(100);
    afterStall = core::RunSeconds();
    v1::LimitRate(100);
    next = core::RunSeconds();
    core::AdvanceClock(0.015);  // a frame half a period late
    v1::LimitRate(100);
    afterLate = core::RunSeconds();
    v1::LimitRate(100);
    nextAfterLate = core::RunSeconds();
  });
  EXPECT_NEAR(t100 - t0, 1.0, 0.01);
  EXPECT_NEAR(afterStall - t100, 0.5, 0.01);  // returned at once
  EXPECT_NEAR(next - afterStall, 0.01, 0.001);  // no burst of frames to catch up
  EXPECT_NEAR(afterLate - next, 0.015, 0.001);  // late: at once
  EXPECT_NEAR(nextAfterLate - afterLate, 0.01, 0.001);  // and not a shorter pass after it
}

// With a 30 s limit, a loop of key waits that no input ends makes Run give kTimeLimitStatus once
// the virtual clock reaches 30 s.
TEST(VirtualClock, AMinuteOfPlayRunsAtOnceAndTheTimeLimitEndsAStuckRun) {
  harness::Options o;
  o.timeLimit = 30;
  harness::Session session(o);
  int status = session.Run([] {
    for (;;) v1::Sleep();  // nobody presses a key
  });
  EXPECT_EQ(status, harness::kTimeLimitStatus);
  EXPECT_NEAR(session.Seconds(), 30, 0.1);
}

}  // namespace

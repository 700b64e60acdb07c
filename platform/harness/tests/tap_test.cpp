// Taps shorter than a frame: a press released before the program polled it
// still reads as held, for one pass.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/harness/session.h"
#include "platform/v1/input.h"
#include "platform/v1/timing.h"
#include "platform/v2/input.h"
#include "platform/v2/timing.h"

namespace {

using namespace plat;

constexpr int kEscapeScan = 1;

int LeftButton() {
  int x, y, wheel, buttons;
  v2::GetMouse(x, y, wheel, buttons);
  return buttons & 1;
}

// The frames (10 ms each, frame n read at 0.5 + n / 100 s) in which `held` read true, in a loop
// that reads it once a frame and then waits out the frame.
std::vector<int> FramesHeld(const std::string& script, const std::function<bool()>& held) {
  harness::Session session;
  EXPECT_EQ(session.AddScript(script), "");
  std::vector<int> frames;
  session.Run([&] {
    v2::SleepUninterrupted(500);
    for (int frame = 0; frame < 100; ++frame) {
      if (held()) frames.push_back(frame);
      v2::SleepUninterrupted(10);
    }
  });
  return frames;
}

TEST(Taps, APressAndReleaseWithinOneFrameReadsAsHeldInTheNextPassOnly) {
  struct Case {
    const char* what;
    std::string script;
    std::function<bool()> held;
    std::vector<int> frames;
  };
  const auto escape = [] { return v2::KeyDown(kEscapeScan) != 0; };
  const Case cases[] = {
      {"key tap", "at 1.005 key Escape 0\n", escape, {51}},
      {"face 1 key tap", "at 1.005 key Escape 0\n", [] { return v1::KeyDown(27) != 0; }, {51}},
      {"click tap", "at 0 move 5 5\nat 1.005 click 5 5 left 0\n", [] { return LeftButton() != 0; }, {51}},
      {"pad button tap", "at 0 pad 1 connect\nat 1.005 pad 1 button 1 down\nat 1.005 pad 1 button 1 up\n",
       [] { return v1::JoystickButton(1) != 0; }, {51}},
      // A press the program saw is released as it comes.
      {"key held 25 ms", "at 1.005 key Escape 0.025\n", escape, {51, 52}},
      // Releases made by a focus loss are no taps.
      {"focus lost", "at 1.005 press Escape\nat 1.005 focus-lost\n", escape, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FramesHeld(c.script, c.held), c.frames) << c.what;
}

TEST(Taps, ATapReadsAsHeldToEveryLookInItsPassButNoLongerThanATenthOfASecondUnread) {
  harness::Session session;
  ASSERT_EQ(session.AddScript("at 1 key Z 0\nat 2 key Z 0\n"), "");
  std::vector<int> reads;
  session.Run([&] {
    v2::SleepUninterrupted(1010);
    // The loop ends on the key and then asks again which key it was.
    reads.push_back(v2::KeyDown(44));
    reads.push_back(v2::KeyDown(44));
    v2::SleepUninterrupted(10);
    reads.push_back(v2::KeyDown(44));
    // Unread for 0.2 s, the second tap is gone.
    v2::SleepUninterrupted(1190);
    reads.push_back(v2::KeyDown(44));
  });
  EXPECT_EQ(reads, (std::vector<int>{-1, -1, 0, 0}));
  // The typed-key view has both taps.
  EXPECT_EQ(v2::InKey(), "z");
  EXPECT_EQ(v2::InKey(), "z");
}

}  // namespace

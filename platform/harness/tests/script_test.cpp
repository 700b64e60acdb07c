// The input script: parsing, timing and what each line does.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/clock.h"
#include "platform/core/input.h"
#include "platform/harness/session.h"
#include "platform/v1/input.h"
#include "platform/v1/timing.h"
#include "platform/v1/window.h"

namespace {

using namespace plat;

TEST(Script, ReportsTheLineOfAnError) {
  launch::Script s;
  EXPECT_EQ(s.Parse("# a comment\nat 1 key Escape\nat 2 key NoSuchKey\n"), "line 3: unknown key 'NoSuchKey'");
  EXPECT_EQ(s.Parse("soon key A"), "line 1: a line starts with 'at', 'frame' or '+seconds'");
  EXPECT_EQ(s.Parse("at 1 click 5"), "line 1: expected x y");
  EXPECT_EQ(s.Parse("at 1 pad 3 connect"), "line 1: expected pad 1|2 and what");
}

TEST(Script, RefusesEveryMalformedLineRatherThanGuess) {
  const char* const refused[] = {
      "at 1 key a -2",             // a release before its press
      "at 1 key a x",              // no hold time
      "at 1 key a 0.1 0.2",
      "at 1 click 5 6 left zz",
      "at 1 click 5 6 left -1",
      "at 1 click 5 6 left 0.1 9",
      "at 1 click 5 x",
      "at 1 move 5 6 right",       // a move has no button
      "at 1 press A B",
      "at 1 down left right",
      "at 1 drag 1 2 3",
      "at 1 drag 1 2 3 4 5",
      "at 1 wheel 1.5",
      "at 1 close now",
      "at 1 screenshot a.png b.png",
      "at 1 pad 1 connect 2",
      "at 1 pad 1 axis 0 40000",
      "at 1 pad 1 button 3 down",
      "at 1.5x key A",             // the time is the whole word
      "at -1 key A",
      "at nan key A",
      "at inf key A",
      "frame 2.5 key A",
      "frame -1 key A",
      "+-0.5 key A",
      "+x key A",
      "at 1",
  };
  for (const char* line : refused) {
    launch::Script s;
    const std::string error = s.Parse(std::string("at 0 key A\n") + line + "\n");
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << line << " -> " << error;
  }
  // Taken as written: a hold of 0 (a tap), a click's button and hold, an
  // empty line, a trailing comment, typed text with '#' in it.
  launch::Script s;
  EXPECT_EQ(s.Parse("at 1 key a 0\nat 1 click 5 6 right 0.5\n\n  \nat 2 close # the end\n+0.5 type a #b\n"), "");
}

TEST(Script, EventsArriveAtTheirTimesAndFrames) {
  harness::Session session;
  ASSERT_EQ(session.AddScript("at 1 press Up\n"
                              "+0.2 repeat Up\n"
                              "+0.3 release Up\n"
                              "at 2 type Hi #1\\n\n"
                              "frame 3 key Ctrl+Q\n"
                              "at 3 click 5 6 right\n"
                              "at 4 pad 2 connect\n"
                              "+0 pad 2 axis 1 32767\n"),
            "");
  bool upAt1 = false, upAt1_6 = true;
  std::string typed;
  std::vector<int> hitsAfterFrames;
  session.Run([&] {
    v1::Sleep(1.1);
    upAt1 = v1::KeyDown(18432) != 0;
    core::AdvanceClock(0.5);
    upAt1_6 = v1::KeyDown(18432) != 0;
    v1::Sleep(1);  // "type" ends this sleep at 2
    for (std::string k = v1::InKey(); !k.empty(); k = v1::InKey()) typed += k;
    while (v1::KeyHit()) {}
    for (int i = 0; i < 3; ++i) v1::Display();
    for (int c = v1::KeyHit(); c; c = v1::KeyHit()) hitsAfterFrames.push_back(c);
    v1::Sleep(3);
  });
  EXPECT_TRUE(upAt1);
  EXPECT_FALSE(upAt1_6);
  EXPECT_EQ(typed, std::string("\0H\0H", 4) + "Hi #1\r");  // Up and its repeat, then the text
  EXPECT_EQ(hitsAfterFrames, (std::vector<int>{100306, 113}));  // released a frame later
  EXPECT_EQ(core::CurrentMouseEvent().buttons, 0);
  int clicks = 0;
  while (v1::MouseInput())
    if (v1::MouseButton(2)) ++clicks;
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(v1::JoystickAxis(3), 254);
}

TEST(Script, DragIsPressMovesRelease) {
  harness::Session session;
  session.Input().At(0).Drag(0, 0, 40, 80);
  session.Run([] { v1::Sleep(1); });
  int presses = 0, lastX = -1, lastY = -1, downMoves = 0;
  while (v1::MouseInput()) {
    if (v1::MouseButton(1)) {
      ++downMoves;
      presses += downMoves == 1;
    }
    lastX = v1::MouseX();
    lastY = v1::MouseY();
  }
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(downMoves, 5);  // the press and four moves
  EXPECT_EQ(lastX, 40);
  EXPECT_EQ(lastY, 80);
  EXPECT_EQ(v1::MouseButton(1), 0);
}

}  // namespace

// Face 1's mouse queue, face 2's polled mouse, and the gamepads.
#include <gtest/gtest.h>

#include "platform/core/input.h"
#include "platform/core/window.h"
#include "platform/harness/session.h"
#include "platform/v1/input.h"
#include "platform/v2/input.h"

namespace {

using namespace plat;

// Each test gets a new Session, and SetUp gives a 320 by 200 mouse area, which the clamping test
// below relies on.
class Mouse : public ::testing::Test {
 protected:
  void SetUp() override { core::SetMouseArea(320, 200); }
  harness::Session session_;
};

TEST_F(Mouse, QueueStepsThroughEventsWithButtonsAfterEach) {
  core::MouseMoved(10, 20);
  core::MouseButtonChanged(core::kMouseLeft, true);
  core::MouseMoved(15, 25);
  core::MouseButtonChanged(core::kMouseLeft, false);
  struct Step {
    int x, y, left;
  };
  // Four events give four queue entries. Each MouseInput takes one, with the button state as it
  // stood after that event, so the press reads -1 still at 10, 20.
  const Step expected[] = {{10, 20, 0}, {10, 20, -1}, {15, 25, -1}, {15, 25, 0}};
  for (const Step& s : expected) {
    ASSERT_EQ(v1::MouseInput(), -1);
    EXPECT_EQ(v1::MouseX(), s.x);
    EXPECT_EQ(v1::MouseY(), s.y);
    EXPECT_EQ(v1::MouseButton(1), s.left);
  }
  // Empty queue: the current entry keeps its values.
  EXPECT_EQ(v1::MouseInput(), 0);
  EXPECT_EQ(v1::MouseX(), 15);
  EXPECT_EQ(v1::MouseY(), 25);
}

TEST_F(Mouse, PositionsAreClampedToTheScreen) {
  core::MouseMoved(-40, 500);
  ASSERT_EQ(v1::MouseInput(), -1);
  EXPECT_EQ(v1::MouseX(), 0);
  EXPECT_EQ(v1::MouseY(), 199);
}

TEST_F(Mouse, FullQueueDropsMotionsButKeepsEveryRelease) {
  core::MouseButtonChanged(core::kMouseLeft, true);
  // Four hundred moves overflow the queue; the alternating y keeps two moves in a row from being
  // the same.
  for (int i = 0; i < 400; ++i) core::MouseMoved(i % 300, 1 + i % 2);
  core::MouseButtonChanged(core::kMouseLeft, false);
  EXPECT_LE(core::QueuedMouseEvents(), core::kMouseQueueCapacity);
  int presses = 0, releases = 0, before = 0;
  // Counting left-button edges over whatever entries survived: one press and one release show that
  // only motions were dropped.
  while (v1::MouseInput()) {
    int now = v1::MouseButton(1);
    presses += (now && !before);
    releases += (!now && before);
    before = now;
  }
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(releases, 1);
}

TEST_F(Mouse, Face2ReadsMinusOneOutsideTheWindow) {
  int x, y, wheel, buttons;
  core::MousePresence(true);
  core::MouseMoved(30, 40);
  core::MouseButtonChanged(core::kMouseRight, true);
  core::MouseButtonChanged(core::kMouseLeft, true);
  // With both buttons down the button value reads 3.
  EXPECT_EQ(v2::GetMouse(x, y, wheel, buttons), 0);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);
  EXPECT_EQ(buttons, 3);
  // Once the pointer leaves the window every output reads -1, the wheel too.
  core::MousePresence(false);
  v2::GetMouse(x, y, wheel, buttons);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
  EXPECT_EQ(wheel, -1);
  EXPECT_EQ(buttons, -1);
}

TEST_F(Mouse, SetMouseMovesAndHides) {
  int x, y, wheel, buttons;
  core::MousePresence(true);
  // SetMouse changes the position GetMouse reports and leaves a pointer warp for TakePointerWarp
  // to pick up.
  v2::SetMouse(160, 100, 0);
  v2::GetMouse(x, y, wheel, buttons);
  EXPECT_EQ(x, 160);
  EXPECT_EQ(y, 100);
  EXPECT_FALSE(core::Window().pointerVisible);
  ASSERT_TRUE(core::TakePointerWarp().has_value());
  // Moved into the window from outside: reported at once, not as -1.
  core::MousePresence(false);
  v2::SetMouse(20, 30);
  EXPECT_EQ(v2::GetMouse(x, y, wheel, buttons), 0);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 30);
}

// Pad 1 is the second pad: its axes are 2 and 3, and its button 1 reads as JoystickButton(3). So
// axis 0 and button 1 still see the absent first pad.
TEST(Gamepads, AxesRestAt127AndMapTheFullRange) {
  harness::Session session;
  EXPECT_EQ(v1::JoystickAxis(0), 127);  // no pad: at rest
  EXPECT_EQ(v1::JoystickButton(1), 0);
  core::PadConnected(1, true);
  // The extremes map to 1 and 254 around the rest value 127.
  core::PadAxisMoved(1, 0, -32768);
  core::PadAxisMoved(1, 1, 32767);
  core::PadButtonChanged(1, 1, true);
  EXPECT_EQ(v1::JoystickAxis(0), 127);  // first pad still absent
  EXPECT_EQ(v1::JoystickAxis(2), 1);
  EXPECT_EQ(v1::JoystickAxis(3), 254);
  EXPECT_EQ(v1::JoystickButton(3), -1);
  EXPECT_EQ(v1::JoystickButton(1), 0);
  // Disconnecting puts the pad's axes back at 127 and its buttons at 0.
  core::PadConnected(1, false);
  EXPECT_EQ(v1::JoystickAxis(2), 127);
  EXPECT_EQ(v1::JoystickButton(3), 0);
}

}  // namespace

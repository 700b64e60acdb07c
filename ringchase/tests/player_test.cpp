// The mouse as a joystick: the stepped speed, inertia, precision steering
// and the cooldown that the two buttons share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ringchase/player.h"
#include "ringchase/tests/arena.h"

namespace ringchase {
namespace {

using PlayerSteering = testing::Arena;

MouseSample At(const ScreenGeometry& g, int dx, int dy, int buttons = 0) {
  return {g.centerX + dx, g.centerY + dy, buttons, 0};
}

TEST_F(PlayerSteering, SpeedGrowsInStepsWithThePointersOffset) {
  struct Case {
    int offset;
    float speed;
  } cases[] = {
      {0, 0},     {25, 1},     {40, 1.6f},  {50, 3},    {60, 3.4f},  // u in [0, 2): u; [2, 3): u + 1
      {75, 6},    {99, 6.96f}, {100, 10},   {150, 10},             // [3, 4): u + 3; R or more: 10
      {-60, -3.4f}, {-100, -10},
  };
  for (const Case& c : cases) {
    Player p;
    p.x = 5;
    p.y = 7;
    StepPlayer(p, geometry, At(geometry, c.offset, 0));
    EXPECT_NEAR(p.x - 5, c.speed, 1e-5) << "offset " << c.offset;
    EXPECT_EQ(p.y, 7) << "offset " << c.offset;
    StepPlayer(p, geometry, At(geometry, 0, c.offset));
    EXPECT_NEAR(p.y - 7, c.speed, 1e-5) << "offset " << c.offset;
  }
}

TEST_F(PlayerSteering, InertiaTakesTheContinuousPartFromTheLastSample) {
  struct Case {
    int before, now;
    std::int8_t inertia;
    float step;
  } cases[] = {
      {0, 50, 0, 3},     // no inertia: u = 2 gives 3
      {0, 50, -1, 1},    // 4 * 0 / R + the step part of u = 2 (3 - 2)
      {50, 25, -1, 2},   // 4 * 50 / R + the step part of u = 1 (0)
      {50, 0, -1, 0},    // on the centre: no direction, whatever came before
      {100, 100, -1, 10},
  };
  for (const Case& c : cases) {
    Player p;
    p.inertia = c.inertia;
    p.mouse[1] = At(geometry, c.before, 0);
    StepPlayer(p, geometry, At(geometry, c.now, 0));
    EXPECT_NEAR(p.x, c.step, 1e-5) << c.before << " -> " << c.now << " inertia " << int(c.inertia);
  }
}

TEST_F(PlayerSteering, RightButtonMovesByTheOffsetOverR) {
  Player p;
  StepPlayer(p, geometry, At(geometry, 50, 0, 2));
  EXPECT_NEAR(p.x, 0.5, 1e-6);
  EXPECT_EQ(p.y, 0);
  StepPlayer(p, geometry, At(geometry, -30, 40, 2));
  EXPECT_NEAR(p.x, 0.2, 1e-6);
  EXPECT_NEAR(p.y, 0.4, 1e-6);
  // No limit: far outside R it is still the offset over R.
  StepPlayer(p, geometry, At(geometry, 0, -300, 2));
  EXPECT_NEAR(p.y, -2.6, 1e-5);
  EXPECT_EQ(p.prev2Y, 0);
  EXPECT_NEAR(p.prevY, 0.4, 1e-6);
}

// One letter a frame: R a repel, '.' none; J a joystick step (3 pixels at
// this offset), M a precision step (0.5 pixel), '.' no move.
TEST_F(PlayerSteering, TheButtonsShareOneCooldown) {
  struct Case {
    std::vector<int> buttons;
    std::string repels, moves;
  } cases[] = {
      {{1, 1, 1, 1}, "R...", "JJJJ"},    // a held left button repels once
      {{1, 0, 1}, "R.R", "JJJ"},         // up for one frame, then again
      {{1, 2, 2, 0, 2}, "R....", "J..JM"},  // right after a repel: no move until the button was up
      {{2, 2, 2}, "...", "MMM"},
      {{2, 1, 1}, ".R.", "MJJ"},
      {{3, 4, 0}, "...", "JJJ"},         // both buttons, middle, none: joystick, no repel
  };
  for (const Case& c : cases) {
    Player p;
    std::string repels, moves;
    for (int b : c.buttons) {
      const float before = p.x;
      StepPlayer(p, geometry, At(geometry, 50, 0, b));
      const float step = p.x - before;
      repels += p.repel == -1 ? 'R' : '.';
      moves += step == 3 ? 'J' : step == 0.5f ? 'M' : step == 0 ? '.' : '?';
      p.repel = 0;
    }
    EXPECT_EQ(repels, c.repels) << "buttons " << ::testing::PrintToString(c.buttons);
    EXPECT_EQ(moves, c.moves) << "buttons " << ::testing::PrintToString(c.buttons);
  }
}

TEST_F(PlayerSteering, NoPointerReadsLikeAnyOtherSample) {
  // -1 everywhere: far up-left of the centre, no button of ours.
  Player p;
  StepPlayer(p, geometry, {-1, -1, -1, 0});
  EXPECT_EQ(p.x, -10);
  EXPECT_EQ(p.y, -10);
  EXPECT_EQ(p.repel, 0);
}

}  // namespace
}  // namespace ringchase

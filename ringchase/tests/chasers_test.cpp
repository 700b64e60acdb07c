// The flock: hand-worked steps, the limits of a step, the repel push, the
// capture and arena tests, placement and personalities.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/random.h"
#include "ringchase/chasers.h"
#include "ringchase/tests/arena.h"

namespace ringchase {
namespace {

using Flock = testing::Arena;

Chaser Make(float x, float y, float prevX, float prevY) {
  Chaser c;
  c.x = x;
  c.y = y;
  c.prevX = prevX;
  c.prevY = prevY;
  return c;
}

// R = 100, K = 127, step factor 0.99. The player stands at (0, 0) after a
// step of (1, 0). Chaser 1 at (30, 40) last stepped (0, -1); chaser 2 at
// (-60, 80) last stepped (1, 0); chaser 3 at (-20, -50) did not move.
class HandWorked : public Flock {
 protected:
  void SetUp() override {
    Flock::SetUp();
    player.prevX = -1;
    Chaser& c1 = chasers[1] = Make(30, 40, 30, 41);
    c1.pulseStep = 1, c1.pulseLow = -5, c1.pulseHigh = 5;
    c1.align = 0.5f, c1.follow = 0.5f, c1.attract = 0.5f, c1.speed = 0.8f;
    Chaser& c2 = chasers[2] = Make(-60, 80, -61, 80);
    c2.pulseStep = -1, c2.pulseLow = -1, c2.pulseHigh = 1;
    c2.align = 0.25f, c2.follow = 0.75f, c2.attract = 0.25f, c2.speed = 0.5f;
    Chaser& c3 = chasers[3] = Make(-20, -50, -20, -50);
    c3.pulse = 3, c3.pulseStep = 1, c3.pulseLow = -4, c3.pulseHigh = 4;
    c3.align = 0, c3.follow = 0.5f, c3.attract = 0.9375f, c3.speed = 0.25f;
  }
};

TEST_F(HandWorked, TwoChasers) {
  round.chaserCount = 2;
  MoveChasers(player, chasers, round);
  // Chaser 1: wanted velocity 0.5 (1, 0) + 0.5 (1, 0) [chaser 2's last step]
  // + 0.5 (R - 50) / R (-0.6, -0.8) = (0.85, -0.2); pulse 0 -> 1.
  // Step: 1/127 (-0.6, -0.8) + 0.8 (0.85, -0.2) / 0.873212 = (0.774009, -0.189531).
  EXPECT_NEAR(chasers[1].x, 30 + 0.99 * 0.774009, 1e-4);
  EXPECT_NEAR(chasers[1].y, 40 - 0.99 * 0.189531, 1e-4);
  EXPECT_EQ(chasers[1].prevX, 30);
  EXPECT_EQ(chasers[1].prevY, 40);
  EXPECT_EQ(chasers[1].pulse, 1);
  EXPECT_EQ(chasers[1].pulseStep, 1);
  // Chaser 2 follows chaser 1's step of this frame (0.766269, -0.187635);
  // its distance 100 counts as R - 1, so the pull weighs 0.01. Its pulse
  // reaches its bound -1, keeps that value and turns.
  // Wanted (0.826202, -0.142727); step (0.487978, -0.078815).
  EXPECT_NEAR(chasers[2].x, -60 + 0.99 * 0.487978, 1e-4);
  EXPECT_NEAR(chasers[2].y, 80 - 0.99 * 0.078815, 1e-4);
  EXPECT_EQ(chasers[2].pulse, -1);
  EXPECT_EQ(chasers[2].pulseStep, 1);
  // Inactive chasers stay where they are.
  EXPECT_EQ(chasers[3].x, -20);
}

TEST_F(HandWorked, ThreeChasersFollowTheMeanOfTheOthersInIndexOrder) {
  round.chaserCount = 3;
  MoveChasers(player, chasers, round);
  // Chaser 1 follows (1 + 0) / 2; chaser 2 the new step of 1 and the old
  // one of 3; chaser 3 the new steps of both.
  EXPECT_NEAR(chasers[1].x, 30.746680, 1e-4);
  EXPECT_NEAR(chasers[1].y, 39.743311, 1e-4);
  EXPECT_NEAR(chasers[2].x, -59.517925, 1e-4);
  EXPECT_NEAR(chasers[2].y, 79.916251, 1e-4);
  // Wanted (0.467868, 0.316588) from the sum (1.228755, -0.340437) / 2 x 0.5
  // and the pull 0.461484 x 0.9375 towards the player; pulse 3 -> 4 turns.
  EXPECT_NEAR(chasers[3].x, -19.783438, 1e-4);
  EXPECT_NEAR(chasers[3].y, -49.832346, 1e-4);
  EXPECT_EQ(chasers[3].pulse, 4);
  EXPECT_EQ(chasers[3].pulseStep, -1);
}

TEST_F(Flock, AStepNeverCarriesAChaserPastThePlayer) {
  player.x = 10;
  player.y = 10;
  chasers[1] = Make(10.5f, 10, 10.5f, 10);
  chasers[1].attract = 0.5f;
  chasers[1].speed = 0.9f;
  round.chaserCount = 2;  // chaser 2 is the zero record and does not move
  MoveChasers(player, chasers, round);
  // The whole offset is taken instead: 0.99 of the way onto the player.
  EXPECT_NEAR(chasers[1].x, 10.5 - 0.99 * 0.5, 1e-6);
  EXPECT_EQ(chasers[1].y, 10);
  EXPECT_EQ(chasers[2].x, 0);
  EXPECT_EQ(chasers[2].y, 0);
}

TEST_F(Flock, ALoneChaserHasNoFlockToFollow) {
  player.x = 50;
  chasers[1] = Make(20, 0, 20, 0);
  chasers[1].follow = 0.9f;
  chasers[1].attract = 0.5f;
  chasers[1].speed = 0.5f;
  chasers[2] = Make(0, 0, -30, 40);  // inactive, must not count
  round.chaserCount = 1;
  MoveChasers(player, chasers, round);
  ASSERT_TRUE(std::isfinite(chasers[1].x));
  EXPECT_NEAR(chasers[1].x, 20 + 0.99 * 0.5, 1e-5);
  EXPECT_EQ(chasers[1].y, 0);
}

TEST_F(Flock, RepelPushesByTheChangeOfVelocityPerAxis) {
  // The player stood still along x in both steps, and along y went 2, then 1.
  player.prev2X = player.prevX = player.x = 0;
  player.prev2Y = 0;
  player.prevY = 2;
  player.y = 3;
  round.chaserCount = 2;
  chasers[1] = Make(6, 11, 0, 0);  // 10 from the player: d = 15
  chasers[2] = Make(0, 83, 0, 0);  // 80 away: d = 120, past R
  RepelChasers(player, chasers, round);
  // (ay - by) / (|ay| + |by|) = (-2 + 1) / 3 = -1/3, times R - d.
  EXPECT_EQ(chasers[1].x, 6);
  EXPECT_NEAR(chasers[1].y, 11 + 85.0 / 3, 1e-4);
  EXPECT_EQ(chasers[2].x, 0);
  EXPECT_NEAR(chasers[2].y, 83 - 20.0 / 3, 1e-4);
  EXPECT_TRUE(std::isfinite(chasers[1].x));
}

TEST_F(Flock, CaptureDistanceFollowsTheCatchRule) {
  player.x = 50;
  player.y = 50;
  struct Case {
    float dx, dy, factor;
    std::int8_t touched;
  } cases[] = {
      {1.95f, 0, 1.0f, -1}, {1.95f, 0, 0.9f, 0}, {1.89f, 0, 0.9f, -1},
      {2, 0, 1.0f, 0},      {0, -2, 1.0f, 0},    {1.3f, 1.3f, 0.9f, -1},
      {1.3f, -1.3f, 0.8f, 0}, {0, 0, 0.8f, -1},
  };
  round.chaserCount = 2;
  chasers[2] = Make(50, 50, 50, 50);  // on the player, but the last one never captures
  for (const Case& c : cases) {
    setup.catchFactor = c.factor;
    chasers[1] = Make(50 + c.dx, 50 + c.dy, 0, 0);
    EXPECT_EQ(IsTouched(player.x, player.y, chasers, round, setup), c.touched)
        << c.dx << ", " << c.dy << " under " << c.factor;
  }
  chasers[1] = Make(0, 0, 0, 0);
  EXPECT_EQ(IsTouched(50, 50, chasers, round, setup), 0);
  round.chaserCount = 3;
  EXPECT_EQ(IsTouched(50, 50, chasers, round, setup), -1);
  round.chaserCount = 1;
  chasers[1] = Make(50, 50, 0, 0);
  EXPECT_EQ(IsTouched(50, 50, chasers, round, setup), 0);
}

TEST_F(Flock, ThePlayerIsOutsideOnlyPastR) {
  struct Case {
    float x, y;
    std::int8_t outside;
  } cases[] = {
      {260, 180, 0}, {300, 100, 0}, {300.01f, 100, -1}, {200, -1.5f, -1}, {200, 100, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(IsOutsideArena(c.x, c.y, 200, 100), c.outside) << c.x << ", " << c.y;
}

TEST_F(Flock, PersonalityColourChannelsLieFrom155To255) {
  struct Case {
    float align, follow, attract, speed;
    ColorValue colour;
  } cases[] = {
      {0.5f, 0.5f, 0.5f, 0.5f, 0xFFE6B4E6},  // 100 - 25, 25, 100 - 25
      {0.9f, 0.1f, 0.3f, 0, 0xFFFF9BFF},     // a still chaser: pale magenta
      {0.999f, 0.999f, 0.999f, 0.999f, 0xFF9BFE9B},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PersonalityColor(c.align, c.follow, c.attract, c.speed), c.colour) << std::hex << c.colour;
}

TEST_F(Flock, PlacementRollsPersonalitiesInItsOrder) {
  round.chaserCount = 0;
  plat::core::SeedRandom(99);
  PlaceChasers(geometry, chasers, setup, round);
  plat::core::SeedRandom(99);
  for (int i = 1; i <= 2; ++i) {
    const double a = plat::core::Rnd() * 6.283185307;
    const double r = std::floor(plat::core::Rnd() * 100 * 0.7 + 0.3 * 100);
    const int low = Cint(plat::core::Rnd() * -127);
    const float align = static_cast<float>(plat::core::Rnd());
    const float follow = static_cast<float>(plat::core::Rnd());
    const float attract = static_cast<float>(plat::core::Rnd());
    const float speed = static_cast<float>(plat::core::Rnd());
    const int step = plat::core::Rnd() > 0.5 ? -1 : 1;
    const Chaser& c = chasers[i];
    EXPECT_FLOAT_EQ(c.x, static_cast<float>(200 - std::sin(a) * r)) << i;
    EXPECT_FLOAT_EQ(c.y, static_cast<float>(100 - std::cos(a) * r)) << i;
    EXPECT_EQ(c.pulseLow, low);
    EXPECT_EQ(c.pulseHigh, -low);
    EXPECT_EQ(c.align, align);
    EXPECT_EQ(c.follow, follow);
    EXPECT_EQ(c.attract, attract);
    EXPECT_EQ(c.speed, speed);
    EXPECT_EQ(c.pulseStep, step);
    EXPECT_EQ(c.pulse, step);
    EXPECT_EQ(c.color, PersonalityColor(align, follow, attract, speed));
  }
  // Every one of the 300 starts between 0.3 R and R from the centre.
  for (int i = 1; i <= kMaxChasers; ++i) {
    const double d = std::hypot(chasers[i].x - 200, chasers[i].y - 100);
    EXPECT_GE(d, 30 - 1e-3);
    EXPECT_LT(d, 100);
  }
}

TEST_F(Flock, PersonalitiesSurviveAContinuationAndMostOfAFreshStart) {
  struct Case {
    std::int8_t lastOutcome;
    int keptUpTo;  // chasers 1..keptUpTo keep theirs; chaserCount is 5
    bool fifthKept;
  } cases[] = {{1, 5, true}, {-1, 5, true}, {0, 0, true}};
  for (const Case& c : cases) {
    for (int i = 1; i <= kMaxChasers; ++i) {
      chasers[i].align = 2;  // no roll gives this
      chasers[i].pulseStep = -1;
      chasers[i].pulse = 17;
    }
    round.chaserCount = 5;
    round.lastOutcome = c.lastOutcome;
    PlaceChasers(geometry, chasers, setup, round);
    for (int i = 1; i <= 6; ++i) {
      const bool kept = i <= c.keptUpTo || (i == 5 && c.fifthKept);
      EXPECT_EQ(chasers[i].align == 2, kept) << "chaser " << i << " after outcome " << int(c.lastOutcome);
      if (kept) {
        EXPECT_EQ(chasers[i].pulse, -1) << "chaser " << i;  // the pulse restarts
      }
    }
  }
}

TEST(ChaserCount, NeverPassesTheArray) {
  RoundState round;
  SetChaserCount(round, 299);
  AddChaser(round);
  AddChaser(round);
  EXPECT_EQ(round.chaserCount, kMaxChasers);
  SetChaserCount(round, 1000);
  EXPECT_EQ(round.chaserCount, kMaxChasers);
}

}  // namespace
}  // namespace ringchase

// The ring in each mode, SURVIVAL's clock and the score over a run of rounds.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/random.h"
#include "platform/v2/graphics.h"
#include "ringchase/game.h"
#include "ringchase/ring.h"
#include "ringchase/round.h"
#include "ringchase/tests/arena.h"

namespace ringchase {
namespace {

using Ring = testing::Arena;
using Scoring = testing::Arena;

// Each of the 40 seeds gives a different spawn; the player stands at (200, 100), the arena's
// centre here, so every ring must land more than 9 pixels from it yet within 90.8 pixels of the
// centre.
TEST_F(Ring, SpawnsInsideTheArenaAndNeverOnThePlayer) {
  // On the centre the player stands where rings often come.
  setup.mode = kModeMaxRun;
  player.x = 200;
  player.y = 100;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    plat::core::SeedRandom(seed);
    // A ring state of 0 means no ring, so UpdateRing places and draws a fresh one instead of
    // testing the previous seed's ring.
    round.ringState = 0;
    player.rings = 0;
    UpdateRing(player, geometry, setup, round);
    const double fromPlayer = std::hypot(round.ringX - player.x, round.ringY - player.y);
    EXPECT_GT(fromPlayer, 9) << "seed " << seed;
    EXPECT_LE(std::hypot(round.ringX - 200, round.ringY - 100), 90.8) << "seed " << seed;
    // Shown, unless it came so close that it was collected at once.
    if (player.rings == 0) {
      EXPECT_EQ(round.ringState, -1);
      // A drawn ring is checked 9 pixels above its centre, where its colour must show.
      EXPECT_EQ(plat::v2::ReadPixel(round.ringX, round.ringY - 9), kRingColor);
    }
  }
}

// Collection uses a square, not a circle: the corner offset (9.5, 9.5) is about 13.4 pixels away
// and still counts, while an offset of 10 along one axis does not.
TEST_F(Ring, IsCollectedFromTheSquareAroundItsCentre) {
  struct Case {
    float dx, dy;
    bool collected;
  } cases[] = {{9.5f, 9.5f, true}, {-9.5f, 0, true}, {10, 0, false}, {0, -10, false}};
  for (const Case& c : cases) {
    round.ringState = -1;
    round.ringX = 150;
    round.ringY = 80;
    player.rings = 0;
    player.x = 150 + c.dx;
    player.y = 80 + c.dy;
    UpdateRing(player, geometry, setup, round);
    EXPECT_EQ(player.rings, c.collected ? 1 : 0) << c.dx << ", " << c.dy;
  }
}

// The player at (2, 3) from the ring collects it in every case; ESCAPE then locks rings for the
// round (state -2), SURVIVAL and MAXRUN clear to 0 and spawn a new ring (-1) on the following
// call.
TEST_F(Ring, EachModeHasItsOwnRingsAndChasers) {
  struct Case {
    std::uint8_t mode;
    std::int8_t stateAfter;
    int chasersAfter;
    std::int8_t stateNextFrame;
  } cases[] = {
      {kModeEscape, -2, 11, -2},   // one ring a round, and one more chaser
      {kModeSurvival, 0, 10, -1},  // a new ring in the next frame; chasers come with time
      {kModeMaxRun, 0, 11, -1},    // both
  };
  for (const Case& c : cases) {
    setup.mode = c.mode;
    round.chaserCount = 10;
    round.ringState = -1;
    round.ringX = 150;
    round.ringY = 80;
    player.x = 152;
    player.y = 83;
    player.rings = 4;
    UpdateRing(player, geometry, setup, round);
    EXPECT_EQ(round.ringState, c.stateAfter) << "mode " << int(c.mode);
    EXPECT_EQ(round.chaserCount, c.chasersAfter) << "mode " << int(c.mode);
    EXPECT_EQ(player.rings, 5);
    // Nine pixels above the centre is where the ring showed; black there means collection erased
    // it.
    EXPECT_EQ(plat::v2::ReadPixel(150, 71), 0xFF000000u) << "the ring is erased";
    UpdateRing(player, geometry, setup, round);
    EXPECT_EQ(round.ringState, c.stateNextFrame) << "mode " << int(c.mode);
  }
  // A ring at the array's limit brings no chaser past it.
  setup.mode = kModeMaxRun;
  // With the count already at kMaxChasers, a collected MAXRUN ring must leave it there.
  round.chaserCount = kMaxChasers;
  round.ringState = -1;
  UpdateRing(player, geometry, setup, round);
  EXPECT_EQ(round.chaserCount, kMaxChasers);
}

// SurvivalTick counts frames in survivalTicks: 250 calls add nothing, the 251st adds a chaser and
// resets the counter to 0.
TEST_F(Ring, SurvivalAddsAChaserEvery251Frames) {
  round.chaserCount = 13;
  round.survivalTicks = 0;
  for (int frame = 1; frame <= 250; ++frame) SurvivalTick(round);
  EXPECT_EQ(round.chaserCount, 13);
  SurvivalTick(round);
  EXPECT_EQ(round.chaserCount, 14);
  EXPECT_EQ(round.survivalTicks, 0);
  // Even when the counter is due, a full chaser array gains nothing.
  round.chaserCount = kMaxChasers;
  round.survivalTicks = 250;
  SurvivalTick(round);
  EXPECT_EQ(round.chaserCount, kMaxChasers);
}

// Trace: escapes with 2 then 3 rings bank 2 then 5; a capture with 4 rings sets score to 0 but
// keeps best at 5; escapes leave the chaser count alone.
TEST_F(Scoring, EscapesBankRingsAndACaptureClearsThem) {
  setup.modes[kModeEscape].startCount = 93;
  setup.modes[kModeSurvival].startCount = 13;
  struct Step {
    std::uint8_t mode;
    bool escaped;
    int rings;
    int score, best, chasers;
    std::int8_t lastOutcome;
  } steps[] = {
      {kModeEscape, true, 2, 2, 2, 40, 1},
      {kModeEscape, true, 3, 5, 5, 40, 1},
      {kModeEscape, false, 4, 0, 5, 39, -1},  // ESCAPE: one chaser fewer
      {kModeEscape, true, 1, 1, 5, 39, 1},
      {kModeSurvival, false, 1, 0, 5, 13, -1},  // other modes: the start count
  };
  // 40 is neither mode's start count, so a capture that resets to 13 is told apart from one that
  // only removes a chaser.
  round.chaserCount = 40;
  for (const Step& s : steps) {
    setup.mode = s.mode;
    player.rings = s.rings;
    ScoreOutcome(s.escaped, player, setup, round);
    EXPECT_EQ(player.score, s.score);
    EXPECT_EQ(player.best, s.best);
    EXPECT_EQ(round.chaserCount, s.chasers);
    EXPECT_EQ(round.lastOutcome, s.lastOutcome);
    if (!s.escaped) {
      EXPECT_EQ(player.rings, 0);
    }
  }
}

TEST_F(Scoring, ARoundStartsFromTheCentreWithTheLastStepKept) {
  player.prevX = 310;
  player.prevY = 50;
  player.x = 313;
  player.y = 46;
  player.prev2X = 7;
  player.rings = 3;
  // The player's previous point goes to the centre (200, 100) and its current point keeps the last
  // step (+3, -4), giving (203, 96); prev2X and the two-back point stay as they were.
  StartRound(player, geometry, chasers, setup, round);
  EXPECT_EQ(player.x, 203);
  EXPECT_EQ(player.y, 96);
  EXPECT_EQ(player.prevX, 200);
  EXPECT_EQ(player.prevY, 100);
  EXPECT_EQ(player.prev2X, 7);
  EXPECT_EQ(player.rings, 0);
  // The arena: a green circle of radius R.
  const ColorValue edge = plat::v2::ReadPixel(300, 100);
  EXPECT_EQ(edge & 0xFFFF00FF, 0xFF000000u);
  EXPECT_GE((edge >> 8) & 0xFF, 200u);
  EXPECT_LE((edge >> 8) & 0xFF, 254u);
}

// Start counts follow R / 300; SURVIVAL, for example, is 13 at R = 300 and rounds 540 / 300 x 13 =
// 23.4 to 23 and 1080 / 300 x 13 = 46.8 to 47.
TEST(ChaseModeTable, StartCountsScaleWithTheArenaAndFitTheirByte) {
  struct Case {
    int radius;
    int escape, survival, maxRun;
  } cases[] = {
      {300, 93, 13, 3},
      {540, 167, 23, 4},    // a 1080-pixel desktop
      {1080, 255, 47, 8},   // 4K: 335 ESCAPE chasers would not fit the byte
      {1200, 255, 52, 9},   // past the 300 of the chaser array
  };
  for (const Case& c : cases) {
    // BuildModeTable reads the arena radius from this variable, so it is set before each build.
    arenaRadius = c.radius;
    GameSetup setup;
    BuildModeTable(setup);
    EXPECT_EQ(setup.modes[kModeEscape].startCount, c.escape) << "R " << c.radius;
    EXPECT_EQ(setup.modes[kModeSurvival].startCount, c.survival) << "R " << c.radius;
    EXPECT_EQ(setup.modes[kModeMaxRun].startCount, c.maxRun) << "R " << c.radius;
  }
  GameSetup setup;
  BuildModeTable(setup);
  // Mode names are padded with spaces to 32 characters.
  EXPECT_EQ(setup.modes[kModeSurvival].name, "SURVIVAL" + std::string(24, ' '));
}

}  // namespace
}  // namespace ringchase

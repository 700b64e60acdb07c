// Work shifts: what a shift costs and pays, the level the credits give, and
// the pay screen with its five seconds that keys cannot cut short.
#include <gtest/gtest.h>

#include "adventure/common/tests/game_folder.h"
#include "adventure/game/quest.h"
#include "adventure/game/work.h"
#include "fixture.h"
#include "platform/v2.h"

namespace adventure::game {
namespace {

using testing::BigTextAt;
using testing::BuildReadableGlyphs;
using testing::RunHeadless;
using testing::SmallWorld;
using testing::world;
namespace v2 = plat::v2;

// One case for WorkShift: the energy, clock, level, credits and pence set beforehand, whether the
// shift is worked, and the energy, clock, level and money expected afterwards.
struct Shift {
  const char* name;
  double energyBefore;
  int time, levelBefore, credits, penceBefore;
  bool worked;
  double energyAfter;
  int timeAfter, levelAfter, pounds, shillings, pence;
};

// Read across the rows, a shift costs 6.0 energy and is refused at 9.0 (9.1 leaves 3.1). It adds
// 80 to the clock and wraps only a sum above 240: 170 gives 250, less 240 is 10, while 160 gives
// exactly 240. Level 4 pays 2, 7, 6 in pounds, shillings and pence, and 7 pence plus 10 leave 17
// with no carry.
const Shift kShifts[] = {
    {"9.0 is too tired", 9.0, 100, 4, 29, 0, false, 9.0, 100, 4, 0, 0, 0},
    {"9.1 works, leaving 3.1; 30 credits are still level 4", 9.1, 100, 4, 29, 0, true, 3.1, 180, 4, 2, 7, 6},
    {"170 becomes 10", 18, 170, 0, 0, 0, true, 12, 10, 0, 1, 8, 6},
    {"160 becomes 240, which the clock turns to 0 later", 18, 160, 0, 0, 0, true, 12, 240, 0, 1, 8, 6},
    {"level 10 with 3 credits is paid, then falls to 0", 18, 0, 10, 3, 0, true, 12, 80, 0, 5, 10, 0},
    {"the pence are added without carrying", 18, 0, 5, 50, 7, true, 12, 80, 5, 2, 8, 17},
    {"a level outside the table pays nothing", 18, 0, 11, 12, 0, true, 12, 80, 2, 0, 0, 0},
    {"negative credits leave the level", 18, 0, 3, -5, 0, true, 12, 80, 3, 2, 2, 9},
};

TEST(WorkShift, CostsPayAndLevelsAsATable) {
  RunHeadless("", [] {
    for (const Shift& s : kShifts) {
      SCOPED_TRACE(s.name);
      SmallWorld();
      world.energy = s.energyBefore;
      world.timeOfDay = s.time;
      world.level = s.levelBefore;
      world.shiftCredits = s.credits;
      world.pence = s.penceBefore;
      // A refused shift changes nothing: the first row expects every value as it was set.
      EXPECT_EQ(WorkShift(world), s.worked);
      EXPECT_NEAR(world.energy, s.energyAfter, 1e-9);
      EXPECT_EQ(world.timeOfDay, s.timeAfter);
      EXPECT_EQ(world.level, s.levelAfter);
      // Credits rise by exactly one per worked shift, from whatever they were, negative included.
      EXPECT_EQ(world.shiftCredits, s.credits + (s.worked ? 1 : 0));
      EXPECT_EQ(world.pounds, s.pounds);
      EXPECT_EQ(world.shillings, s.shillings);
      EXPECT_EQ(world.pence, s.pence);
    }
  });
}

// Space at 1 s and Escape at 2 s both fall inside the pay screen, yet the quest still takes at
// least five seconds on the virtual clock and then goes on to its next line.
TEST(WorkShift, ThePayScreenStaysFiveSecondsWhateverIsPressed) {
  adventure::testing::GameFolder dir;
  RunHeadless("at 1 key Space\nat 2 key Escape\n", [] {
    BuildReadableGlyphs();
    SmallWorld();
    world.level = 4;
    world.shiftCredits = 29;
    world.npcs[0].name = "foreman";
    testing::SetQuestLines(0, {"WORK 002", "VAR 01 = 00001"});
    v2::ScreenSet(1, 1);
    const double start = v2::Timer();
    RunQuestScript(world, 0, 0);
    EXPECT_GE(v2::Timer() - start, 5.0);
    EXPECT_EQ(world.scriptVars[1], 1) << "a worked shift goes on with the next line";
    EXPECT_EQ(BigTextAt(3, 3, 14), "SUMMARY OF PAY");
    EXPECT_EQ(BigTextAt(4, 3, 24), std::string(24, '-'));
    EXPECT_EQ(BigTextAt(5, 3, 25), "Shift Credits to Date: 30");
    EXPECT_EQ(BigTextAt(6, 3, 16), "Current Level: 4");
    // Gross 2, 10, 0 less a tribute of 0, 2, 6 gives the net 2, 7, 6 that the level-4 row of the
    // table expects.
    EXPECT_EQ(BigTextAt(7, 3, 21), "Gross Pay: $2,10|, 0~");
    EXPECT_EQ(BigTextAt(9, 3, 21), "Tribute  : $0, 2|, 6~");
    EXPECT_EQ(BigTextAt(11, 3, 21), "Net Pay  : $2, 7|, 6~");
    EXPECT_EQ(BigTextAt(13, 3, 12), "New Level: 4");
  });
}

TEST(WorkShift, LevelsFollowTheCreditThresholds) {
  // Credits exactly at a threshold reach its level, and one credit fewer stays a level below: 30
  // gives 4 and 29 gives 3.
  const int thresholds[11] = {0, 5, 13, 20, 30, 45, 60, 80, 100, 125, 150};
  for (int l = 0; l <= 10; ++l) {
    EXPECT_EQ(LevelForCredits(thresholds[l], 7), l);
    if (l > 0) {
      EXPECT_EQ(LevelForCredits(thresholds[l] - 1, 7), l - 1);
    }
  }
  // Credits far past the last threshold stay at level 10, the table's top.
  EXPECT_EQ(LevelForCredits(100000, 0), 10);
}

}  // namespace
}  // namespace adventure::game

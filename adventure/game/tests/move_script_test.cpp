// Movement scripts as a table: a script, a number of steps, and where the
// character stands, faces and reads afterwards.
#include <gtest/gtest.h>

#include "adventure/game/move_script.h"
#include "fixture.h"

namespace adventure::game {
namespace {

using testing::PlaceHeroAt;
using testing::RunHeadless;
using testing::SetMoveLines;
using testing::SmallWorld;
using testing::world;

// Every case starts the character here, and the wanted dx and dy are offsets from it.
constexpr int kX = 320, kY = 240;

struct After {
  int dx, dy, facing, animFrame, moveLine, stepsLeft;
};

struct Case {
  const char* name;
  std::vector<std::string> lines;
  int steps;
  After want;
  // By default the hero stands 400 pixels below, so the NR and FR cases have a direction to
  // follow.
  int heroDx = 0, heroDy = 400;  // the hero, relative to the character
};

const Case kCases[] = {
    {"RR02 walks 64 pixels, a new picture every 25, then reads on", {"RR02", "__01"}, 64, {64, 0, 1, 2, 1, 0}},
    {"UU 5 takes its count from the last two characters", {"UU 5", "__01"}, 160, {0, -160, 0, 2, 1, 0}},
    {"UU.5 walks half a cell", {"UU.5", "__01"}, 16, {0, -16, 0, 0, 1, 0}},
    {"NE01 walks up and right, facing up", {"NE01", "__01"}, 32, {32, -32, 0, 1, 1, 0}},
    {"SW01", {"SW01", "__01"}, 32, {-32, 32, 2, 1, 1, 0}},
    {"a patrol RR03 LL03 comes back and starts again", {"RR03", "LL03"}, 192, {0, 0, 3, 3, 0, 0}},
    {"__03 waits 96 frames without a new picture", {"__03", "RR01"}, 96, {0, 0, 0, 0, 1, 0}},
    {"UU00 only turns, reading on in the same step", {"RR00", "UU00", "__02"}, 3, {0, 0, 0, 0, 2, 63}},
    {"GO 000 restarts at line 0", {"RR01", "GO 000"}, 34, {33, 0, 1, 1, 0, 31}},
    {"XX 006 freezes on line 5, which turns it down", {"RR01", "__00", "__00", "__00", "__00", "DD00", "XX 006"}, 40,
     {32, 0, 2, 1, 5, -1}},
    {"XX 000 freezes on a line that is not there", {"RR01", "XX 000"}, 40, {32, 0, 1, 1, -1, -1}},
    {"GO 999 runs over the empty lines 999 and 1000, then back to line 0", {"GO 999", "RR01"}, 3, {0, 0, 0, 0, 0, 0}},
    {"an unknown line is passed over in one step", {"HELLO", "RR01"}, 2, {1, 0, 1, 0, 1, 31}},
    {"NR toward the hero below: down, facing down", {"NR05"}, 20, {0, 20, 2, 0, 0, 140}, 0, 400},
    {"NR moves on x first, the facing follows the last axis", {"NR05"}, 10, {10, 10, 2, 0, 0, 150}, 100, 100},
    {"FR away from the hero up and left: right then down, facing down", {"FR05"}, 10, {10, 10, 2, 0, 0, 150}, -100, -100},
    {"NR on the hero's spot still counts its ticks", {"NR01"}, 25, {0, 0, 0, 1, 0, 7}, 0, 0},
};

// All cases share one headless run. A true result from StepMoveScript would stop the case at once,
// and no line in this table is expected to produce one.
TEST(MoveScript, CommandsAsATable) {
  RunHeadless("", [] {
    for (const Case& k : kCases) {
      SCOPED_TRACE(k.name);
      SmallWorld();
      // Slot 3 is used so the script does not run on the first slot.
      NpcState& npc = world.npcs[3];
      npc.name = "walker";
      npc.x = kX;
      npc.y = kY;
      SetMoveLines(3, k.lines);
      PlaceHeroAt(kX + k.heroDx, kY + k.heroDy);
      for (int s = 0; s < k.steps; ++s) ASSERT_FALSE(StepMoveScript(world, 3));
      EXPECT_EQ(npc.x - kX, k.want.dx);
      EXPECT_EQ(npc.y - kY, k.want.dy);
      EXPECT_EQ(npc.facing, k.want.facing);
      EXPECT_EQ(npc.animFrame, k.want.animFrame);
      EXPECT_EQ(npc.moveLine, k.want.moveLine);
      EXPECT_EQ(npc.stepsLeft, k.want.stepsLeft);
    }
  });
}

// Characters 1, 2 and 5 each have a script. The first call stops at character 2's hand-over, after
// character 1 has stepped but before character 5 has.
TEST(MoveScript, NpHandsOverAtOnceAndRepeatsUntilTheCharacterIsBlank) {
  RunHeadless("", [] {
    SmallWorld();
    for (int k : {1, 2, 5}) {
      world.npcs[static_cast<std::size_t>(k)].name = "someone";
      SetMoveLines(k, {"RR05"});
    }
    // GO 005 lands on line 4, an NP: it fires in the same step.
    SetMoveLines(2, {"GO 005", "__01", "__01", "__01", "NP 7 012", "__01"});
    auto start = StepMoveScripts(world);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->npc, 7);
    EXPECT_EQ(start->line, 12);
    EXPECT_EQ(world.npcs[1].x, 1) << "characters before it moved";
    EXPECT_EQ(world.npcs[5].x, 0) << "characters after it did not";
    EXPECT_EQ(world.npcs[2].moveLine, 4);
    // The NP line stays current, so every call hands over again until the character is blanked.
    ASSERT_TRUE(StepMoveScripts(world)) << "the NP line does not advance";
    world.npcs[2].name = kBlank;
    // Once character 2 is blank, no slot hands over and character 5 finally takes its first step.
    EXPECT_FALSE(StepMoveScripts(world));
    EXPECT_EQ(world.npcs[5].x, 1);
    EXPECT_EQ(world.npcs[2].moveLine, 4) << "a blank character's script does not run";
  });
}

// With a count of 0, 2500 steps must keep moveLine inside the line table on every step.
TEST(MoveScript, AScriptWithoutLinesNeverLeavesTheTable) {
  RunHeadless("", [] {
    SmallWorld();
    world.npcs[0].name = "idle";
    SetMoveLines(0, {});
    for (int s = 0; s < 2500; ++s) {
      StepMoveScript(world, 0);
      ASSERT_GE(world.npcs[0].moveLine, 0);
      ASSERT_LT(world.npcs[0].moveLine, kMaxScriptLines);
    }
  });
}

}  // namespace
}  // namespace adventure::game

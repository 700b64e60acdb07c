// The quest-script interpreter: one- and few-line scripts as a table of
// what they do to the world, the words that wait for keys on scripted
// input, and the decisions where the written rules would misbehave.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "adventure/common/menu.h"
#include "adventure/game/quest.h"
#include "adventure/game/startup.h"
#include "adventure/game/world.h"
#include "adventure/common/tests/game_folder.h"
#include "fixture.h"
#include "platform/v2.h"

namespace adventure::game {
namespace {

using testing::BigTextAt;
using testing::BuildReadableGlyphs;
using testing::RunHeadless;
using testing::SetQuestLines;
using testing::SmallWorld;
using testing::world;
namespace v2 = plat::v2;

// Lines that mark which way a script went: line 3 sets variable 1 to 3 and
// stops, line 1 (no branch) sets it to 1 and stops.
const std::vector<std::string> kMarks = {"VAR 01 = 00001", "STOP", "VAR 01 = 00003", "STOP"};
std::vector<std::string> Branching(const std::string& line) {
  std::vector<std::string> lines = {line};
  lines.insert(lines.end(), kMarks.begin(), kMarks.end());
  return lines;
}

// before runs after the reset but before the lines are set, so lines it writes past the script's
// count survive. start is the line the run begins at.
struct Case {
  const char* name;
  std::function<void()> before;
  std::vector<std::string> lines;
  std::function<void()> check;
  std::int64_t start = 0;
};

// The purse is in pounds, shillings and pence.
void Purse(int l, int s, int d) {
  world.pounds = l;
  world.shillings = s;
  world.pence = d;
}
void ExpectPurse(int l, int s, int d) {
  EXPECT_EQ(world.pounds, l);
  EXPECT_EQ(world.shillings, s);
  EXPECT_EQ(world.pence, d);
}
void ExpectBranch(bool taken) { EXPECT_EQ(world.scriptVars[1], taken ? 3 : 1); }

// Traces: 13s 14d becomes 14s 2d at 12 pence a shilling. A purse of 1/25/30 is 570 pence; paying
// 24 leaves 546, which is 2/5/6 at 240 pence a pound. Having only 74 pence against 120 keeps the
// value, put in order as 6s 2d. TIME wraps at 240: 100 + 250 gives 110, 0 + 999 gives 759 after
// one wrap, and 10 - 50 gives 200. Per their names, the IFTIME and IFWEEK cases rely on the
// harness clock reading noon on a Monday.
const Case kCases[] = {
    {"CASH + adds and puts the purse in order", [] { Purse(0, 0, 0); }, {"CASH +000 13 14"},
     [] { ExpectPurse(0, 14, 2); }},
    {"CASH - pays, all in pence first", [] { Purse(1, 25, 30); }, Branching("CASH -000 02 00 003"),
     [] { ExpectPurse(2, 5, 6); ExpectBranch(false); }},
    {"CASH - short leaves the value, in order, and branches", [] { Purse(0, 5, 14); },
     Branching("CASH -000 10 00 003"), [] { ExpectPurse(0, 6, 2); ExpectBranch(true); }},
    {"a negative sum keeps its value when put in order", [] { Purse(0, 0, 5); }, {"CASH +-01 00 00"},
     [] { EXPECT_EQ(240 * world.pounds + 12 * world.shillings + world.pence, -235); EXPECT_LE(world.pence, 0); }},
    {"ENERGY + stops at 18", [] { world.energy = 10.0; }, {"ENERGY +99"}, [] { EXPECT_DOUBLE_EQ(world.energy, 18.0); }},
    {"ENERGY = stores any value", [] {}, {"ENERGY =25"}, [] { EXPECT_DOUBLE_EQ(world.energy, 25.0); }},
    {"ENERGY - stops at 0", [] {}, {"ENERGY -30"}, [] { EXPECT_DOUBLE_EQ(world.energy, 0.0); }},
    {"TIME + wraps once", [] { world.timeOfDay = 100; }, {"TIME +250"}, [] { EXPECT_EQ(world.timeOfDay, 110); }},
    {"TIME + 999 at 0 wraps only once", [] { world.timeOfDay = 0; }, {"TIME +999"},
     [] { EXPECT_EQ(world.timeOfDay, 759); }},
    {"TIME = does not wrap", [] {}, {"TIME =300"}, [] { EXPECT_EQ(world.timeOfDay, 300); }},
    {"TIME - wraps once below 0", [] { world.timeOfDay = 10; }, {"TIME -050"}, [] { EXPECT_EQ(world.timeOfDay, 200); }},
    {"VAR takes its value from the last five characters", [] { world.scriptVars[5] = 4; }, {"VAR 05 + 00003"},
     [] { EXPECT_EQ(world.scriptVars[5], 7); }},
    {"IFVAR branches to A when the test holds", [] { world.scriptVars[1] = 5; },
     {"IFVAR>01 00003 003 001", "VAR 01 = 00001", "STOP", "VAR 01 = 00003"},
     [] { ExpectBranch(true); }},
    {"IFVAR branches to B when it does not", [] { world.scriptVars[1] = 2; },
     {"IFVAR)01 00003 003 001", "VAR 01 = 00001", "STOP", "VAR 01 = 00003"},
     [] { ExpectBranch(false); }},
    {"IFVAR with a blank operator tests equality", [] { world.scriptVars[1] = 3; },
     {"IFVAR 01 00003 003 001", "VAR 01 = 00001", "STOP", "VAR 01 = 00003"},
     [] { ExpectBranch(true); }},
    {"IFRAND < with a equal to b never branches", [] { world.randomValue = 4; }, Branching("IFRAND <04 04 003"),
     [] { ExpectBranch(false); }},
    {"IFRAND > between a and b", [] { world.randomValue = 4; }, Branching("IFRAND >03 05 003"),
     [] { ExpectBranch(true); }},
    {"IFRAND X when not a", [] { world.randomValue = 4; }, Branching("IFRAND X05 00 003"), [] { ExpectBranch(true); }},
    {"IFGAMETIME mode 1 between P and Q", [] { world.timeOfDay = 60; }, Branching("IFGAMETIME 1 050 070 003"),
     [] { ExpectBranch(true); }},
    {"IFGAMETIME mode 0 with rising bounds never", [] { world.timeOfDay = 60; }, Branching("IFGAMETIME 0 050 070 003"),
     [] { ExpectBranch(false); }},
    {"IFGAMETIME mode 0 with the high bound first", [] { world.timeOfDay = 60; },
     Branching("IFGAMETIME 0 070 050 003"), [] { ExpectBranch(true); }},
    {"IFTIME on the clock, noon here", [] {}, Branching("IFTIME 1 1130 1230 03"), [] { ExpectBranch(true); }},
    {"IFTIME outside the hours", [] {}, Branching("IFTIME 1 1300 1400 03"), [] { ExpectBranch(false); }},
    {"IFWEEK on a Monday", [] {}, Branching("IFWEEK 0100000 003"), [] { ExpectBranch(true); }},
    {"IFWEEK on another day", [] {}, Branching("IFWEEK 1011111 003"), [] { ExpectBranch(false); }},
    {"IFDATE 1 with all zeros: the date values are never set", [] {}, Branching("IFDATE 1 00000000 003"),
     [] { ExpectBranch(true); }},
    {"IFDATE 1 with a real date never", [] {}, Branching("IFDATE 1 25122026 003"), [] { ExpectBranch(false); }},
    {"IFLOOK the hero's facing", [] { world.heroFacing = 2; }, Branching("IFLOOK 2 003"), [] { ExpectBranch(true); }},
    {"IFCHOICE the cursor's slot", [] { menuCursor = 2; }, Branching("IFCHOICE 2 003"), [] { ExpectBranch(true); }},
    {"GOTO 999 runs line 999 and ends", [] { world.npcs[0].questScript.lines[999] = "VAR 01 = 00009"; },
     {"GOTO 999", "VAR 01 = 00001"}, [] { EXPECT_EQ(world.scriptVars[1], 9); }},
    {"a jump to the line count ends the run", [] {}, {"GOTO 002", "VAR 01 = 00001"},
     [] { EXPECT_EQ(world.scriptVars[1], 0); }},
    {"a run started past the count runs that line", [] { world.npcs[0].questScript.lines[5] = "VAR 01 = 00005"; },
     {"VAR 01 = 00001"}, [] { EXPECT_EQ(world.scriptVars[1], 5); }, 5},
    {"an empty script still runs its line 0 (left by an earlier map)",
     [] { world.npcs[0].questScript.lines[0] = "VAR 02 = 00002"; }, {}, [] { EXPECT_EQ(world.scriptVars[2], 2); }},
    {"STOP cools the contact down", [] {}, {"STOP"}, [] { EXPECT_EQ(world.talkCooldown, 100); }},
    {"an end without STOP cools it down too", [] {}, {"VAR 01 = 00001"}, [] { EXPECT_EQ(world.talkCooldown, 100); }},
    {"NPCCODE, NPCNAME and WCODE change their slots", [] {},
     {"NPCCODE 05 02 03", "NPCNAME 05 blank", "WCODE 15 04 06", "SPCODE 99 99 205"},
     [] {
       // NPCCODE counts in 32-pixel cells: cell (2, 3) is (64, 96). WCODE does the same, so (4, 6)
       // is (128, 192).
       EXPECT_EQ(world.npcs[5].x, 64);
       EXPECT_EQ(world.npcs[5].y, 96);
       EXPECT_EQ(world.npcs[5].name, "blank");
       EXPECT_EQ(world.warps[15].x, 128);
       EXPECT_EQ(world.warps[15].y, 192);
       // SPCODE writes map cell (99, 99) with tile 205.
       EXPECT_EQ(world.mapCells.Get(99, 99), 205);
     }},
    {"indices past their arrays do nothing", [] {},
     {"NPCCODE 12 02 03", "NPCNAME 40 smith", "WCODE 16 04 06", "VAR-1 = 00007", "IFVAR=-1 00000 001 001",
      "COLLECT 13 001", "COLLECT -1 001", "VAR 01 = 00004"},
     [] { EXPECT_EQ(world.scriptVars[1], 4); }},
    {"a jump to a negative line reads empty lines up to line 0", [] {},
     {"VAR 01 + 00001", "IFVAR<01 00002 -05 003", "STOP", "STOP"}, [] { EXPECT_EQ(world.scriptVars[1], 2); }},
    {"BUSFLAG keeps its digit", [] {}, {"BUSFLAG 7"}, [] { EXPECT_EQ(world.busFlag, 7); }},
    {"SETRAND draws from low to high - 1", [] {}, {"SETRAND 03 07"},
     [] { EXPECT_GE(world.randomValue, 3); EXPECT_LE(world.randomValue, 6); EXPECT_EQ(world.randomHigh, 7); }},
};

// All table cases share one headless run, each reset by SmallWorld, and character 0 is named so
// its script belongs to a present character.
TEST(QuestScript, LinesAsATableOfEffects) {
  RunHeadless("", [] {
    for (const Case& k : kCases) {
      SCOPED_TRACE(k.name);
      SmallWorld();
      world.npcs[0].name = "talker";
      k.before();
      SetQuestLines(0, k.lines);
      RunQuestScript(world, 0, k.start);
      k.check();
    }
  });
}

// VarResult is checked directly, without a run.
TEST(QuestScript, VarArithmetic) {
  struct Op {
    std::int32_t v;
    char op;
    double x;
    std::int32_t want;
  };
  // Traces: -7 / 2 gives -4, not C++'s -3. A zero divisor, 0.4 with M, and an unknown operator all
  // leave the value as it was, while a blank operator assigns like '='. Results past the int range
  // saturate at INT_MAX or INT_MIN, and INT_MIN M -1 gives 0.
  const Op ops[] = {
      {-7, '/', 2, -4},        {-7, 'M', 2, -1},      {7, 'm', 2, 1},           {5, '^', 2, 25},
      {3, '*', 4, 12},         {3, '-', 4, -1},       {3, '=', 9, 9},           {3, ' ', 9, 9},
      {3, '?', 9, 3},          {3, '/', 0, 3},        {3, 'M', 0, 3},           {3, 'M', 0.4, 3},
      {2000000000, '*', 10, INT_MAX}, {10, '^', 99, INT_MAX}, {-2000000000, '-', 99999 * 99999.0, INT_MIN},
      {INT_MIN, 'M', -1, 0},
  };
  for (const Op& o : ops) EXPECT_EQ(VarResult(o.v, o.op, o.x), o.want) << o.v << o.op << o.x;
}

// The slot chosen, or -1 when the game ended before the script went on.
int RunChoice(const std::string& keys, const std::string& chooseLine) {
  // chosen stays -1 unless the line after the choice ran, so a game ended inside CHOOSE is told
  // apart from any slot.
  int chosen = -1;
  EXPECT_EQ(RunHeadless(keys,
                        [&] {
                          SmallWorld();
                          world.npcs[0].name = "talker";
                          SetQuestLines(0, {"CHOICE 1 05 05 000 000 One", "CHOICE 2 06 05 000 000 Two",
                                            "CHOICE 3 07 05 000 000 Three", chooseLine, "VAR 01 = 00001"});
                          RunQuestScript(world, 0, 0);
                          if (world.scriptVars[1] == 1) chosen = menuCursor;
                        }),
            0);
  return chosen;
}

TEST(QuestScript, ChooseMovesWithTheArrowsAndEndsOnSpaceOrQ) {
  // Up from slot 1 wraps to slot 3. In the next case, Down goes to 2, A is ignored, and two more
  // Downs go to 3 and then wrap to 1.
  EXPECT_EQ(RunChoice("at 0.1 key Up\nat 0.2 key Space\n", "CHOOSE 000 3"), 3);
  EXPECT_EQ(RunChoice("at 0.1 key Down\nat 0.2 key A\nat 0.3 key Down\nat 0.4 key Down\nat 0.5 key Space\n",
                      "CHOOSE 000 3"),
            1);
  // "q" ends the game at once, with status 0: the line after CHOOSE never runs.
  EXPECT_EQ(RunChoice("at 0.1 key Down\nat 0.2 key Q\n", "CHOOSE 000 3"), -1);
  // A count below 1 offers slot 1 alone.
  EXPECT_EQ(RunChoice("at 0.1 key Down\nat 0.2 key Up\nat 0.3 key Space\n", "CHOOSE 000 0"), 1);
}

// Slot 0 holds a Bible and slot 1 holds four cottonballs. COLLECT of item 3 adds 10 into a slot of
// the same item, branches on a slot holding another item, and fills an empty slot with 10.
TEST(QuestScript, CollectIntoTheSameItemAddsIntoAnotherBranches) {
  struct Pick {
    const char* keys;
    int slot, wantId, wantCount;
    bool branched;
  };
  const Pick picks[] = {
      {"at 0.1 key Down\nat 0.2 key Enter\n", 1, 3, 14, false},             // cottonballs: +10
      {"at 0.1 key Enter\n", 0, 0, 1, true},                                // a Bible: occupied
      {"at 0.1 key Up\nat 0.2 key Up\nat 0.3 key Enter\n", 10, 3, 10, false},  // empty
  };
  for (const Pick& p : picks) {
    SCOPED_TRACE(p.keys);
    RunHeadless(p.keys, [&] {
      SmallWorld();
      world.npcs[0].name = "talker";
      world.inventoryItems.fill(-1);
      world.inventoryItems[0] = 0;
      world.inventoryCounts[0] = 1;
      world.inventoryItems[1] = 3;
      world.inventoryCounts[1] = 4;
      SetQuestLines(0, Branching("COLLECT 03 003"));
      RunQuestScript(world, 0, 0);
      EXPECT_EQ(world.inventoryItems[static_cast<std::size_t>(p.slot)], p.wantId);
      EXPECT_EQ(world.inventoryCounts[static_cast<std::size_t>(p.slot)], p.wantCount);
      ExpectBranch(p.branched);
    });
  }
}

TEST(QuestScript, PauseDropsWaitingKeysAndEndsOnANewOne) {
  RunHeadless("at 0 type abc\nat 0.5 key Space\n", [] {
    SmallWorld();
    world.npcs[0].name = "talker";
    SetQuestLines(0, {"PAUSE 0000", "PAUSE 9000"});
    // The sleep lets the typed keys arrive before the script starts, so the first PAUSE has keys
    // waiting to drop. Space comes at 0.5, 0.4 seconds after the start.
    v2::Sleep(100);
    const double start = v2::Timer();
    RunQuestScript(world, 0, 0);
    // The typed keys are dropped, so the first pause waits for the Space; the
    // second drops that one too and, with nothing pressed, runs nine seconds.
    EXPECT_NEAR(v2::Timer() - start, 0.4 + 9.0, 0.05);
  });
}

TEST(QuestScript, SayTypesItsTextAndLeavesTheBoxColourAsBackground) {
  adventure::testing::GameFolder dir;
  RunHeadless("", [] {
    BuildReadableGlyphs();
    SmallWorld();
    world.npcs[0].name = "talker";
    Purse(1, 25, 30);
    // SAY writes at row 2, column 3 with 100 ms per glyph, and CCHECK writes the purse at row 4,
    // column 3.
    SetQuestLines(0, {"BOX 2 001 001 003 010 004 015 000", "SAY 02 03 031 100 Hi there", "CCHECK 04 03"});
    const double start = v2::Timer();
    RunQuestScript(world, 0, 0);
    EXPECT_NEAR(v2::Timer() - start, 0.8, 0.05) << "100 ms after each of the eight glyphs";
    EXPECT_EQ(BigTextAt(2, 3, 8), "Hi there");
    // The purse is shown as its raw fields, 1/25/30, without putting it in order.
    EXPECT_EQ(BigTextAt(4, 3, 10), "$1,25s,30b");
    v2::ClearScreen();
    // After ClearScreen, the screen takes colour 4, the background the box left set.
    EXPECT_EQ(v2::ReadPixel(320, 240), 4u);
  });
}

TEST(QuestScript, WarpToAnotherMapAsksForItsLoad) {
  RunHeadless("", [] {
    SmallWorld();
    world.npcs[0].name = "talker";
    // The camera goes to (3, 4) and the hero to cell (5, 6), which at 32 pixels per cell is (160,
    // 192).
    SetQuestLines(0, {"WARP 03 04 05 06 elsewhere"});
    // A true result tells the caller that a map load is needed.
    EXPECT_TRUE(RunQuestScript(world, 0, 0));
    EXPECT_EQ(world.mapName, "elsewhere");
    EXPECT_EQ(world.cameraCol, 3);
    EXPECT_EQ(world.cameraRow, 4);
    EXPECT_EQ(world.heroX, 160);
    EXPECT_EQ(world.heroY, 192);
    EXPECT_EQ(world.revealPending, 1);
    // Making the target map the one on screen means the second warp has nothing to load.
    world.mapName = world.mapOnScreen;
    SetQuestLines(0, {"WARP 01 01 01 01 " + world.mapOnScreen});
    EXPECT_FALSE(RunQuestScript(world, 0, 0)) << "the same map needs no load";
  });
}

TEST(QuestScript, EscapeEndsAScriptThatLoopsWithoutWaiting) {
  for (const std::vector<std::string>& lines :
       {std::vector<std::string>{"GOTO 000"}, std::vector<std::string>{"VAR 01 + 00001", "IFVAR>01 00000 000 000"}}) {
    SCOPED_TRACE(lines.back());
    bool returned = false;
    EXPECT_EQ(RunHeadless("at 0.2 key Escape\n",
                          [&] {
                            SmallWorld();
                            world.npcs[0].name = "talker";
                            SetQuestLines(0, lines);
                            RunQuestScript(world, 0, 0);
                            returned = true;
                          }),
              0);
    // The Escape at 0.2 ends the program inside the loop with status 0, so the body never reaches
    // the line after RunQuestScript.
    EXPECT_FALSE(returned) << "the game ended in the loop";
  }
}

}  // namespace
}  // namespace adventure::game

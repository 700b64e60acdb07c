// Start-up and map loading from small files in a scratch folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "adventure/common/map_file.h"
#include "adventure/common/menu.h"
#include "adventure/common/tests/game_folder.h"
#include "adventure/game/items.h"
#include "adventure/game/program.h"
#include "adventure/game/startup.h"
#include "fixture.h"
#include "platform/harness/session.h"
#include "platform/v2.h"

namespace adventure::game {
namespace {

using adventure::testing::GameFolder;
using testing::RunHeadless;
using testing::world;
namespace v2 = plat::v2;

std::string Npc(const std::string& sprite, const std::vector<std::string>& moves, const std::vector<std::string>& quest) {
  std::string text = "NPC\r\nSomeone\r\n";
  for (int s = 0; s < 16; ++s) text += sprite + "\r\n";
  text += std::to_string(moves.size()) + "\r\n";
  for (const std::string& m : moves) text += m + "\r\n";
  text += std::to_string(quest.size()) + "\r\n";
  for (const std::string& q : quest) text += q + "\r\n";
  return text;
}

void WriteMap(const std::string& stem, int columns, int rows, int cell, const std::string& npc0) {
  MapFile map;
  SetNewMapDefaults(map);
  map.columns = columns;
  map.rows = rows;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) map.cells.Set(c, r, cell);
  map.tileNames[0] = "red";
  map.characters[0] = {npc0, 64, 96};
  map.warps[3] = {32, 32, "landb7", 1, 2, 3, 4};
  WriteMapFile(GameMapPath(stem), map);
}

// A headless run of the game's face that the time limit ends at the latest.
plat::harness::Options GameRun(double timeLimit) {
  plat::harness::Options options;
  options.face = plat::core::Face::kV2;
  options.timeLimit = timeLimit;
  return options;
}

class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string red;
    for (int i = 0; i < 256; ++i) red += " 12\r\n";
    dir_.Write("tiles/red.pix", red);
    dir_.Write("npcs/blank.npc", Npc("blank", {}, {}));
    dir_.Write("npcs/long.npc", Npc("red", {"RR01", "LL01", "UU01", "DD01"}, {"STOP", "STOP", "STOP"}));
    dir_.Write("npcs/short.npc", Npc("red", {"__01"}, {"SAY 01 01 031 000 Hi"}));
  }
  // One character, where the hero starts: the first frame runs its quest.
  void CharacterAtTheStart(const std::vector<std::string>& quest) {
    dir_.Write("npcs/asks.npc", Npc("red", {}, quest));
    MapFile map;
    SetNewMapDefaults(map);
    map.tileNames[0] = "red";
    map.characters[0] = {"asks", 288, 352};
    WriteMapFile(GameMapPath("landb6"), map);
  }
  GameFolder dir_;
};

TEST_F(StartUpTest, ANewGameTakesItsStartValuesAndThePlayerFile) {
  std::string qst = "landb7\r\n 10\r\n 20\r\n 1\r\n 2\r\n 3\r\n 4\r\n 5\r\n 6\r\n 7\r\n 100\r\n";
  for (int s = 0; s < 12; ++s) qst += " " + std::to_string(s) + "\r\n " + std::to_string(2 * s) + "\r\n";
  dir_.Write("pelm.qst", qst);
  RunHeadless("", [] {
    StartUp(world);
    EXPECT_EQ(world.mapName, "landb6");
    EXPECT_EQ(world.cameraCol, 0);
    EXPECT_EQ(world.cameraRow, 0);
    EXPECT_EQ(world.heroX, 288);
    EXPECT_EQ(world.heroY, 352);
    EXPECT_DOUBLE_EQ(world.energy, 18.0);
    EXPECT_EQ(world.returnPoint.mapName, "landb7");
    EXPECT_EQ(world.returnPoint.cameraRow, 2);
    EXPECT_EQ(world.pounds, 3);
    EXPECT_EQ(world.pence, 5);
    EXPECT_EQ(world.level, 6);
    EXPECT_EQ(world.shiftCredits, 7);
    EXPECT_EQ(world.timeOfDay, 100);
    EXPECT_EQ(world.inventoryItems[11], 11);
    EXPECT_EQ(world.inventoryCounts[11], 22);
    EXPECT_EQ(world.inventoryItems[12], 0);
    EXPECT_EQ(world.inventoryCounts[13], 0);
    EXPECT_EQ(ItemName(world, 12), "Knife");
    EXPECT_EQ(world.itemTable[6].picture, "cstick");
    EXPECT_NE(world.itemSheet, nullptr);
  });
}

TEST_F(StartUpTest, WithoutThePlayerFileEverythingIsZero) {
  RunHeadless("", [] {
    StartUp(world);
    EXPECT_EQ(world.returnPoint.mapName, "");
    EXPECT_EQ(world.level, 0);
    EXPECT_EQ(world.timeOfDay, 0);
    for (int s = 0; s < 12; ++s) {
      EXPECT_EQ(world.inventoryItems[static_cast<std::size_t>(s)], 0);
      EXPECT_EQ(world.inventoryCounts[static_cast<std::size_t>(s)], 0);
    }
  });
}

TEST_F(StartUpTest, LoadMapReplacesOnlyWhatTheNewFilesName) {
  WriteMap("big", 30, 20, 205, "long");
  WriteMap("small", 10, 5, 101, "short");
  RunHeadless("", [] {
    StartUp(world);
    world.mapName = "big";
    LoadMap(world);
    EXPECT_EQ(world.mapColumns, 30);
    EXPECT_EQ(world.npcs[0].moveScript.count, 4);
    EXPECT_EQ(world.warps[3].target, "landb7");
    world.npcs[0].moveLine = 3;
    world.npcs[0].stepsLeft = 9;
    world.npcs[0].facing = 2;
    world.heroX = 123;
    world.cameraCol = 4;

    world.mapName = "small";
    LoadMap(world);
    EXPECT_EQ(world.mapColumns, 10);
    EXPECT_EQ(world.mapCells.Get(9, 4), 101);
    EXPECT_EQ(world.mapCells.Get(10, 4), 205) << "cells beyond the smaller map stay";
    EXPECT_EQ(world.mapCells.Get(0, 5), 205);
    EXPECT_EQ(world.npcs[0].moveScript.count, 1);
    EXPECT_EQ(world.npcs[0].moveScript.Line(0), "__01");
    EXPECT_EQ(world.npcs[0].moveScript.Line(1), "LL01") << "lines above the new count stay";
    EXPECT_EQ(world.npcs[0].questScript.Line(2), "STOP");
    EXPECT_EQ(world.npcs[0].moveLine, 0);
    EXPECT_EQ(world.npcs[0].stepsLeft, 0);
    EXPECT_EQ(world.npcs[0].moveDir, 1);
    EXPECT_EQ(world.npcs[0].facing, 0);
    EXPECT_EQ(world.npcs[11].name, "blank");
    EXPECT_EQ(world.heroX, 123) << "the hero and the camera are the callers'";
    EXPECT_EQ(world.cameraCol, 4);
    // Every character's row is in the sheet, the twelfth and blank ones too.
    EXPECT_EQ(v2::ReadPixel(0, 0, world.npcSheet.get()), 12u);
    EXPECT_EQ(v2::ReadPixel(511, 383, world.npcSheet.get()), 0u);
    EXPECT_EQ(v2::ReadPixel(31, 31, world.tileSheet.get()), 12u);

    // A map that is not there: no size, nothing read, the cells kept.
    world.mapName = "nowhere";
    LoadMap(world);
    EXPECT_EQ(world.mapColumns, 0);
    EXPECT_EQ(world.mapCells.Get(9, 4), 101);
    EXPECT_EQ(world.warps[3].target, "") << "an empty target, which is not blank";
    EXPECT_EQ(world.mapOnScreen, "nowhere");
  });
}

// A hand-made character whose script has no STOP: touched where the hero
// starts, or handed to by its own walk every frame. The game still reads
// Escape, and its clock goes on.
TEST_F(StartUpTest, AScriptWithoutStopLetsTheGameEndOnEscape) {
  const struct {
    const char* how;
    std::vector<std::string> walk;
    std::int32_t x, y;
  } cases[] = {{"touched", {}, 288, 352}, {"its walk hands over", {"NP 0 000"}, 64, 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    dir_.Write("npcs/hello.npc", Npc("red", c.walk, {"SAY 20 02 015 000 Hello"}));
    MapFile map;
    SetNewMapDefaults(map);
    map.tileNames[0] = "red";
    map.characters[0] = {"hello", c.x, c.y};
    WriteMapFile(GameMapPath("landb6"), map);

    plat::harness::Session run(GameRun(60));
    ASSERT_EQ(run.AddScript("at 1 key Escape\n"), "");
    // Frames that come without the clock moving: stop the run rather than hang.
    run.OnFrame([&](const plat::core::Frame&) {
      if (run.Frames() > 20000) v2::EndProgram(3);
    });
    const auto played = std::make_unique<World>();
    EXPECT_EQ(run.Run([&] { AdventureMain(*played); }), 0);
    EXPECT_GE(run.Seconds(), 1.0);
    EXPECT_LT(run.Seconds(), 1.2) << "ended by the Escape";
  }
}

// The hero starts on a door: the first frame sends him through it, and the
// band wipe and the new map's reveal sleep over a second before the game
// looks at Escape again. An Escape tapped as the game starts, during the wipe
// or during the reveal still ends it in the new map's first frame.
TEST_F(StartUpTest, AnEscapeTappedBeforeOrDuringAMapChangeEndsTheGame) {
  MapFile town;
  SetNewMapDefaults(town);
  town.tileNames[0] = "red";
  town.warps[0] = {288, 352, "landb7", 64, 64, 0, 0};
  WriteMapFile(GameMapPath("landb6"), town);
  MapFile mill;
  SetNewMapDefaults(mill);
  mill.tileNames[0] = "red";
  WriteMapFile(GameMapPath("landb7"), mill);

  for (const char* escape : {"at 0 key Escape\n", "at 0.4 key Escape\n", "at 0.9 key Escape\n"}) {
    SCOPED_TRACE(escape);
    plat::harness::Session run(GameRun(10));
    ASSERT_EQ(run.AddScript(escape), "");
    const auto played = std::make_unique<World>();
    EXPECT_EQ(run.Run([&] { AdventureMain(*played); }), 0);
    EXPECT_EQ(played->mapName, "landb7");
    EXPECT_LT(run.Seconds(), 2.0) << "ended by the Escape";
  }
}

// Keys typed on a quest's screens act there or not at all: a burst typed
// into a choice, keys typed while the pay screen stands (which no key cuts
// short), keys a pause drops, or keys typed together with the one that ends
// a pause or a collect never reach the map once the script is over. The hero starts
// on the character, whose script the first frame runs; its STOP leaves 100
// frames (1.2 s) before the touch starts it again, in which Escape ends the game.
TEST_F(StartUpTest, KeysTypedOnAQuestsScreensDoNotReachTheMap) {
  const std::vector<std::string> choice = {"CHOICE 1 22 03 000 005 A", "CHOICE 2 23 03 000 005 B", "CHOOSE 000 2",
                                           "STOP"};
  const std::vector<std::string> pay = {"ENERGY =10", "WORK 003", "STOP"};
  const std::vector<std::string> payThenPause = {"ENERGY =10", "WORK 003", "PAUSE 0000", "STOP"};
  const std::vector<std::string> sayThenPause = {"SAY 20 02 015 050 Hello", "PAUSE 0000", "STOP"};
  const std::vector<std::string> sayPause = {"SAY 20 02 031 000 Hello", "PAUSE 0000", "STOP"};
  const std::vector<std::string> collect = {"COLLECT 00 000", "STOP"};
  const struct {
    const char* what;
    std::vector<std::string> quest;
    const char* script;
    double endsAt;
  } cases[] = {
      {"a, b and Escape in the choice", choice, "at 1 type ab\\e\nat 30 key Space\nat 30.5 key Escape\n", 30.5},
      {"a, b and i in the choice", choice, "at 1 type abi\nat 30 key Space\nat 30.5 key Escape\n", 30.5},
      {"Escape on the pay screen", pay, "at 1 key Escape\nat 5.5 key Escape\n", 5.5},
      {"a, b and Escape on the pay screen, then a pause", payThenPause,
       "at 1 type ab\\e\nat 6 key Space\nat 6.5 key Escape\n", 6.5},
      // The pause drops the keys typed while the line was typed out.
      {"a to d and Escape during a line, then a pause", sayThenPause,
       "at 0.1 type abcd\\e\nat 1 key Space\nat 1.5 key Escape\n", 1.5},
      // Keys typed together with the one that ends the screen's wait go with it.
      {"Space and Escape at once in a pause", sayPause, "at 2 key Space 0\nat 2 key Escape 0\nat 2.5 key Escape\n", 2.5},
      {"Space and i at once in a pause", sayPause, "at 2 key Space 0\nat 2 key I 0\nat 2.5 key Escape\n", 2.5},
      {"Enter and Escape at once in a collect", collect, "at 2 key Enter 0\nat 2 key Escape 0\nat 2.5 key Escape\n",
       2.5},
      // Escape pressed and let go a moment after the key that ends the pause,
      // as a macro's keys come; or after the keys that move the inventory's
      // cursor and take the slot.
      {"Space, then Escape a moment later, in a pause", sayPause,
       "at 2 key Space 0\nat 2.0001 press Escape\nat 2.0003 release Escape\nat 2.5 key Escape\n", 2.5},
      {"Down, z and Escape in the inventory", {"STOP"},
       "at 1 key I\nat 2 press Down\nat 2.0001 release Down\nat 2.0002 press Z\nat 2.0003 release Z\n"
       "at 2.0004 press Escape\nat 2.0005 release Escape\nat 2.5 key Escape\n",
       2.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterAtTheStart(c.quest);

    plat::harness::Session run(GameRun(40));
    ASSERT_EQ(run.AddScript(c.script), "");
    const auto played = std::make_unique<World>();
    EXPECT_EQ(run.Run([&] { AdventureMain(*played); }), 0);
    EXPECT_NEAR(run.Seconds(), c.endsAt, 0.1) << "ended by the last Escape";
  }
}


// An arrow held since before a character's pause began (the hero walked into
// it) ends the pause by no auto-repeat; a new key does.
TEST_F(StartUpTest, AnArrowHeldIntoAPauseDoesNotEndItByItsRepeats) {
  CharacterAtTheStart({"SAY 20 02 031 000 Hello", "PAUSE 0000", "VAR 01 + 00001", "STOP"});

  std::string script = "at 0 press Right\n";
  for (int i = 0; i < 100; ++i) script += "at " + std::to_string(0.7 + 0.04 * i) + " repeat Right\n";
  script += "at 5 release Right\nat 5.5 key Space\nat 7 key Escape\n";
  plat::harness::Session run(GameRun(20));
  ASSERT_EQ(run.AddScript(script), "");
  const auto played = std::make_unique<World>();
  double pauseOver = 0;
  run.OnFrame([&](const plat::core::Frame&) {
    if (pauseOver == 0 && played->scriptVars[1] > 0) pauseOver = run.Seconds();
  });
  EXPECT_EQ(run.Run([&] { AdventureMain(*played); }), 0);
  EXPECT_NEAR(pauseOver, 5.5, 0.05);
}

// A key held as the focus goes ends no wait after the return, let go away
// from the window or held on through the return (the keyboard's repeats
// after it are no press): the pause waits for the Space typed after the
// return, and the choice takes it where the keys typed before the loss
// left the highlight.
TEST_F(StartUpTest, AKeyHeldIntoAFocusLossEndsNoWaitAfterTheReturn) {
  const std::vector<std::string> pause = {"SAY 20 02 031 000 Hello", "PAUSE 0000", "VAR 01 + 00001", "STOP"};
  const std::vector<std::string> choice = {"CHOICE 1 05 05 000 000 One", "CHOICE 2 06 05 000 000 Two",
                                           "CHOICE 3 07 05 000 000 Three", "CHOOSE 000 3", "VAR 01 + 00001",
                                           "STOP"};
  // Pressed at `at`, the focus lost at 1 s.
  const auto held = [](const std::string& key, double at, bool heldOn) {
    std::string lines = "at " + std::to_string(at) + " press " + key + "\nat 1 focus-lost\n";
    if (!heldOn) return lines + "at 1.2 release " + key + "\n";
    for (int i = 0; i < 50; ++i) lines += "at " + std::to_string(1.7 + 0.04 * i) + " repeat " + key + "\n";
    return lines + "at 5 release " + key + "\n";
  };
  struct Case {
    const char* what;
    std::vector<std::string> quest;
    std::string keys;
    int chosen;  // the choice's slot; 0 for the pause
  };
  const Case cases[] = {
      {"the walk's arrow let go away", pause, held("Right", 0, false), 0},
      {"the walk's arrow held on", pause, held("Right", 0, true), 0},
      {"the walk's arrow held on into a choice", choice, held("Down", 0, true), 1},
      {"an arrow pressed in the choice, held on", choice, held("Down", 0.5, true), 2},
      {"an arrow tapped in the choice before the loss", choice, "at 0.5 key Down\nat 1 focus-lost\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterAtTheStart(c.quest);
    plat::harness::Session run(GameRun(20));
    // The character talks again later: q ends the game in its choice.
    ASSERT_EQ(run.AddScript(c.keys + "at 5.5 key Space\nat 7 key Escape\nat 7.5 key q\n"), "");
    const auto played = std::make_unique<World>();
    double over = 0;
    int chosen = 0;
    run.OnFrame([&](const plat::core::Frame&) {
      if (over > 0 || played->scriptVars[1] == 0) return;
      over = run.Seconds();
      if (c.chosen > 0) chosen = menuCursor;
    });
    EXPECT_EQ(run.Run([&] { AdventureMain(*played); }), 0);
    EXPECT_NEAR(over, 5.5, 0.05);
    EXPECT_EQ(chosen, c.chosen);
  }
}

}  // namespace
}  // namespace adventure::game

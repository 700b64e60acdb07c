// The editor makes a map in a fresh sample world, saves it as
// the game's first map, and the game loads it and walks the hero on it
// until the wall the editor built stops him.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "adventure/editor/editor_state.h"
#include "adventure/editor/tests/editor_run.h"
#include "adventure/game/program.h"
#include "adventure/game/world.h"
#include "platform/harness/session.h"

namespace adventure::editor {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// The view cell of map cell (column, row) with the view scrolled by (0, scrollRow).
std::string CellClick(int column, int row, int scrollRow = 0) {
  return std::to_string(32 + 32 * column + 16) + " " + std::to_string(64 + 32 * (row - scrollRow) + 16);
}

TEST(EditorAndGame, TheGameWalksTheHeroOnTheMapTheEditorSaved) {
  EditorFolder folder;
  const std::string command = std::string(ASSETGEN) + " tilegame " + folder.path().string();
  ASSERT_EQ(std::system(command.c_str()), 0) << "the sample world";

  // A new 20 x 15 map; slot 1 shows the sample's "grass" and is painted on
  // cell (3, 4); a solid wall down column 13, right of where the hero starts
  // (map (288, 352), cell (9, 11)); saved as the game's first map.
  constexpr int kWall = 13;
  std::string script = "at 0.5 click 16 16\n"
                       "at 0.7 click 590 112 right\nat 0.9 type g\\n\nat 1.0 type grass\\n\nat 1.1 type 1\\n\n"
                       "at 1.3 click 590 112\nat 1.4 click " + CellClick(3, 4) + "\n"
                       "at 1.6 click 140 16\n";
  double t = 1.8;
  const auto at = [&](double step, const std::string& event) {
    script += "at " + std::to_string(t) + " " + event + "\n";
    t += step;
  };
  for (int row = 0; row < 12; ++row) at(0.1, "click " + CellClick(kWall, row));
  for (int step = 0; step < 4; ++step) at(0.4, "click 288 460");  // the view down to row 3 (the most)
  for (int row = 12; row < 15; ++row) at(0.2, "click " + CellClick(kWall, row, 3));
  at(0.2, "click 80 16");
  at(0.3, "type landb6\\n");
  at(0, "key Escape");
  ASSERT_EQ(RunEditor(script), 0);
  ASSERT_EQ(editorState.scrollRow, 3);
  ASSERT_EQ(editorState.changed, 0) << "saved";

  plat::harness::Options options;
  options.face = plat::core::Face::kV2;
  options.timeLimit = 60;
  plat::harness::Session game(options);
  ASSERT_EQ(game.AddScript("at 0.5 press Right\nat 4 release Right\nat 4.5 key Escape\n"), "");
  const auto world = std::make_unique<game::World>();
  ASSERT_EQ(game.Run([&] { game::AdventureMain(*world); }), 0);
  EXPECT_EQ(world->mapName, "landb6");
  EXPECT_EQ(world->mapColumns, 20);
  EXPECT_EQ(world->mapRows, 15);
  EXPECT_EQ(world->tileNames[1], "grass");
  EXPECT_EQ(world->mapCells.Get(3, 4), 101);
  for (int row = 0; row < 15; ++row) EXPECT_EQ(world->mapCells.Get(kWall, row), 200) << "row " << row;
  EXPECT_GT(world->HeroMapX(), 288) << "the hero walked right";
  EXPECT_LE(world->HeroMapX() + 32, 32 * kWall) << "and the wall stopped him";
}

}  // namespace
}  // namespace adventure::editor

// Every edge of every sample map, walked: where an edge cell can be stood
// on, walking off it leads into a map that is there; where it is solid, the
// hero walking at it from inside never leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "adventure/game/startup.h"
#include "adventure/game/world_loop.h"
#include "fixture.h"

namespace adventure::game {
namespace {

namespace fs = std::filesystem;
using testing::PlaceHeroAt;
using testing::RunHeadless;
using testing::world;

struct Way {
  Side side;
  const char* key;
  int dc, dr;  // one cell outward
};
constexpr Way kWays[] = {{kNorth, "Up", 0, -1}, {kEast, "Right", 1, 0}, {kSouth, "Down", 0, 1}, {kWest, "Left", -1, 0}};

bool Solid(int c, int r) { return world.mapCells.Get(c, r) >= 200 && world.mapCells.Get(c, r) <= 299; }

// Walks outward for up to 40 frames from map cell (c, r), the camera placed
// so that the cell lies in the view at the map's edge; true when the hero
// left the map.
bool WalkOff(int c, int r) {
  world.cameraCol = std::clamp(c - 10, 0, std::max(0, world.mapColumns - 20));
  world.cameraRow = std::clamp(r - 7, 0, std::max(0, world.mapRows - 15));
  world.scrollX = world.scrollY = 0;
  PlaceHeroAt(c * 32, r * 32);
  for (int frame = 0; frame < 40; ++frame) {
    PushOutOfSolidCells(world);
    WalkHero(world);
    SettleScroll(world);
    if (CheckMapEdges(world)) return true;
  }
  return false;
}

TEST(SampleWorld, EveryEdgeStopsTheHeroOrLeadsIntoAMap) {
  int maps = 0;
  for (const auto& entry : fs::directory_iterator("maps")) {
    const std::string stem = entry.path().stem().string();
    ++maps;
    for (const Way& way : kWays) {
      RunHeadless(std::string("at 0 press ") + way.key, [&] {
        ResetWorldState(world);
        world.mapName = stem;
        LoadMap(world);
        const int columns = world.mapColumns, rows = world.mapRows;
        const int along = way.dc == 0 ? columns : rows;
        for (int i = 0; i < along; ++i) {
          const int c = way.dc == 0 ? i : (way.dc > 0 ? columns - 1 : 0);
          const int r = way.dr == 0 ? i : (way.dr > 0 ? rows - 1 : 0);
          SCOPED_TRACE(stem + " cell " + std::to_string(c) + "," + std::to_string(r) + " walking " + way.key);
          world.mapName = stem;
          if (!Solid(c, r)) {
            ASSERT_TRUE(WalkOff(c, r)) << "a walkable edge cell holds the hero";
            EXPECT_TRUE(fs::is_regular_file("maps/" + world.mapName + ".ma3")) << "leads to " << world.mapName;
            EXPECT_EQ(world.mapName, world.neighbours[static_cast<std::size_t>(way.side)].mapName);
          } else if (!Solid(c - way.dc, r - way.dr)) {
            EXPECT_FALSE(WalkOff(c - way.dc, r - way.dr)) << "walked through a solid edge to " << world.mapName;
          }
        }
      });
    }
  }
  EXPECT_EQ(maps, 3);
}

}  // namespace
}  // namespace adventure::game

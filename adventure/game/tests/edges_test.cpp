// The sample world's ways in and out. Every edge of every map, walked:
// where an edge cell can be stood on, walking off it leads into a map that
// is there; where it is solid, the hero walking at it from inside never
// leaves. Every place a warp or a quest script puts the hero: never inside a
// warp (standing still would send him on again, and back), and with a way on
// that he can walk to.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "adventure/common/player_start.h"
#include "adventure/game/quest.h"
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

bool SolidCell(const CellGrid& cells, std::int64_t c, std::int64_t r) {
  return cells.Get(c, r) >= 200 && cells.Get(c, r) <= 299;
}
bool Solid(int c, int r) { return SolidCell(world.mapCells, c, r); }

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

// ------------------------------------------------------------ arrivals

bool Within(std::int64_t a, std::int64_t b) { return a >= b - 31 && a <= b + 31; }
bool MovesTheHero(const Warp& w) { return !IsBlankName(w.target) && w.target != kCinemaTarget; }

// A place the hero can be put, in map pixels, and what put him there.
struct Arrival {
  std::string map;
  std::int64_t x, y;
  std::string by;
};

struct SampleMap {
  std::unique_ptr<MapFile> file = std::make_unique<MapFile>();
  std::vector<Warp> warps;  // the file's, and where its characters' WCODE lines move them
};

// Every map, every arrival its warps and the quest scripts' WARP lines give.
struct SampleWorld {
  std::map<std::string, SampleMap> maps;
  std::vector<Arrival> arrivals;
};

SampleWorld ReadSampleWorld() {
  SampleWorld w;
  const auto scratch = std::make_unique<World>();
  const auto npc = std::make_unique<NpcFile>();
  for (const auto& entry : fs::directory_iterator("maps")) {
    SampleMap& m = w.maps[entry.path().stem().string()];
    ReadMapFile(GameMapPath(entry.path().stem().string()), *m.file);
    m.warps.assign(m.file->warps.begin(), m.file->warps.end());
    for (const MapCharacter& who : m.file->characters) {
      if (IsBlankName(who.name)) continue;
      ReadNpcFile(GameNpcPath(who.name), *npc);
      scratch->warps = m.file->warps;
      for (int i = 0; i < npc->questScript.count; ++i)
        if (npc->questScript.Line(i).starts_with("WCODE")) ExecuteQuestLine(*scratch, npc->questScript.Line(i));
      for (std::size_t k = 0; k < scratch->warps.size(); ++k)
        if (!(scratch->warps[k] == m.file->warps[k])) m.warps.push_back(scratch->warps[k]);
    }
  }
  const ReturnPoint start = ReadPlayerStartFile("pelm.qst").returnPoint;
  for (const auto& [stem, m] : w.maps) {
    for (const Warp& warp : m.warps) {
      if (!MovesTheHero(warp)) continue;
      const std::string by = "a warp on " + stem;
      if (warp.target != kReturnTarget) {
        w.arrivals.push_back({warp.target, warp.cameraCol * 32LL + warp.heroX, warp.cameraRow * 32LL + warp.heroY, by});
        continue;
      }
      // Back to where the last warp took him from: the start file's place,
      // or inside any warp that leads to this map.
      w.arrivals.push_back({start.mapName, start.cameraCol * 32LL + start.heroX, start.cameraRow * 32LL + start.heroY,
                            by + " before any other"});
      for (const auto& [from, other] : w.maps)
        for (const Warp& into : other.warps)
          if (into.target == stem) w.arrivals.push_back({from, into.x, into.y, by + " back to " + from});
    }
  }
  for (const auto& entry : fs::directory_iterator("npcs")) {
    ReadNpcFile(GameNpcPath(entry.path().stem().string()), *npc);
    for (int i = 0; i < npc->questScript.count; ++i) {
      if (!npc->questScript.Line(i).starts_with("WARP")) continue;
      ExecuteQuestLine(*scratch, npc->questScript.Line(i));
      w.arrivals.push_back({scratch->mapName, scratch->HeroMapX(), scratch->HeroMapY(),
                            "the script of " + entry.path().stem().string()});
    }
  }
  return w;
}

// The cells the hero can walk to from (x, y), a cell at a time.
std::vector<std::vector<bool>> Reachable(const MapFile& m, std::int64_t x, std::int64_t y) {
  std::vector<std::vector<bool>> seen(static_cast<std::size_t>(m.columns),
                                      std::vector<bool>(static_cast<std::size_t>(m.rows)));
  std::queue<std::pair<std::int64_t, std::int64_t>> next;
  next.push({(x + 16) / 32, (y + 16) / 32});
  while (!next.empty()) {
    const auto [c, r] = next.front();
    next.pop();
    if (c < 0 || r < 0 || c >= m.columns || r >= m.rows || SolidCell(m.cells, c, r)) continue;
    if (seen[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)]) continue;
    seen[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = true;
    for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) next.push({c + dc, r + dr});
  }
  return seen;
}

// A way on from the reached cells: an edge into a map that is there, or a
// warp that takes him beyond them.
bool HasWayOn(const std::string& stem, const MapFile& m, const std::vector<std::vector<bool>>& reached) {
  const auto at = [&](std::int64_t c, std::int64_t r) {
    return c >= 0 && r >= 0 && c < m.columns && r < m.rows &&
           reached[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
  };
  for (std::int64_t c = 0; c < m.columns; ++c) {
    for (std::int64_t r = 0; r < m.rows; ++r) {
      if (!at(c, r)) continue;
      const bool edge[4] = {r == 0, c == m.columns - 1, r == m.rows - 1, c == 0};  // north, east, south, west
      for (std::size_t side = 0; side < 4; ++side)
        if (edge[side] && fs::is_regular_file(GameMapPath(m.neighbours[side].mapName))) return true;
      for (const Warp& w : m.warps) {
        if (!MovesTheHero(w) || !Within(c * 32, w.x) || !Within(r * 32, w.y)) continue;
        const std::int64_t toX = w.cameraCol * 32LL + w.heroX, toY = w.cameraRow * 32LL + w.heroY;
        if (w.target != stem || !at((toX + 16) / 32, (toY + 16) / 32)) return true;
      }
    }
  }
  return false;
}

TEST(SampleWorld, EveryArrivalIsOutsideAnyWarpAndHasAWayOn) {
  RunHeadless("", [] {
    const SampleWorld w = ReadSampleWorld();
    EXPECT_GE(w.arrivals.size(), 4u);
    for (const Arrival& a : w.arrivals) {
      SCOPED_TRACE(a.map + " at " + std::to_string(a.x) + "," + std::to_string(a.y) + ", put there by " + a.by);
      const auto found = w.maps.find(a.map);
      ASSERT_NE(found, w.maps.end()) << "a map that is not there";
      const SampleMap& m = found->second;
      for (const Warp& warp : m.warps)
        EXPECT_FALSE(MovesTheHero(warp) && Within(a.x, warp.x) && Within(a.y, warp.y))
            << "inside the warp at " << warp.x << "," << warp.y << " to " << warp.target;
      EXPECT_FALSE(SolidCell(m.file->cells, (a.x + 16) / 32, (a.y + 16) / 32)) << "in a solid cell";
      EXPECT_TRUE(HasWayOn(a.map, *m.file, Reachable(*m.file, a.x, a.y))) << "no way on by walking";
    }
  });
}

}  // namespace
}  // namespace adventure::game

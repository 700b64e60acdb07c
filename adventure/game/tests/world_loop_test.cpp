// The world loop's rules, each on a small map built in memory, run headless
// on the virtual clock with held keys where a rule reads them.
#include <gtest/gtest.h>

#include "adventure/common/tests/game_folder.h"
#include "adventure/game/world_loop.h"
#include "fixture.h"
#include "platform/v2.h"

namespace adventure::game {
namespace {

using testing::PlaceHeroAt;
using testing::RunHeadless;
using testing::SmallWorld;
using testing::world;
namespace v2 = plat::v2;

// Slots are tried in order, and a slot fires when the hero is within 31 pixels of its x and y.
// Slot 0 matches exactly but is blank, so slot 3 at (120, 80), 20 pixels off on each axis, fires
// before slot 5 gets its turn.
TEST(Warps, TheFirstMatchingSlotFiresAndBlankTargetsNever) {
  RunHeadless("", [] {
    SmallWorld();
    PlaceHeroAt(100, 100);
    world.warps[0] = Warp{100, 100, kBlank, 1, 1, 1, 1};
    world.warps[3] = Warp{120, 80, "east", 64, 96, 2, 3};
    world.warps[5] = Warp{100, 100, "west", 0, 0, 0, 0};
    world.mapName = "home";
    ASSERT_TRUE(CheckWarps(world));
    EXPECT_EQ(world.mapName, "east");
    EXPECT_EQ(world.heroX, 64);
    EXPECT_EQ(world.heroY, 96);
    EXPECT_EQ(world.cameraCol, 2);
    EXPECT_EQ(world.cameraRow, 3);
    // The return point keeps the map and hero position from before the jump, and the 80-frame
    // cooldown and the pending reveal are set along with it.
    EXPECT_EQ(world.returnPoint.mapName, "home");
    EXPECT_EQ(world.returnPoint.heroX, 100);
    EXPECT_EQ(world.warpCooldown, 80);
    EXPECT_EQ(world.revealPending, 1);

    // A blank slot never fires, wherever the hero stands.
    SmallWorld();
    PlaceHeroAt(100, 100);
    world.warps[0] = Warp{100, 100, kBlank, 0, 0, 0, 0};
    EXPECT_FALSE(CheckWarps(world));
    // Just outside the box of +-31 pixels.
    world.warps[1] = Warp{132, 100, "far", 0, 0, 0, 0};
    // 132 is 32 pixels from the hero, one past the box; 131 is inside it.
    EXPECT_FALSE(CheckWarps(world));
    world.warps[1].x = 131;
    EXPECT_TRUE(CheckWarps(world));
  });
}

TEST(Warps, ReturnAndCinemaAndTheCooldown) {
  RunHeadless("", [] {
    SmallWorld();
    world.returnPoint = ReturnPoint{"start", 40, 50, 1, 2};
    world.mapName = "inside";
    PlaceHeroAt(64, 64);
    world.warps[2] = Warp{64, 64, kReturnTarget, 0, 0, 0, 0};
    // A return-target warp takes map, hero and camera from the return point and leaves that point
    // as it was.
    ASSERT_TRUE(CheckWarps(world));
    EXPECT_EQ(world.mapName, "start");
    EXPECT_EQ(world.heroX, 40);
    EXPECT_EQ(world.heroY, 50);
    EXPECT_EQ(world.cameraCol, 1);
    EXPECT_EQ(world.cameraRow, 2);
    EXPECT_EQ(world.returnPoint.mapName, "start") << "the return point stays";

    // The hero still stands on a warp: nothing fires for 80 frames.
    SmallWorld();
    world.mapName = "hall";
    PlaceHeroAt(64, 64);
    world.scrollX = 5;
    world.warps[0] = Warp{64, 64, kCinemaTarget, 9, 9, 9, 9};
    // A cinema-target warp still reports a fire but keeps the map and the hero, resetting only the
    // scroll.
    ASSERT_TRUE(CheckWarps(world));
    EXPECT_EQ(world.mapName, "hall");
    EXPECT_EQ(world.heroX, 64);
    EXPECT_EQ(world.scrollX, 0);
    // Each AdvanceClock takes one frame off the cooldown set when the warp fired. After 79 frames
    // the slot the hero stands on is still held; the 80th frees it.
    for (int frame = 0; frame < 79; ++frame) AdvanceClock(world);
    EXPECT_FALSE(CheckWarps(world));
    AdvanceClock(world);
    EXPECT_TRUE(CheckWarps(world));
  });
}

TEST(Contacts, PushTheHeroOffTheEdgeAndStartTheScriptUnlessCoolingDown) {
  RunHeadless("", [] {
    SmallWorld();
    world.npcs[4].name = "smith";
    world.npcs[4].x = 200;
    world.npcs[4].y = 200;
    PlaceHeroAt(231, 169);  // on the box's right and top edges
    auto start = CheckContacts(world);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->npc, 4);
    EXPECT_EQ(start->line, 0);
    EXPECT_EQ(world.HeroMapX(), 232);
    EXPECT_EQ(world.HeroMapY(), 168);

    PlaceHeroAt(215, 220);  // inside, on no edge: no push, but a talk
    world.talkCooldown = 5;
    // Inside the box but on no edge, the hero is not moved, and a talk cooldown above zero holds
    // the quest back.
    EXPECT_FALSE(CheckContacts(world));
    EXPECT_EQ(world.HeroMapX(), 215);

    world.npcs[4].name = kBlank;
    world.talkCooldown = 0;
    // A blank character never starts a quest, even once the cooldown is spent.
    EXPECT_FALSE(CheckContacts(world));
  });
}

TEST(Contacts, ACharacterWalkingIntoTheHeroIsPushedBackAndTalks) {
  RunHeadless("", [] {
    SmallWorld();
    world.npcs[11].name = "dog";
    PlaceHeroAt(300, 300);
    world.npcs[11].x = 331;
    world.npcs[11].y = 269;
    // Here the character, not the hero, is pushed one pixel out of the box, from (331, 269) to
    // (332, 268), and it still starts its quest.
    auto start = CheckReverseContacts(world);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->npc, 11);
    EXPECT_EQ(world.npcs[11].x, 332);
    EXPECT_EQ(world.npcs[11].y, 268);
    EXPECT_EQ(world.HeroMapX(), 300);
  });
}

TEST(SolidCells, PushEveryFigureOnAnEdgeButOnlyInsideTheViewBlock) {
  RunHeadless("", [] {
    SmallWorld(40, 30);
    world.mapCells.Set(5, 5, 203);
    // The values 200 to 299 used here count as solid and 300 does not. Only the 20 by 15 block of
    // cells from the camera is checked, so column 25 pushes nobody.
    world.mapCells.Set(25, 5, 299);  // outside the 20 x 15 block from camera (0, 0)
    world.npcs[0].name = kBlank;     // blank characters are pushed too
    world.npcs[0].x = 5 * 32 + 31;
    world.npcs[0].y = 5 * 32;
    world.npcs[1].name = "walker";
    world.npcs[1].x = 25 * 32 - 31;
    world.npcs[1].y = 5 * 32;
    PlaceHeroAt(5 * 32, 5 * 32 - 31);
    PushOutOfSolidCells(world);
    // Both figures on an edge of cell (5, 5) go out by one pixel, the character to 192 and the
    // hero to 128; the walker on column 25's edge stays.
    EXPECT_EQ(world.npcs[0].x, 5 * 32 + 32);
    EXPECT_EQ(world.HeroMapY(), 5 * 32 - 32);
    EXPECT_EQ(world.npcs[1].x, 25 * 32 - 31);
    world.mapCells.Set(5, 5, 300);  // not solid
    PlaceHeroAt(5 * 32, 5 * 32 - 31);
    PushOutOfSolidCells(world);
    EXPECT_EQ(world.HeroMapY(), 5 * 32 - 31);
  });
}

TEST(SolidCells, WalkingIntoOneNeverGetsCloser) {
  RunHeadless("at 0 press Right", [] {
    SmallWorld();
    world.mapCells.Set(10, 5, 200);
    PlaceHeroAt(10 * 32 - 40, 5 * 32);
    // Holding Right moves the hero from 280 toward the cell at 320 until he reaches its box edge
    // at 289, short of the 310 that 30 unhindered frames would give.
    for (int frame = 0; frame < 30; ++frame) ASSERT_EQ(RunFrame(world).kind, FrameEnd::kNextFrame);
    EXPECT_EQ(world.HeroMapX(), 10 * 32 - 31) << "walked onto the edge, drawn there next frame";
    RunFrame(world);
    EXPECT_EQ(world.HeroMapX(), 10 * 32 - 31);
  });
}

TEST(Walking, LeftFromCameraColumnThreeSlidesTheViewAndSettlesEvery32Frames) {
  RunHeadless("at 0 press Left", [] {
    SmallWorld(40, 15);
    world.cameraCol = 3;
    world.heroX = 160;
    world.heroY = 200;
    const std::int64_t startX = world.HeroMapX();
    for (int frame = 1; frame <= 64; ++frame) {
      RunFrame(world);
      // The hero moves one pixel a frame on the map while heroX plus scrollX stays 160. After 64
      // frames, two cells of 32, the camera has gone from column 3 to 1 with no scroll left over.
      ASSERT_EQ(world.HeroMapX(), startX - frame);
      ASSERT_EQ(world.heroX + world.scrollX, 160) << "the hero keeps his place on the screen";
    }
    EXPECT_EQ(world.cameraCol, 1);
    EXPECT_EQ(world.scrollX, 0);
    EXPECT_EQ(world.heroFacing, 3);
    EXPECT_EQ(world.heroFrame, 2);
  });
}

TEST(Walking, UpAndDownTogetherStayPutFaceDownAndAnimateTwiceAsFast) {
  RunHeadless("at 0 press Up\nat 0 press Down", [] {
    SmallWorld();
    PlaceHeroAt(300, 200);
    for (int frame = 0; frame < 25; ++frame) RunFrame(world);
    // The opposite keys cancel: the hero stays at 200 but turns to facing 2, and his frame still
    // moves.
    EXPECT_EQ(world.HeroMapY(), 200);
    EXPECT_EQ(world.heroFacing, 2);
    EXPECT_EQ(world.heroFrame, 2);
  });
}

TEST(MapEdges, EachSideLoadsItsNeighbourAtTheEntryPositionAndTheCameraRule) {
  // Each row sets one side's start value on its neighbour and gives the hero and camera expected
  // after CheckMapEdges.
  struct Case {
    const char* name;
    int heroX, heroY;
    int side;
    int start;  // the used start value of that side
    int wantHeroX, wantHeroY, wantCol, wantRow;
    bool mapThere = true;
  };
  // Crossing a side puts the hero just inside the far side: x -1 gives 600, x 608 gives 8, y -1
  // gives 440 and y 449 gives 8. A start below 99 becomes the camera column or row (7, 0), while
  // 99 and 150 keep 3 and 4. A missing file holds the hero at the edge instead (607, 448, 0).
  const Case cases[] = {
      {"west, below 99", -1, 100, kWest, 7, 600, 100, 7, 4},
      {"east, 99 keeps", 608, 100, kEast, 99, 8, 100, 3, 4},
      {"north, below 99", 100, -1, kNorth, 0, 100, 440, 3, 0},
      {"south, 150 keeps", 100, 449, kSouth, 150, 100, 8, 3, 4},
      {"inside the edges", 607, 448, kSouth, 0, 607, 448, 3, 4},
      // A neighbour whose file is not there holds the hero at the edge.
      {"east, no such map", 608, 100, kEast, 0, 607, 100, 3, 4, false},
      {"south, no such map", 100, 449, kSouth, 0, 100, 448, 3, 4, false},
      {"west, no such map", -1, 100, kWest, 7, 0, 100, 3, 4, false},
  };
  adventure::testing::GameFolder dir;
  // The empty map files let n, e, s and w be found for loading; "gone" has no file, which the
  // no-such-map rows rely on.
  for (const char* stem : {"n", "e", "s", "w"}) dir.Write(std::string("maps/") + stem + ".ma3", "");
  RunHeadless("", [&] {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.name);
      SmallWorld();
      world.neighbours = {Neighbour{"n", 1, 2}, Neighbour{"e", 1, 2}, Neighbour{"s", 1, 2}, Neighbour{"w", 1, 2}};
      Neighbour& n = world.neighbours[static_cast<std::size_t>(k.side)];
      (k.side == kEast || k.side == kWest ? n.xStart : n.yStart) = k.start;
      if (!k.mapThere) n.mapName = "gone";
      world.mapName = "here";
      world.cameraCol = 3;
      world.cameraRow = 4;
      world.heroX = k.heroX;
      world.heroY = k.heroY;
      const bool left = CheckMapEdges(world);
      // A crossing is reported only when the neighbour's file exists and the hero was actually
      // moved; the inside row moves nobody.
      EXPECT_EQ(left, k.mapThere && (k.wantHeroX != k.heroX || k.wantHeroY != k.heroY));
      EXPECT_EQ(world.mapName, left ? n.mapName : "here");
      EXPECT_EQ(world.heroX, k.wantHeroX);
      EXPECT_EQ(world.heroY, k.wantHeroY);
      EXPECT_EQ(world.cameraCol, k.wantCol);
      EXPECT_EQ(world.cameraRow, k.wantRow);
    }
  });
}

TEST(FrameOrder, AWarpWinsOverTheEdgeAndAHandOverSkipsTheClock) {
  RunHeadless("at 0 press Right", [] {
    SmallWorld();
    world.neighbours[kEast] = Neighbour{"east", 0, 0};
    world.heroX = 607;
    world.heroY = 100;
    world.warps[0] = Warp{607, 100, "warped", 5, 5, 0, 0};
    // The hero at 607 holding Right would leave by the east side, but the warp under him fires
    // first and loads "warped".
    EXPECT_EQ(RunFrame(world).kind, FrameEnd::kLoadMap);
    EXPECT_EQ(world.mapName, "warped");

    // A contact hands over before the keys and the clock.
    SmallWorld();
    world.npcs[2].name = "talker";
    world.npcs[2].x = 100;
    world.npcs[2].y = 100;
    PlaceHeroAt(110, 100);
    const FrameEnd end = RunFrame(world);
    EXPECT_EQ(end.kind, FrameEnd::kQuest);
    EXPECT_EQ(end.quest.npc, 2);
    // A clockTick still at 0 shows AdvanceClock was skipped on the frame that handed over to the
    // quest, and the hero did not walk although Right is held.
    EXPECT_EQ(world.clockTick, 0);
    EXPECT_EQ(world.HeroMapX(), 110) << "the walk was skipped";
  });
}

TEST(Clock, AStepEvery200FramesCostsATenthOfEnergyAndWrapsAt240) {
  RunHeadless("", [] {
    SmallWorld();
    world.timeOfDay = 239;
    world.energy = 0.05;
    world.talkCooldown = 3;
    world.warpCooldown = 1;
    // 199 frames leave the time unchanged but run both cooldowns down to zero, where they stay.
    for (int frame = 0; frame < 199; ++frame) AdvanceClock(world);
    EXPECT_EQ(world.timeOfDay, 239);
    EXPECT_EQ(world.talkCooldown, 0);
    EXPECT_EQ(world.warpCooldown, 0);
    AdvanceClock(world);
    // The 200th frame steps 239 round to 0, restarts the tick count and takes 0.1 energy, leaving
    // -0.05.
    EXPECT_EQ(world.timeOfDay, 0);
    EXPECT_EQ(world.clockTick, 0);
    EXPECT_DOUBLE_EQ(world.energy, 0.05 - 0.1) << "not clamped";

    // A shift or TIME can leave exactly 240: the next frame makes it 0, so
    // the clock goes round again rather than counting on past midnight.
    world.timeOfDay = 240;
    world.clockTick = 5;
    // 240 is turned to 0 on a frame that is no step: the tick goes from 5 to 6 and nothing else of
    // the step happens.
    AdvanceClock(world);
    EXPECT_EQ(world.timeOfDay, 0);
    EXPECT_EQ(world.clockTick, 6);
  });
}

TEST(Keys, EscapeEndsTheGameWithStatusZero) {
  EXPECT_EQ(RunHeadless("at 0 press Escape", [] {
              SmallWorld();
              // The loop never leaves on its own: the held Escape ends the program from inside
              // RunFrame, and RunHeadless reports status 0.
              for (;;) RunFrame(world);
            }),
            0);
}

TEST(View, CellsBeyondTheArrayReadAsTileZero) {
  RunHeadless("", [] {
    SmallWorld(5, 5);
    // Tile 0 plain colour 20, tile 5 colour 25 (drawn over tile 0).
    v2::ClearScreen();
    v2::DrawLine(0, 0, 31, 31, 20, plat::core::LineKind::FilledBox);
    v2::DrawLine(5 * 32, 0, 5 * 32 + 31, 31, 25, plat::core::LineKind::FilledBox);
    // The captured 256 by 128 image becomes the tile sheet, with tile 0 at its origin in colour 20
    // and tile 5 at x 160 in colour 25.
    world.tileSheet.reset(v2::GetImage(0, 0, 255, 127));
    for (int r = 0; r <= 14; ++r)
      for (int c = 94; c <= 100; ++c) world.mapCells.Set(c, r, 105);
    world.mapCells.Set(100, 5, 205);  // solid, at the array's last column
    // Per the checks below, view (5, 1) shows cell (100, 0), and each view column to its right is
    // one map column further.
    world.cameraCol = 95;  // the view reaches columns 94..115, rows -2..14
    world.cameraRow = -1;
    v2::ClearScreen();
    DrawView(world);
    auto shown = [](int viewCol, int viewRow) { return v2::ReadPixel(viewCol * 32 + 16, viewRow * 32 + 16); };
    EXPECT_EQ(shown(5, 1), 25u) << "column 100, row 0: inside the array";
    EXPECT_EQ(shown(6, 1), 20u) << "column 101: beyond it, tile 0";
    EXPECT_EQ(shown(19, 14), 20u) << "column 114";
    EXPECT_EQ(shown(5, 0), 20u) << "row -1";

    // Beyond the array nothing is solid: a hero on the edge of the box of
    // column 101 stays, on the edge of column 100's he is pushed.
    PlaceHeroAt(101 * 32 + 31, 6 * 32);
    PushOutOfSolidCells(world);
    // Column 101 lies past the array and reads as tile 0, so a hero on its box edge stays put.
    // Cell (100, 5) holds 205, so the hero on its left edge is pushed one pixel out, to 3168.
    EXPECT_EQ(world.HeroMapX(), 101 * 32 + 31);
    PlaceHeroAt(100 * 32 - 31, 5 * 32);
    PushOutOfSolidCells(world);
    EXPECT_EQ(world.HeroMapX(), 100 * 32 - 32);
  });
}

}  // namespace
}  // namespace adventure::game

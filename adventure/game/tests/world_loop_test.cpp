// The world loop's rules, each on a small map built in memory, run headless
// on the virtual clock with held keys where a rule reads them.
#include <gtest/gtest.h>

#include "adventure/game/world_loop.h"
#include "fixture.h"

namespace adventure::game {
namespace {

using testing::PlaceHeroAt;
using testing::RunHeadless;
using testing::SmallWorld;

TEST(Warps, TheFirstMatchingSlotFiresAndBlankTargetsNever) {
  RunHeadless("", [] {
    SmallWorld();
    PlaceHeroAt(100, 100);
    warps[0] = Warp{100, 100, kBlank, 1, 1, 1, 1};
    warps[3] = Warp{120, 80, "east", 64, 96, 2, 3};
    warps[5] = Warp{100, 100, "west", 0, 0, 0, 0};
    mapName = "home";
    ASSERT_TRUE(CheckWarps());
    EXPECT_EQ(mapName, "east");
    EXPECT_EQ(heroX, 64);
    EXPECT_EQ(heroY, 96);
    EXPECT_EQ(cameraCol, 2);
    EXPECT_EQ(cameraRow, 3);
    EXPECT_EQ(returnPoint.mapName, "home");
    EXPECT_EQ(returnPoint.heroX, 100);
    EXPECT_EQ(warpCooldown, 80);
    EXPECT_EQ(revealPending, 1);

    // A blank slot never fires, wherever the hero stands.
    SmallWorld();
    PlaceHeroAt(100, 100);
    warps[0] = Warp{100, 100, kBlank, 0, 0, 0, 0};
    EXPECT_FALSE(CheckWarps());
    // Just outside the box of +-31 pixels.
    warps[1] = Warp{132, 100, "far", 0, 0, 0, 0};
    EXPECT_FALSE(CheckWarps());
    warps[1].x = 131;
    EXPECT_TRUE(CheckWarps());
  });
}

TEST(Warps, ReturnAndCinemaAndTheCooldown) {
  RunHeadless("", [] {
    SmallWorld();
    returnPoint = ReturnPoint{"start", 40, 50, 1, 2};
    mapName = "inside";
    PlaceHeroAt(64, 64);
    warps[2] = Warp{64, 64, kReturnTarget, 0, 0, 0, 0};
    ASSERT_TRUE(CheckWarps());
    EXPECT_EQ(mapName, "start");
    EXPECT_EQ(heroX, 40);
    EXPECT_EQ(heroY, 50);
    EXPECT_EQ(cameraCol, 1);
    EXPECT_EQ(cameraRow, 2);
    EXPECT_EQ(returnPoint.mapName, "start") << "the return point stays";

    // The hero still stands on a warp: nothing fires for 80 frames.
    SmallWorld();
    mapName = "hall";
    PlaceHeroAt(64, 64);
    scrollX = 5;
    warps[0] = Warp{64, 64, kCinemaTarget, 9, 9, 9, 9};
    ASSERT_TRUE(CheckWarps());
    EXPECT_EQ(mapName, "hall");
    EXPECT_EQ(heroX, 64);
    EXPECT_EQ(scrollX, 0);
    for (int frame = 0; frame < 79; ++frame) AdvanceClock();
    EXPECT_FALSE(CheckWarps());
    AdvanceClock();
    EXPECT_TRUE(CheckWarps());
  });
}

TEST(Contacts, PushTheHeroOffTheEdgeAndStartTheScriptUnlessCoolingDown) {
  RunHeadless("", [] {
    SmallWorld();
    npcs[4].name = "smith";
    npcs[4].x = 200;
    npcs[4].y = 200;
    PlaceHeroAt(231, 169);  // on the box's right and top edges
    auto start = CheckContacts();
    ASSERT_TRUE(start);
    EXPECT_EQ(start->npc, 4);
    EXPECT_EQ(start->line, 0);
    EXPECT_EQ(HeroMapX(), 232);
    EXPECT_EQ(HeroMapY(), 168);

    PlaceHeroAt(215, 220);  // inside, on no edge: no push, but a talk
    talkCooldown = 5;
    EXPECT_FALSE(CheckContacts());
    EXPECT_EQ(HeroMapX(), 215);

    npcs[4].name = kBlank;
    talkCooldown = 0;
    EXPECT_FALSE(CheckContacts());
  });
}

TEST(Contacts, ACharacterWalkingIntoTheHeroIsPushedBackAndTalks) {
  RunHeadless("", [] {
    SmallWorld();
    npcs[11].name = "dog";
    PlaceHeroAt(300, 300);
    npcs[11].x = 331;
    npcs[11].y = 269;
    auto start = CheckReverseContacts();
    ASSERT_TRUE(start);
    EXPECT_EQ(start->npc, 11);
    EXPECT_EQ(npcs[11].x, 332);
    EXPECT_EQ(npcs[11].y, 268);
    EXPECT_EQ(HeroMapX(), 300);
  });
}

TEST(SolidCells, PushEveryFigureOnAnEdgeButOnlyInsideTheViewBlock) {
  RunHeadless("", [] {
    SmallWorld(40, 30);
    mapCells.Set(5, 5, 203);
    mapCells.Set(25, 5, 299);  // outside the 20 x 15 block from camera (0, 0)
    npcs[0].name = kBlank;     // blank characters are pushed too
    npcs[0].x = 5 * 32 + 31;
    npcs[0].y = 5 * 32;
    npcs[1].name = "walker";
    npcs[1].x = 25 * 32 - 31;
    npcs[1].y = 5 * 32;
    PlaceHeroAt(5 * 32, 5 * 32 - 31);
    PushOutOfSolidCells();
    EXPECT_EQ(npcs[0].x, 5 * 32 + 32);
    EXPECT_EQ(HeroMapY(), 5 * 32 - 32);
    EXPECT_EQ(npcs[1].x, 25 * 32 - 31);
    mapCells.Set(5, 5, 300);  // not solid
    PlaceHeroAt(5 * 32, 5 * 32 - 31);
    PushOutOfSolidCells();
    EXPECT_EQ(HeroMapY(), 5 * 32 - 31);
  });
}

TEST(SolidCells, WalkingIntoOneNeverGetsCloser) {
  RunHeadless("at 0 press Right", [] {
    SmallWorld();
    mapCells.Set(10, 5, 200);
    PlaceHeroAt(10 * 32 - 40, 5 * 32);
    for (int frame = 0; frame < 30; ++frame) ASSERT_EQ(RunFrame().kind, FrameEnd::kNextFrame);
    EXPECT_EQ(HeroMapX(), 10 * 32 - 31) << "walked onto the edge, drawn there next frame";
    RunFrame();
    EXPECT_EQ(HeroMapX(), 10 * 32 - 31);
  });
}

TEST(Walking, LeftFromCameraColumnThreeSlidesTheViewAndSettlesEvery32Frames) {
  RunHeadless("at 0 press Left", [] {
    SmallWorld(40, 15);
    cameraCol = 3;
    heroX = 160;
    heroY = 200;
    const std::int64_t startX = HeroMapX();
    for (int frame = 1; frame <= 64; ++frame) {
      RunFrame();
      ASSERT_EQ(HeroMapX(), startX - frame);
      ASSERT_EQ(heroX + scrollX, 160) << "the hero keeps his place on the screen";
    }
    EXPECT_EQ(cameraCol, 1);
    EXPECT_EQ(scrollX, 0);
    EXPECT_EQ(heroFacing, 3);
    EXPECT_EQ(heroFrame, 2);
  });
}

TEST(Walking, UpAndDownTogetherStayPutFaceDownAndAnimateTwiceAsFast) {
  RunHeadless("at 0 press Up\nat 0 press Down", [] {
    SmallWorld();
    PlaceHeroAt(300, 200);
    for (int frame = 0; frame < 25; ++frame) RunFrame();
    EXPECT_EQ(HeroMapY(), 200);
    EXPECT_EQ(heroFacing, 2);
    EXPECT_EQ(heroFrame, 2);
  });
}

TEST(MapEdges, EachSideLoadsItsNeighbourAtTheEntryPositionAndTheCameraRule) {
  struct Case {
    const char* name;
    int heroX, heroY;
    int side;
    int start;  // the used start value of that side
    int wantHeroX, wantHeroY, wantCol, wantRow;
  };
  const Case cases[] = {
      {"west, below 99", -1, 100, kWest, 7, 600, 100, 7, 4},
      {"east, 99 keeps", 608, 100, kEast, 99, 8, 100, 3, 4},
      {"north, below 99", 100, -1, kNorth, 0, 100, 440, 3, 0},
      {"south, 150 keeps", 100, 449, kSouth, 150, 100, 8, 3, 4},
      {"inside the edges", 607, 448, kSouth, 0, 607, 448, 3, 4},
  };
  RunHeadless("", [&] {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.name);
      SmallWorld();
      neighbours = {Neighbour{"n", 1, 2}, Neighbour{"e", 1, 2}, Neighbour{"s", 1, 2}, Neighbour{"w", 1, 2}};
      Neighbour& n = neighbours[static_cast<std::size_t>(k.side)];
      (k.side == kEast || k.side == kWest ? n.xStart : n.yStart) = k.start;
      mapName = "here";
      cameraCol = 3;
      cameraRow = 4;
      heroX = k.heroX;
      heroY = k.heroY;
      const bool left = CheckMapEdges();
      EXPECT_EQ(left, k.wantHeroX != k.heroX || k.wantHeroY != k.heroY);
      EXPECT_EQ(mapName, left ? n.mapName : "here");
      EXPECT_EQ(heroX, k.wantHeroX);
      EXPECT_EQ(heroY, k.wantHeroY);
      EXPECT_EQ(cameraCol, k.wantCol);
      EXPECT_EQ(cameraRow, k.wantRow);
    }
  });
}

TEST(FrameOrder, AWarpWinsOverTheEdgeAndAHandOverSkipsTheClock) {
  RunHeadless("at 0 press Right", [] {
    SmallWorld();
    neighbours[kEast] = Neighbour{"east", 0, 0};
    heroX = 607;
    heroY = 100;
    warps[0] = Warp{607, 100, "warped", 5, 5, 0, 0};
    EXPECT_EQ(RunFrame().kind, FrameEnd::kLoadMap);
    EXPECT_EQ(mapName, "warped");

    // A contact hands over before the keys and the clock.
    SmallWorld();
    npcs[2].name = "talker";
    npcs[2].x = 100;
    npcs[2].y = 100;
    PlaceHeroAt(110, 100);
    const FrameEnd end = RunFrame();
    EXPECT_EQ(end.kind, FrameEnd::kQuest);
    EXPECT_EQ(end.quest.npc, 2);
    EXPECT_EQ(clockTick, 0);
    EXPECT_EQ(HeroMapX(), 110) << "the walk was skipped";
  });
}

TEST(Clock, AStepEvery200FramesCostsATenthOfEnergyAndWrapsAt240) {
  RunHeadless("", [] {
    SmallWorld();
    timeOfDay = 239;
    energy = 0.05;
    talkCooldown = 3;
    warpCooldown = 1;
    for (int frame = 0; frame < 199; ++frame) AdvanceClock();
    EXPECT_EQ(timeOfDay, 239);
    EXPECT_EQ(talkCooldown, 0);
    EXPECT_EQ(warpCooldown, 0);
    AdvanceClock();
    EXPECT_EQ(timeOfDay, 0);
    EXPECT_EQ(clockTick, 0);
    EXPECT_DOUBLE_EQ(energy, 0.05 - 0.1) << "not clamped";

    // A shift or TIME can leave exactly 240: the next frame makes it 0, so
    // the clock goes round again rather than counting on past midnight.
    timeOfDay = 240;
    clockTick = 5;
    AdvanceClock();
    EXPECT_EQ(timeOfDay, 0);
    EXPECT_EQ(clockTick, 6);
  });
}

TEST(Keys, EscapeEndsTheGameWithStatusZero) {
  EXPECT_EQ(RunHeadless("at 0 press Escape", [] {
              SmallWorld();
              for (;;) RunFrame();
            }),
            0);
}

TEST(View, CellsBeyondTheArrayReadAsTileZero) {
  RunHeadless("", [] {
    SmallWorld(5, 5);
    cameraCol = 95;  // the view reaches columns 94..115, rows -1..15
    cameraRow = -1;
    DrawView();
    PushOutOfSolidCells();
    SUCCEED();
  });
}

}  // namespace
}  // namespace adventure::game

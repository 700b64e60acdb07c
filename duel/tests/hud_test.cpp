// The status area and the arena: the clock, the level, the scores, the life
// bars, the wipe and the version text, as palette indices on the fight screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "duel/frame.h"
#include "duel/round_setup.h"
#include "duel_testing.h"
#include "platform/v1/graphics.h"

namespace duel {
namespace {

using testing::CellFilled;
using testing::DuelSession;
using testing::ScreenShowsText;
using testing::StartRound;

constexpr int kFieldColour = 12, kTextColour = 14;

void DrawStatus() {
  DrawHud();
  DrawScores();
}

TEST(DuelHud, ScoresShowFiveDigitsAndWrap) {
  DuelSession run;
  run.Run([] {
    StartRound(GameMode::vs, StageName::trone);
    struct Case {
      std::int32_t a, b;
      const char* shownA;
      const char* shownB;
    };
    for (const Case& c : {Case{250, 12500, "00250", "12500"}, Case{0, 99990, "00000", "99990"},
                          Case{100240, 99990, "00000", "99990"}}) {
      game.a.score = c.a;
      game.b.score = c.b;
      DrawStatus();
      EXPECT_TRUE(ScreenShowsText(6, 13, c.shownA, kTextColour)) << c.shownA;
      EXPECT_TRUE(ScreenShowsText(6, 24, c.shownB, kTextColour)) << c.shownB;
      // Glyph pixels only, over the field's background.
      EXPECT_EQ(testing::ScreenIndex(12 * 8, 5 * 8), kFieldColour);
    }
    EXPECT_EQ(game.a.score, 0);  // wrapped by itself
    EXPECT_EQ(game.b.score, 99990);
  });
}

TEST(DuelHud, LevelOrClockInTwoDigits) {
  DuelSession run;
  run.Run([] {
    struct Case {
      GameMode mode;
      int level, timer;
      const char* shown;
    };
    using M = GameMode;
    for (const Case& c : {Case{M::solo, 0, 50, "00"}, Case{M::solo, 7, 50, "07"}, Case{M::vs, 3, 65, "65"},
                          Case{M::vs, 3, 7, "07"}, Case{M::vs, 3, 0, "00"}}) {
      StartRound(c.mode, StageName::arene);
      game.opponentLevel = c.level;
      game.roundTimer = c.timer;
      DrawStatus();
      EXPECT_TRUE(ScreenShowsText(6, 20, c.shown, kTextColour)) << c.mode << " " << c.shown;
      EXPECT_TRUE(ScreenShowsText(6, 19, " ", kTextColour));
      EXPECT_TRUE(ScreenShowsText(6, 22, " ", kTextColour));
    }
  });
}

// health -> the cells of A's and B's bars (row 1) that become colour 0.
TEST(DuelHud, LifeBarsLoseABlockAtEachOddHealth) {
  DuelSession run;
  run.Run([] {
    struct Case {
      int health;
      std::vector<int> blankA;  // B's are 32 columns further right
    };
    for (const Case& c : {Case{12, {}}, Case{11, {7}}, Case{10, {}}, Case{7, {5}}, Case{1, {2}},
                          Case{0, {2, 3, 4, 5, 6, 7}}}) {
      StartRound(GameMode::vs, StageName::foret);
      // Both bars in a colour of their own, to see which cells are blanked.
      plat::v1::DrawLine(0, 0, 319, 7, 5, plat::v1::LineKind::FilledBox);
      game.a.health = game.b.health = c.health;
      DrawStatus();
      for (int column = 2; column <= 7; ++column) {
        const bool blank = std::find(c.blankA.begin(), c.blankA.end(), column) != c.blankA.end();
        EXPECT_EQ(CellFilled(1, column, 0), blank) << "health " << c.health << " column " << column;
        EXPECT_EQ(CellFilled(1, column + 32, 0), blank) << "health " << c.health << " column " << column + 32;
      }
    }
  });
}

TEST(DuelHud, SorcererFightHidesTheBarsBehindTwoBoxes) {
  DuelSession run;
  run.Run([] {
    StartRound(GameMode::solo, StageName::arene);
    game.sorcererFight = true;
    DrawStatus();
    for (int column : {2, 7, 34, 39}) {
      EXPECT_TRUE(CellFilled(1, column, 0));
      EXPECT_TRUE(CellFilled(2, column, 0));
    }
    for (auto [x, y] : {std::pair{114, 76}, std::pair{144, 99}, std::pair{182, 76}, std::pair{203, 99}}) {
      EXPECT_EQ(testing::ScreenIndex(x, y), 14);
    }
    EXPECT_NE(testing::ScreenIndex(145, 80), 14);
  });
}

TEST(DuelHud, VersionTextWhileTheKeyIsHeld) {
  DuelSession run;
  run.Run([] {
    StartRound(GameMode::vs, StageName::trone);
    game.versionKey = true;
    DrawStatus();
    EXPECT_TRUE(ScreenShowsText(18, 16, "ZB VERSION", 15));
    EXPECT_TRUE(ScreenShowsText(19, 19, "2026", 15));
  });
}

TEST(DuelHud, WipeFillsTheArenaRowByRowThenEnds) {
  DuelSession run;
  run.Run([] {
    StartRound(GameMode::vs, StageName::trone);
    // A plain arena, to tell the wipe's rows from the picture.
    plat::v1::DrawLine(0, 0, 319, 199, 5, plat::v1::LineKind::FilledBox);
    game.stageBack = plat::v1::ImageCreate(224, 104, 8);
    plat::v1::SetDest(game.stageBack);
    plat::v1::ClearScreen(5);
    plat::v1::SetDest(0);
    game.wipeRunning = true;
    game.a.actionStart = 1000;
    game.b.action = Action::mort;
    game.a.pos = 4;
    struct Case {
      int t;
      int lastFilledRow;  // 7: none
    };
    for (const Case& c : {Case{110, 7}, Case{121, 8}, Case{131, 9}, Case{270, 22}, Case{281, 23}}) {
      game.frameCounter = 1000 + c.t;
      DrawHud();
      for (int row = 8; row <= 23; ++row) {
        EXPECT_EQ(CellFilled(row, 8, 0) && CellFilled(row, 33, 0), row <= c.lastFilledRow) << c.t << " " << row;
      }
      EXPECT_EQ(game.a.pos, c.t > 110 ? 1 : 4);  // the winner is brought back to the edge
    }
    EXPECT_TRUE(game.wipeRunning);
    game.frameCounter = 1320;
    DrawHud();
    EXPECT_TRUE(game.wipeRunning);
    game.frameCounter = 1321;
    DrawHud();
    EXPECT_FALSE(game.wipeRunning);
    EXPECT_TRUE(game.wipeDone);
  });
}

// The clock ticks every 101 frames; a two-player round with nobody dead runs
// out at frame 6,162 and sends both fighters off.
TEST(DuelClock, TicksAndRunsOut) {
  DuelSession run;
  run.Run([] {
    StartRound(GameMode::vs, StageName::plaine);
    game.roundTimer = 60;
    while (!game.timeUp && game.frameCounter < 7000) RunFrame();
    EXPECT_EQ(game.frameCounter, 6162);
    EXPECT_EQ(game.roundTimer, 0);
    EXPECT_TRUE(game.a.walkOff && game.b.walkOff);
    // In one-player mode the clock runs down unseen and stops at 0.
    StartRound(GameMode::solo, StageName::trone);
    game.roundTimer = 1;
    for (int i = 0; i < 400; ++i) RunFrame();
    EXPECT_EQ(game.roundTimer, 0);
    EXPECT_FALSE(game.timeUp || game.a.walkOff);
    // A death stops the clock.
    StartRound(GameMode::vs, StageName::plaine);
    game.roundTimer = 60;
    game.b.action = Action::mortdecapR;
    game.b.busy = true;
    for (int i = 0; i < 400; ++i) RunFrame();
    EXPECT_EQ(game.roundTimer, 60);
  });
}

}  // namespace
}  // namespace duel

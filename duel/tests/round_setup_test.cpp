// The start of a round: the values it gives, the state it keeps, the fight
// screen and its palette.
#include <gtest/gtest.h>

#include "duel/round_setup.h"
#include "duel_testing.h"
#include "platform/core/screen.h"
#include "platform/v1/graphics.h"

namespace duel {
namespace {

using testing::DuelSession;

// A round's end state: everything far from its start values.
void MessUp() {
  // Both fighters get the same values, each chosen to differ from what ResetRound is expected to
  // give back, so any field the reset skips shows up in the test below.
  for (Fighter* f : {&game.a, &game.b}) {
    f->action = Action::mortdecapR;
    f->busy = true;
    f->health = -2;
    f->swordRow = 20;
    f->swordCol = 3;
    f->zoneRow = {0, 1, 2, 3, 4};
    f->decapitable = false;
    f->idleCount = 600;
    f->drawMode = DrawMode::large4R;
    f->walkStep = f->backStep = 3;
    f->bleed = f->walkOff = f->timeBonus = f->attack = true;
    f->snake = false;
    f->protegeHHeld = f->protegeDHeld = true;
    f->crouched = true;
    f->frame = Picture::mort4;
    f->direction = Direction::basG;
    f->actionStart = 777;
  }
  // These positions feed the zone columns checked later: A's 10 yields 14, B's 20 yields 20.
  game.a.pos = 10;
  game.b.pos = 20;
  game.orientation = Orientation::inverse;
  game.frameCounter = 5000;
  game.entrance = false;
  game.lastTimerTick = 4900;
  game.headX = 200;
  game.headY = 164;
  game.decapitation = game.headKicked = game.timeUp = game.sorcererEntrance = true;
  game.gnomeX = 351;
  game.headFrame = game.gnomeFrame = 4;
  game.aiAttackStep = 5;
  game.aiHitCount1 = game.aiHitCount2 = game.aiHitCount3 = 3;
  game.roundResult = RoundResult::perdu;
  game.wipeRunning = game.wipeDone = game.bonusSoundPlayed = true;
  // The game's own state, which a round keeps.
  game.gameMode = GameMode::vs;
  // The fields from here down belong to the game, not the round, and the test expects every one of
  // them unchanged after the reset.
  game.stageName = StageName::foret;
  game.opponentLevel = 6;
  game.sorcererFight = true;
  game.roundTimer = 42;
  game.a.score = 1230;
  game.b.score = 450;
}

// ResetRound is called directly here, outside the session's Run, unlike the other tests in this
// file.
TEST(DuelRoundSetUp, EveryRoundStartsAlike) {
  DuelSession run;
  MessUp();
  ResetRound();
  const Fighter& a = game.a;
  const Fighter& b = game.b;
  // The zone columns come from the positions of the round before.
  for (int z = 1; z <= 4; ++z) {
    // A's columns are its old position plus four (10 + 4 = 14), while B's equal its old position
    // of 20.
    EXPECT_EQ(a.zoneCol[z], 14);
    EXPECT_EQ(b.zoneCol[z], 20);
  }
  // Entry 0 of the zone rows is expected to be 0, and rows 1 to 4 are checked against fixed
  // values.
  EXPECT_EQ(a.zoneRow, (std::array<int, 5>{0, 15, 16, 18, 20}));
  EXPECT_EQ(b.zoneRow, a.zoneRow);
  // Both sword rows come back to 17, but the columns differ, at 15 for A and 27 for B.
  EXPECT_EQ(a.swordRow, 17);
  EXPECT_EQ(a.swordCol, 15);
  EXPECT_EQ(b.swordRow, 17);
  EXPECT_EQ(b.swordCol, 27);
  // The fighters go back to columns 1 and 36, whatever the round before left.
  EXPECT_EQ(a.pos, 1);
  EXPECT_EQ(b.pos, 36);
  EXPECT_EQ(game.headX, 4);
  EXPECT_EQ(game.headY, 111);
  for (const Fighter* f : {&a, &b}) {
    EXPECT_EQ(f->action, Action::debout);
    EXPECT_FALSE(f->busy);
    EXPECT_EQ(f->health, 12);
    EXPECT_TRUE(f->decapitable);
    EXPECT_EQ(f->idleCount, 1);
    EXPECT_EQ(f->drawMode, DrawMode::normal);
    EXPECT_EQ(f->walkStep + f->backStep, 0);
    EXPECT_FALSE(f->bleed || f->walkOff || f->timeBonus || f->attack || f->protegeHHeld || f->protegeDHeld);
    EXPECT_TRUE(f->snake);
    // Kept: the picture, the stick and the crouch flag.
    EXPECT_EQ(f->frame, Picture::mort4);
    EXPECT_EQ(f->direction, Direction::basG);
    EXPECT_TRUE(f->crouched);
  }
  // A's start matches the counter reset to 1, while B keeps MessUp's 777.
  EXPECT_EQ(a.actionStart, 1);
  EXPECT_EQ(b.actionStart, 777);  // B's start waits for B's next timed state
  EXPECT_EQ(game.orientation, Orientation::normal);
  EXPECT_EQ(game.frameCounter, 1);
  EXPECT_TRUE(game.entrance);
  EXPECT_EQ(game.lastTimerTick, 1);
  EXPECT_FALSE(game.decapitation || game.headKicked || game.timeUp || game.sorcererEntrance);
  EXPECT_EQ(game.gnomeX, 23);
  // Only the sum is checked: MessUp's 4 + 4 must come back as 2.
  EXPECT_EQ(game.headFrame + game.gnomeFrame, 2);
  // A zero sum here, down from MessUp's 5 + 3 + 3 + 3 = 14, is what the test accepts.
  EXPECT_EQ(game.aiAttackStep + game.aiHitCount1 + game.aiHitCount2 + game.aiHitCount3, 0);
  EXPECT_EQ(game.roundResult, RoundResult::encours);
  EXPECT_FALSE(game.wipeRunning || game.wipeDone || game.bonusSoundPlayed);
  // The game's state.
  EXPECT_EQ(game.gameMode, GameMode::vs);
  EXPECT_EQ(game.stageName, StageName::foret);
  EXPECT_EQ(game.opponentLevel, 6);
  EXPECT_TRUE(game.sorcererFight);
  EXPECT_EQ(game.roundTimer, 42);
  EXPECT_EQ(a.score, 1230);
  EXPECT_EQ(b.score, 450);
}

TEST(DuelRoundSetUp, StagePaletteAndEntryEight) {
  DuelSession run;
  run.Run([] {
    // The arena and the forest expect the same entry 8; the throne and the plain each expect their
    // own.
    const std::pair<StageName, std::uint32_t> cases[] = {{StageName::arene, 0xFFFF00},
                                                         {StageName::foret, 0xFFFF00},
                                                         {StageName::trone, 0x00FFFF},
                                                         {StageName::plaine, 0xFF00FF}};
    for (const auto& [stage, entry8] : cases) {
      game.stageName = stage;
      LoadStage();
      const plat::core::Screen& screen = plat::core::CurrentScreen();
      EXPECT_EQ(screen.mode, 7);
      EXPECT_EQ(screen.colours, 16);
      // The mask keeps the low 24 bits, so the top byte of the entry plays no part in the check.
      EXPECT_EQ(screen.palette[8] & 0xFFFFFFu, entry8) << stage;
    }
  });
}

// The first round after the menus makes the fight screen; later rounds keep it.
TEST(DuelRoundSetUp, FightScreenIsMadeOnceFromTheMenus) {
  DuelSession run;
  run.Run([] {
    // Mode 13 stands for the menus and has 256 colours; LoadStage switches to the 16-colour fight
    // screen.
    plat::v1::ScreenMode(13);
    LoadStage();
    const auto* first = plat::core::CurrentScreen().pages[0];
    LoadStage();
    // Calling LoadStage a second time keeps the same first page, so no new screen is made.
    EXPECT_EQ(plat::core::CurrentScreen().pages[0], first);
    plat::v1::ScreenMode(13);
    EXPECT_EQ(plat::core::CurrentScreen().colours, 256);
    // After going back to mode 13, LoadStage makes the 16-colour screen again.
    LoadStage();
    EXPECT_EQ(plat::core::CurrentScreen().colours, 16);
  });
}

}  // namespace
}  // namespace duel

// The frame head's routing through a round's phases, the round flow between
// rounds, the time bonus, the gnome's settlement and Escape.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "duel/frame.h"
#include "duel/round_setup.h"
#include "duel_testing.h"

namespace duel {

// Lets gtest print a mismatched Route as its kind and step numbers; gtest finds it by
// argument-dependent lookup in Route's namespace.
void PrintTo(const Route& r, std::ostream* os) {
  *os << "Route{kind " << static_cast<int>(r.kind) << ", step " << static_cast<int>(r.to) << "}";
}

namespace {

using testing::DuelSession;

// One RunFrameHead case. setUp runs after the shared reset, route is the expected return, pauses
// asks for a one-second wait on the session clock, and check runs last. name becomes the test's
// suffix.
struct HeadCase {
  const char* name;
  std::function<void()> setUp;
  Route route;
  bool pauses;  // the one-second pause between rounds
  std::function<void()> check;
};

// An empty setUp or check for cases that need none.
const auto kNothing = [] {};

// A one-player round won by A: B lies at the right edge, A has walked off.
void AWalkedOff(StageName stage, int level) {
  game.gameMode = GameMode::solo;
  game.stageName = stage;
  game.opponentLevel = level;
  game.a.walkOff = true;
  game.a.pos = 1;
  game.b.pos = 38;
  game.b.action = Action::mort;
}

// A one-player round lost: both have reached the right edge.
void BWalkedOff(StageName stage) {
  game.gameMode = GameMode::solo;
  game.stageName = stage;
  game.opponentLevel = 4;
  game.a.score = 900;
  game.b.score = 300;
  game.b.walkOff = true;
  game.a.pos = 39;
  game.b.pos = 37;
  game.a.action = Action::mortR;
}

class FrameHead : public ::testing::TestWithParam<HeadCase> {};

TEST_P(FrameHead, RoutesTheFrame) {
  const HeadCase& c = GetParam();
  DuelSession run;
  run.Run([&] {
    game.gameMode = GameMode::vs;
    game.stageName = StageName::trone;
    // A timer of 30 makes a new round's reset to 60 visible in the two-player and time-out cases.
    game.roundTimer = 30;
    ResetRound();
    game.entrance = false;
    // Starting at frame 500 means one RunFrameHead leaves the counter at 501, and any phase
    // started in that frame has actionStart 501.
    game.frameCounter = 500;
    c.setUp();
    // The session clock is read around the call; a pause between rounds adds one second, within
    // 0.01.
    const double before = run.Session().Seconds();
    EXPECT_EQ(RunFrameHead(), c.route);
    EXPECT_EQ(game.frameCounter, 501);
    EXPECT_NEAR(run.Session().Seconds() - before, c.pauses ? 1.0 : 0.0, 0.01);
    c.check();
  });
}

// The walk-in ends once A reaches column 13 or B reaches 22; columns 12 and 23 keep it going.
// Setting decapitation routes to WalkGnome. A won game with A in fini still routes to
// CheckHitsOnA. A's victoire routes straight to AnimateFighterA.
INSTANTIATE_TEST_SUITE_P(
    Duel, FrameHead,
    ::testing::Values(
        HeadCase{"FullFrame", kNothing, Route::To(Step::CheckHitsOnA), false, kNothing},
        HeadCase{"EntranceGoesOn", [] { game.entrance = true; game.a.pos = 12; game.b.pos = 23; },
                 Route::To(Step::CheckHitsOnA), false, [] { EXPECT_TRUE(game.entrance); }},
        HeadCase{"EntranceEndsAtAsColumn", [] { game.entrance = true; game.a.pos = 13; game.b.pos = 30; },
                 Route::To(Step::CheckHitsOnA), false, [] { EXPECT_FALSE(game.entrance); }},
        HeadCase{"EntranceEndsAtBsColumn", [] { game.entrance = true; game.a.pos = 2; game.b.pos = 22; },
                 Route::To(Step::CheckHitsOnA), false, [] { EXPECT_FALSE(game.entrance); }},
        HeadCase{"GnomePhase", [] { game.decapitation = true; }, Route::To(Step::WalkGnome), false, kNothing},
        HeadCase{"GameWon", [] { game.roundResult = RoundResult::gagne; game.a.action = Action::fini; },
                 Route::To(Step::CheckHitsOnA), false, kNothing},
        HeadCase{"Victory", [] { game.a.action = Action::victoire; game.sorcererFight = true; },
                 Route::To(Step::AnimateFighterA), false, kNothing},
        HeadCase{"SorcererFight", [] { game.sorcererFight = true; game.a.pos = 22; game.a.walkOff = true; },
                 Route::To(Step::CheckHitsOnA), false, [] { EXPECT_EQ(game.a.action, Action::debout); }},
        HeadCase{"SorcererBeaten", [] { game.sorcererFight = true; game.a.pos = 23; },
                 Route::To(Step::AnimateFighterA), false,
                 [] {
                   // Column 23 ends the sorcerer fight: A's victory starts at frame 501 and holds
                   // A busy. On column 22, as in the case before, A is put back to debout even
                   // with walkOff set.
                   EXPECT_EQ(game.a.action, Action::victoire);
                   EXPECT_TRUE(game.a.busy);
                   EXPECT_EQ(game.a.actionStart, 501);
                 }},
        // A player the fire has killed and who is pushed on to column 23 has lost.
        HeadCase{"NoVictoryAfterDefeat",
                 [] {
                   // A lost result with A in mortSORCIER means column 23 no longer brings a
                   // victory.
                   game.sorcererFight = true;
                   game.a.pos = 23;
                   game.roundResult = RoundResult::perdu;
                   game.a.action = Action::mortSORCIER;
                 },
                 Route::To(Step::CheckHitsOnA), false, [] { EXPECT_EQ(game.a.action, Action::mortSORCIER); }},
        HeadCase{"WalkOffUnderway", [] { AWalkedOff(StageName::trone, 2); game.a.pos = 5; },
                 Route::To(Step::ReadInputA), false, kNothing},
        HeadCase{"WalkedOffStartsWipe", [] { AWalkedOff(StageName::trone, 2); }, Route::To(Step::AnimateFighterA), true,
                 [] {
                   // The wipe starts after the one-second pause, with A's actionStart as its
                   // clock. The level changes only once the wipe is done. While wipeRunning is
                   // set, the clock is left alone, so 300 stays 300.
                   EXPECT_TRUE(game.wipeRunning);
                   EXPECT_EQ(game.a.actionStart, 501);
                   EXPECT_EQ(game.opponentLevel, 2);
                 }},
        HeadCase{"WipeRuns", [] { AWalkedOff(StageName::trone, 2); game.wipeRunning = true; game.a.actionStart = 300; },
                 Route::To(Step::AnimateFighterA), false, [] { EXPECT_EQ(game.a.actionStart, 300); }},
        HeadCase{"NextLevelOnTheOtherStage", [] { AWalkedOff(StageName::trone, 2); game.wipeDone = true; },
                 Route::NewRound(), true,
                 [] {
                   // A won level goes up by one and the stage alternates between trone and arene.
                   // Level 2 on trone gives 3 on arene, and level 5 on arene gives 6 on trone.
                   EXPECT_EQ(game.opponentLevel, 3);
                   EXPECT_EQ(game.stageName, StageName::arene);
                 }},
        HeadCase{"LevelSixOnArena", [] { AWalkedOff(StageName::arene, 5); game.wipeDone = true; }, Route::NewRound(),
                 true,
                 [] {
                   EXPECT_EQ(game.opponentLevel, 6);
                   EXPECT_EQ(game.stageName, StageName::trone);
                 }},
        // The last guardian beaten: the sorcerer at once, no wipe.
        HeadCase{"SorcererAfterLevelSeven", [] { AWalkedOff(StageName::arene, 7); },
                 Route::To(Step::AnimateFighterA), true,
                 [] {
                   // After level 7 the sorcerer comes without a wipe, on the same stage and level.
                   // A is back on column 1 without walkOff, and B is on 33 in sorcier, busy from
                   // frame 501.
                   EXPECT_TRUE(game.sorcererFight);
                   EXPECT_TRUE(game.sorcererEntrance);
                   EXPECT_FALSE(game.wipeRunning);
                   EXPECT_FALSE(game.a.walkOff);
                   EXPECT_EQ(game.opponentLevel, 7);
                   EXPECT_EQ(game.stageName, StageName::arene);
                   EXPECT_EQ(game.a.pos, 1);
                   EXPECT_EQ(game.b.pos, 33);
                   EXPECT_EQ(game.b.action, Action::sorcier);
                   EXPECT_TRUE(game.b.busy);
                   EXPECT_EQ(game.b.actionStart, 501);
                 }},
        HeadCase{"LostOnThroneRestartsAtOnce", [] { BWalkedOff(StageName::trone); }, Route::NewRound(), true,
                 [] {
                   // A lost game on trone restarts at once from level 0 with both scores cleared.
                   EXPECT_EQ(game.opponentLevel, 0);
                   EXPECT_EQ(game.a.score + game.b.score, 0);
                   EXPECT_EQ(game.stageName, StageName::trone);
                 }},
        HeadCase{"LostOnArenaWipesFirst", [] { BWalkedOff(StageName::arene); }, Route::To(Step::AnimateFighterA), true,
                 [] {
                   // A loss on arene runs the wipe first, and the level stays 4 until the wipe is
                   // done.
                   EXPECT_TRUE(game.wipeRunning);
                   EXPECT_EQ(game.opponentLevel, 4);
                 }},
        HeadCase{"LostOnArenaAfterWipe", [] { BWalkedOff(StageName::arene); game.wipeDone = true; },
                 Route::NewRound(), true,
                 [] {
                   // After the wipe, the loss on arene resets like the one on trone: level 0,
                   // scores 0, back on trone.
                   EXPECT_EQ(game.opponentLevel, 0);
                   EXPECT_EQ(game.a.score + game.b.score, 0);
                   EXPECT_EQ(game.stageName, StageName::trone);
                 }},
        HeadCase{"BWalkOffUnderway", [] { BWalkedOff(StageName::arene); game.b.pos = 30; }, Route::To(Step::ReadInputB),
                 false, kNothing},
        HeadCase{"TwoPlayerTwinStage",
                 [] {
                   // No gameMode is set here, so the shared two-player mode holds. plaine gives
                   // foret, the timer goes back to 60 and A keeps its 700 points.
                   game.stageName = StageName::plaine;
                   game.a.walkOff = true;
                   game.a.pos = 1;
                   game.b.pos = 37;
                   game.wipeDone = true;
                   game.a.score = 700;
                 },
                 Route::NewRound(), true,
                 [] {
                   EXPECT_EQ(game.stageName, StageName::foret);
                   EXPECT_EQ(game.roundTimer, 60);
                   EXPECT_EQ(game.a.score, 700);
                 }},
        HeadCase{"TwoPlayerBWonTwinStage",
                 [] {
                   // B wins in two-player mode with B on 39 and A's body on 37; arene gives trone.
                   game.stageName = StageName::arene;
                   game.b.walkOff = true;
                   game.a.pos = 37;
                   game.b.pos = 39;
                   game.wipeDone = true;
                 },
                 Route::NewRound(), true, [] { EXPECT_EQ(game.stageName, StageName::trone); }},
        // A time-out replays the round on the same stage, without a wipe.
        HeadCase{"TimeOutReplays",
                 [] {
                   // On a time-out both fighters walk off. With them on columns 1 and 38, the
                   // round is replayed on trone with a full 60 and no wipe.
                   game.timeUp = game.a.walkOff = game.b.walkOff = true;
                   game.a.pos = 1;
                   game.b.pos = 38;
                   game.roundTimer = 0;
                 },
                 Route::NewRound(), true,
                 [] {
                   EXPECT_EQ(game.stageName, StageName::trone);
                   EXPECT_EQ(game.roundTimer, 60);
                   EXPECT_FALSE(game.wipeRunning);
                 }},
        HeadCase{"TimeOutSwappedSides",
                 [] {
                   // Swapped sides work the same way: A on 38 and B on 1 also count as off.
                   game.timeUp = game.a.walkOff = game.b.walkOff = true;
                   game.orientation = Orientation::inverse;
                   game.a.pos = 38;
                   game.b.pos = 1;
                 },
                 Route::NewRound(), true, kNothing},
        HeadCase{"TimeOutWalkingOff",
                 [] {
                   // B on 30 has not reached its edge, so the walk-off goes on and the frame reads
                   // A's input.
                   game.timeUp = game.a.walkOff = game.b.walkOff = true;
                   game.a.pos = 1;
                   game.b.pos = 30;
                 },
                 Route::To(Step::ReadInputA), false, kNothing}),
    [](const ::testing::TestParamInfo<HeadCase>& info) { return info.param.name; });

// Seconds left on the clock -> the winner's points: 10 for each but the last.
TEST(DuelTimeBonus, CountsTheClockDown) {
  // 25 seconds give 10 × 24 = 240 points; 1 second and 0 seconds give nothing.
  for (const auto& [left, points] : {std::pair{25, 240}, std::pair{1, 0}, std::pair{0, 0}}) {
    DuelSession run;
    run.Run([&] {
      game.gameMode = GameMode::vs;
      ResetRound();
      game.entrance = false;
      game.roundTimer = left;
      game.a.score = 1000;
      game.b.action = Action::mort;
      // B lying on 38 counts as at the edge, so A's walk-off starts once the clock is down.
      game.b.pos = 38;
      game.a.timeBonus = true;
      for (int i = 0; i < 40; ++i) RunFrameHead();
      EXPECT_EQ(game.a.score, 1000 + points) << left;
      EXPECT_EQ(game.roundTimer, 0);
      EXPECT_TRUE(game.a.walkOff);
    });
    // There is one points sound per run, even when no points are added.
    EXPECT_EQ(run.Sounds(), std::vector<std::string>{"play ZELBORNE/sound/points.ogg"});
  }
}

TEST(DuelTimeBonus, SilentWithTheMusicOnAndWaitsForTheBody) {
  DuelSession run;
  run.Run([&] {
    game.gameMode = GameMode::vs;
    ResetRound();
    game.entrance = false;
    game.musicOn = true;
    game.roundTimer = 3;
    game.b.timeBonus = true;
    game.a.pos = 20;  // A's body is not at the edge yet
    for (int i = 0; i < 5; ++i) RunFrameHead();
    // 3 seconds give B 10 × 2 = 20 points.
    EXPECT_EQ(game.b.score, 20);
    EXPECT_FALSE(game.b.walkOff);
    // Column 37 counts as the edge for A's body; column 20 did not, so B's walk-off waited.
    game.a.pos = 37;
    RunFrameHead();
    EXPECT_TRUE(game.b.walkOff);
  });
  EXPECT_TRUE(run.Sounds().empty());
}

TEST(DuelGnome, SettlesTheRoundAndDragsTheBody) {
  DuelSession run;
  run.Run([&] {
    struct Case {
      GameMode mode;
      int deadPos;
      bool walkOff, bonus;
    };
    // Solo with B dead on 37: A walks off and is freed. Solo on 30: A stays busy. Two-player on
    // 30: A stays busy and gets the time bonus instead.
    for (const Case& c : {Case{GameMode::solo, 37, true, false}, Case{GameMode::solo, 30, false, false},
                          Case{GameMode::vs, 30, false, true}}) {
      game.gameMode = c.mode;
      ResetRound();
      game.decapitation = true;
      game.b.action = Action::mortdecap;
      game.b.pos = c.deadPos;
      game.b.spriteX = 400;  // far right: the gnome does not drag it here
      game.a.busy = true;
      game.gnomeX = 353;
      DrawGnomeAndOutcome();
      // Every case starts the gnome at 353 and reads 350 back.
      EXPECT_EQ(game.gnomeX, 350);
      EXPECT_EQ(game.a.walkOff, c.walkOff);
      EXPECT_EQ(game.a.busy, !c.walkOff);
      EXPECT_EQ(game.a.timeBonus, c.bonus);
      EXPECT_FALSE(game.b.walkOff || game.b.timeBonus);
    }
    // A body is dragged one column a frame once the gnome is past it: by 56
    // pixels for A facing right, 35 for B facing left.
    ResetRound();
    game.decapitation = true;
    game.a.action = Action::mort;
    game.a.spriteX = 80;
    game.gnomeX = 136;
    // 136 is exactly 80 + 56, not yet past A's body, so A stays on 1. At 137 the gnome is past and
    // A moves to 2.
    DrawGnomeAndOutcome();
    EXPECT_EQ(game.a.pos, 1);
    game.gnomeX = 137;
    DrawGnomeAndOutcome();
    EXPECT_EQ(game.a.pos, 2);
    game.a.action = Action::debout;
    game.b.action = Action::mort;
    game.b.spriteX = 100;
    game.gnomeX = 136;
    // For B at 100 the mark is 135, so 136 is past it and B moves to 37.
    DrawGnomeAndOutcome();
    EXPECT_EQ(game.b.pos, 37);
  });
}

TEST(DuelEscape, LeavesTheFightOrStartsANewCampaign) {
  DuelSession run;
  // Keys are scripted at 1, 2 and 3; the clock checks below show each loop ending about that many
  // seconds in.
  run.Input().At(1).Key("Escape").At(2).Key("x").At(3).Key("Escape");
  run.Run([&] {
    testing::StartRound(GameMode::vs, StageName::plaine);
    game.a.score = 500;
    game.b.score = 80;
    Route r = Route::Next();
    // FinishFrame returns Next until a key ends the fight. Escape in mid-campaign goes to the main
    // menu and clears both scores.
    while ((r = FinishFrame()) == Route::Next()) {
    }
    EXPECT_EQ(r, Route::MainMenu());
    EXPECT_EQ(game.a.score + game.b.score, 0);
    EXPECT_NEAR(run.Session().Seconds(), 1, 0.02);
    // After the sorcerer fight: a new one-player game on the throne.
    game.roundResult = RoundResult::gagne;
    game.sorcererFight = true;
    game.opponentLevel = 7;
    game.stageName = StageName::arene;
    game.a.score = 500;
    // The x at 2 does not end this loop. The second Escape, after the sorcerer is beaten, starts a
    // new one-player game on trone from level 0 with score 0.
    while ((r = FinishFrame()) == Route::Next()) {
    }
    EXPECT_EQ(r, Route::NewRound());
    EXPECT_NEAR(run.Session().Seconds(), 3, 0.02);
    EXPECT_EQ(game.roundResult, RoundResult::encours);
    EXPECT_FALSE(game.sorcererFight);
    EXPECT_EQ(game.opponentLevel, 0);
    EXPECT_EQ(game.stageName, StageName::trone);
    EXPECT_EQ(game.a.score, 0);
  });
  // Exactly one sound is heard over the whole run.
  EXPECT_EQ(run.Sounds(), std::vector<std::string>{"play ZELBORNE/sound/nothing.ogg"});
}

}  // namespace
}  // namespace duel

// The end of a fight: both winners' timelines after a death by blows, the
// beheaded fighter and the head's flight, the gnome's walk, and the final
// fight against the sorcerer.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "duel/animation.h"
#include "duel/frame.h"
#include "duel_testing.h"

namespace duel {
namespace {

using testing::DuelSession;

// One frame of the fight's logic for both fighters, without input.
void Step() {
  ++game.frameCounter;
  AnimateFighter(game.a);
  AnimateFighter(game.b);
}

// The loser dies by blows in frame 0; the winner's pictures by its own t.
TEST(DuelFightEnd, WinnersAfterBlows) {
  using P = Picture;
  DuelSession run;
  run.Run([] {
    struct Case {
      Side winner;
      std::map<int, Picture> pictures;  // the winner's own t
      int gnomeAt;                          // the winner's t
    };
    for (const Case& c : {
             Case{Side::A,
                  {{15, P::cou3}, {16, P::retourne1}, {31, P::retourne2}, {46, P::retourne3}, {61, P::debout},
                   {81, P::debout}, {111, P::pied1}, {141, P::pied2}, {150, P::pied2}, {151, P::pied1},
                   {201, P::debout}, {211, P::vainqueur1}, {246, P::vainqueur2}, {281, P::vainqueur3},
                   {390, P::vainqueur3}, {391, P::vainqueur2}, {411, P::vainqueur1}},
                  461},
             Case{Side::B,
                  {{16, P::retourne1}, {141, P::pied2}, {170, P::pied2}, {171, P::pied1}, {380, P::vainqueur3},
                   {381, P::vainqueur2}},
                  459},
         }) {
      testing::StartRound(GameMode::vs, StageName::trone);
      game.entrance = false;
      game.a.pos = 10;
      game.b.pos = 17;
      Fighter& w = c.winner == Side::A ? game.a : game.b;
      Fighter& l = c.winner == Side::A ? game.b : game.a;
      // The winner ends its killing blow; the loser dies in this frame.
      w.action = Action::cou;
      w.busy = true;
      w.actionStart = game.frameCounter - 70;
      w.frame = Picture::cou3;
      l.action = Action::mort;
      l.busy = true;
      l.actionStart = game.frameCounter;
      const int lossStart = l.actionStart;
      const int lossPos = l.pos;
      std::map<int, Picture> seen;
      int winnerStart = 0, winnerPos71 = 0, loserPos = 0, gnomeAt = 0;
      for (int i = 0; i < 480; ++i) {
        Step();
        if (game.decapitation) {
          gnomeAt = game.frameCounter - winnerStart;
          break;
        }
        if (w.action != Action::vainqueurKO) continue;
        winnerStart = w.actionStart;
        const int t = game.frameCounter - w.actionStart;
        seen[t] = w.frame;
        if (t == 71) winnerPos71 = w.pos;
        if (t == 141) loserPos = l.pos;
        if (t == (c.winner == Side::A ? 151 : 171)) {
          EXPECT_EQ(l.frame, Picture::mort4);
        }
      }
      EXPECT_EQ(winnerStart, lossStart + 2);  // the sequence counts from the loser's t = 2
      for (const auto& [t, picture] : c.pictures) EXPECT_EQ(seen[t], picture) << "t " << t;
      // A step towards a gap of 5 at t = 71 (the gap was 7), the body kicked 2 columns at t = 141.
      EXPECT_EQ(std::abs(winnerPos71 - (c.winner == Side::A ? 10 : 17)), 1);
      EXPECT_EQ(std::abs(loserPos - lossPos), 2);
      EXPECT_EQ(gnomeAt, c.gnomeAt);
      EXPECT_EQ(game.gnomeX, 3);
      EXPECT_EQ(game.headX, 270);
      EXPECT_EQ(game.a.actionStart, game.frameCounter);  // the gnome's clock
    }
  });
}

TEST(DuelFightEnd, BeheadedAndTheHeadsFlight) {
  DuelSession run;
  run.Run([] {
    testing::StartRound(GameMode::vs, StageName::trone);
    game.entrance = false;
    game.a.pos = 10;
    game.b.pos = 16;
    game.b.action = Action::mortdecap;
    game.b.busy = true;
    game.b.actionStart = game.frameCounter;
    game.a.action = Action::decapite;
    game.a.busy = true;
    struct Row {
      int e, headY, column, frame;
    };
    // B's head flies right (B stands left of column 21): B's column + the offset.
    const std::vector<Row> rows{{0, 111, 18, 1},  {9, 111, 19, 2},  {25, 118, 21, 4},  {56, 139, 24, 1},
                                {57, 159, 25, 2}, {64, 159, 25, 2}, {89, 157, 29, 6},  {96, 157, 29, 6},
                                {113, 164, 32, 3}, {250, 164, 32, 3}};
    std::map<int, Row> seen;
    for (int i = 0; i < 300 && !game.decapitation; ++i) {
      Step();
      CheckDecapitation();
      const int e = game.frameCounter - game.a.actionStart;
      if (game.headPlaced) seen[e] = {e, game.headY, game.headX, game.headFrame};
      game.headPlaced = false;
      if (game.frameCounter - game.b.actionStart == 70) {
        EXPECT_EQ(game.b.frame, Picture::decap1);
      }
      if (game.frameCounter - game.b.actionStart == 71) {
        EXPECT_EQ(game.b.frame, Picture::decap2);
      }
    }
    // A's victory starts in each of B's first ten frames, so the head's clock waits.
    EXPECT_EQ(game.a.action, Action::vainqueur);
    for (const Row& r : rows) {
      if (r.e == 64 || r.e == 96) {
        EXPECT_EQ(seen.count(r.e), 0u) << r.e;  // the pauses after the bounces
        continue;
      }
      ASSERT_EQ(seen.count(r.e), 1u) << r.e;
      EXPECT_EQ(seen[r.e].headY, r.headY) << r.e;
      EXPECT_EQ(seen[r.e].column, r.column) << r.e;
      EXPECT_EQ(seen[r.e].frame, r.frame) << r.e;
    }
    EXPECT_TRUE(game.decapitation);
    EXPECT_EQ(game.gnomeX, 3);
    EXPECT_EQ(game.frameCounter, game.a.actionStart);
  });
  EXPECT_EQ(run.Sounds(), (std::vector<std::string>{"play ZELBORNE/sound/tombe.ogg", "play ZELBORNE/sound/tombe.ogg"}));
}

TEST(DuelFightEnd, HeadFliesLeftInTheRightHalf) {
  DuelSession run;
  run.Run([] {
    testing::StartRound(GameMode::vs, StageName::trone);
    game.a.pos = 20;
    game.b.pos = 26;
    game.a.action = Action::mortdecap;
    game.a.actionStart = game.frameCounter;
    CheckDecapitation();
    EXPECT_EQ(game.headX, 22);  // A's head: + 2 at first, then back to the left
    game.frameCounter += 41;
    CheckDecapitation();
    EXPECT_EQ(game.headX, 17);
  });
}

// From x = 3 the gnome reaches 10, 17, 24, 31, 38 and 45 at frames 24, 47,
// 71, 101, 126 and 149 of its phase, and passes 350 at frame 1,271.
TEST(DuelFightEnd, GnomeWalks) {
  DuelSession run;
  run.Run([] {
    testing::StartRound(GameMode::vs, StageName::trone);
    game.decapitation = true;
    game.gnomeX = 3;
    game.a.actionStart = game.frameCounter;
    std::map<int, int> steps;
    int passed = 0;
    for (int f = 1; f <= 1300; ++f) {
      ++game.frameCounter;
      const int before = game.gnomeX;
      WalkGnome();
      if (game.gnomeX != before) steps[f] = game.gnomeX;
      if (game.gnomeX > 350 && passed == 0) passed = f;
    }
    EXPECT_EQ(steps[24], 10);
    EXPECT_EQ(steps[47], 17);
    EXPECT_EQ(steps[71], 24);
    EXPECT_EQ(steps[101], 31);
    EXPECT_EQ(steps[126], 38);
    EXPECT_EQ(steps[149], 45);
    EXPECT_EQ(passed, 1271);
  });
}

TEST(DuelSorcerer, ThrowsTwoFireBallsACycle) {
  DuelSession run;
  run.Run([] {
    testing::StartRound(GameMode::solo, StageName::arene);
    game.a.pos = 5;  // out of the fire's reach
    SetUpSorcererFight();
    game.sorcererEntrance = false;
    game.a.pos = 5;
    struct Ball {
      int t, column, row;
    };
    const std::vector<Ball> balls{{1, 31, 16},   {100, 31, 16}, {111, 26, 16}, {121, 23, 18}, {131, 20, 20},
                                  {171, 9, 20},  {181, 34, 20}, {261, 34, 16}, {271, 26, 16}, {281, 23, 16},
                                  {331, 9, 16},  {341, 34, 16}, {343, 31, 16}};
    std::map<int, std::pair<int, int>> seen;
    const int start = game.b.actionStart;
    for (int i = 0; i < 345; ++i) {
      ++game.frameCounter;
      CheckHitsOnA();
      AnimateFighter(game.b);
      seen[game.frameCounter - start] = {game.b.swordCol, game.b.swordRow};
      EXPECT_EQ(game.b.pos, 27);
    }
    for (const Ball& b : balls) {
      EXPECT_EQ(seen[b.t].first, b.column) << "t " << b.t;
      EXPECT_EQ(seen[b.t].second, b.row) << "t " << b.t;
    }
    EXPECT_EQ(game.a.action, Action::debout);
  });
  EXPECT_EQ(run.Sounds(), (std::vector<std::string>{"play ZELBORNE/sound/decapite.ogg",
                                                    "play ZELBORNE/sound/decapite.ogg"}));
}

TEST(DuelSorcerer, FireKillsAndTheGameIsLost) {
  DuelSession run;
  run.Run([] {
    testing::StartRound(GameMode::solo, StageName::arene);
    SetUpSorcererFight();
    game.sorcererEntrance = false;
    game.a.pos = 10;  // its legs on column 14: the first ball, low, reaches them at t = 151
    game.a.action = Action::debout;
    AnimateFighter(game.a);
    const int start = game.b.actionStart;
    int diedAt = 0;
    for (int i = 0; i < 400; ++i) {
      ++game.frameCounter;
      if (CheckHitsOnA() == Route::To(Step::AnimateFighterA) && game.a.action == Action::mortSORCIER && diedAt == 0) {
        diedAt = game.frameCounter - start;
      }
      AnimateFighter(game.a);
      AnimateFighter(game.b);
    }
    // The fire test runs before the sorcerer's step, so it meets the ball the
    // frame after the ball reached column 14 (t = 151).
    EXPECT_EQ(diedAt, 152);
    EXPECT_EQ(game.roundResult, RoundResult::perdu);
    EXPECT_EQ(game.a.action, Action::sorcierFINI);
    EXPECT_EQ(game.b.action, Action::sorcierFINI);
    EXPECT_EQ(game.a.frame, Picture::mort4);
    EXPECT_EQ(game.a.pos, 12);  // two columns on at t = 141
  });
}

TEST(DuelSorcerer, BeatenWhenTheFighterReachesColumnTwentyThree) {
  DuelSession run;
  run.Run([] {
    testing::StartRound(GameMode::solo, StageName::arene);
    SetUpSorcererFight();
    game.sorcererEntrance = false;
    game.a.pos = 23;
    EXPECT_EQ(RunFrameHead(), Route::To(Step::AnimateFighterA));
    std::map<int, Picture> sorcerer;
    for (int t = 0; t <= 205; ++t) {
      if (t > 0) RunFrameHead();
      AnimateFighter(game.a);
      sorcerer[t] = game.b.frame;
    }
    EXPECT_EQ(sorcerer[50], Picture::sorcier3);
    EXPECT_EQ(sorcerer[51], Picture::sorcier4);
    EXPECT_EQ(sorcerer[101], Picture::sorcier5);
    EXPECT_EQ(game.roundResult, RoundResult::gagne);
    EXPECT_EQ(game.a.action, Action::fini);
    EXPECT_EQ(game.a.frame, Picture::fini);
    EXPECT_EQ(game.a.pos, 18);
    EXPECT_EQ(game.b.pos, 39);
    // Once won, the fire touches nobody: a ball on A's neck changes nothing.
    game.b.swordRow = game.a.zoneRow[2];
    game.b.swordCol = game.a.zoneCol[2];
    game.a.busy = true;
    EXPECT_EQ(CheckHitsOnA(), Route::To(Step::AnimateFighterA));
    EXPECT_EQ(game.roundResult, RoundResult::gagne);
    EXPECT_EQ(game.a.action, Action::fini);
  });
}

}  // namespace
}  // namespace duel

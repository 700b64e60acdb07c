// A touch and what follows in the same frame: the outcome table with its
// points, the reaction's damage, blood, snake, sounds and deaths, and the
// computer's counters of B's blows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duel/animation.h"
#include "duel/frame.h"
#include "duel_testing.h"

namespace duel {
namespace {

using testing::DuelSession;

// One touch of A on B. zone picks one of B's rows set by Aim (1 to 4), counter names which of
// aiHitCount1..3 should read 1, and sounds is the full list the session heard.
struct TouchCase {
  const char* name;
  int zone;
  Action toucher;  // A's action
  Action touched;  // B's action before the touch
  bool decapitable;
  int health;           // B's health before
  Action outcome;  // B's word from the touch
  Action after;    // B's word once its reaction has run
  int points;           // A's points in all
  int healthAfter;
  bool bleed;
  std::vector<std::string> sounds;
  int counter;  // the computer's counter that moved (0: none)
};

// Prints only the case name in gtest's failure output.
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

class Touch : public ::testing::TestWithParam<TouchCase> {};

// A's point on the row of B's zone, on B's column; B's zones as standing.
void Aim(int zone) {
  Fighter& a = game.a;
  Fighter& b = game.b;
  a.pos = 10;
  b.pos = 16;
  b.zoneRow = {0, 15, 16, 18, 20};
  b.zoneCol = {0, 16, 16, 16, 16};
  a.swordRow = b.zoneRow[static_cast<size_t>(zone)];
  a.swordCol = 16;
}

// CheckHitsOnB must route to B's animation and set the outcome word. One AnimateFighter then runs
// the reaction, which gives the after word, the points, the health and the blood.
TEST_P(Touch, ScoresAndReacts) {
  const TouchCase& c = GetParam();
  DuelSession run;
  run.Run([&] {
    testing::StartRound(GameMode::solo, StageName::trone);
    game.entrance = false;
    Aim(c.zone);
    game.a.action = c.toucher;
    game.b.action = c.touched;
    game.b.decapitable = c.decapitable;
    game.b.health = c.health;
    game.b.snake = false;
    EXPECT_EQ(CheckHitsOnB(), Route::To(Step::AnimateFighterB));
    EXPECT_EQ(game.b.action, c.outcome);
    AnimateFighter(game.b);
    EXPECT_EQ(game.b.action, c.after);
    EXPECT_EQ(game.a.score, c.points);
    EXPECT_EQ(game.b.health, c.healthAfter);
    EXPECT_EQ(game.b.bleed, c.bleed);
    // Slot 0 pads the array so that index n stands for aiHitCount n.
    const int counters[] = {0, game.aiHitCount1, game.aiHitCount2, game.aiHitCount3};
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(counters[n], n == c.counter ? 1 : 0) << "counter " << n;
  });
  EXPECT_EQ(run.Sounds(), c.sounds);
}

const std::vector<std::string> kNone{};
const std::vector<std::string> kHit{"play ZELBORNE/sound/touche.ogg"};
const std::vector<std::string> kFall{"play ZELBORNE/sound/tombe.ogg"};
// A fall followed by rien, the pair that a kick's fall plays.
const std::vector<std::string> kKickFall{"play ZELBORNE/sound/tombe.ogg", "play ZELBORNE/sound/rien.ogg"};

using A = Action;
using D = Direction;

// The head guard turns a head blow into clingH but lets the neck blow cou through, and protegeH1
// does not stop a head blow. With decapitable set, decapite on health 5 beheads for 500 points and
// takes no health; without it, decapite is a plain neck hit. The roll downs B with no points and
// no harm. genou through the body guard harms without points. A kick scores 250, but only 100 when
// it kills.
INSTANTIATE_TEST_SUITE_P(
    Duel, Touch,
    ::testing::Values(
        TouchCase{"HeadOnTheHeadGuard", 1, A::front, A::protegeH, true, 12, A::clingH, A::protegeH, 0, 12, false, kNone,
                  0},
        TouchCase{"HeadOnTheRisingGuard", 1, A::front, A::protegeH1, true, 12, A::tombe, A::tombe1, 100, 11, true,
                  kFall, 1},
        TouchCase{"HeadFalls", 1, A::front, A::debout, true, 12, A::tombe, A::tombe1, 100, 11, true, kFall, 1},
        TouchCase{"NeckByHeadButtFalls", 2, A::coupdetete, A::debout, true, 12, A::tombe, A::tombe1, 250, 11, false,
                  kFall, 0},
        TouchCase{"NeckHit", 2, A::cou, A::debout, true, 12, A::touche, A::touche1, 250, 11, true, kHit, 2},
        TouchCase{"NeckHitThroughTheHeadGuard", 2, A::cou, A::protegeH, true, 12, A::touche, A::touche1, 250, 11, true,
                  kHit, 2},
        TouchCase{"Beheading", 2, A::decapite, A::debout, true, 5, A::touche, A::mortdecap, 500, 5, false,
                  {"play ZELBORNE/sound/decapite.ogg"}, 2},
        TouchCase{"NoBeheadingInTheBodyGuard", 2, A::decapite, A::protegeD, false, 12, A::touche, A::touche1, 250, 11,
                  true, kHit, 2},
        TouchCase{"BodyBySpiderSpinFalls", 3, A::araignee, A::protegeD, true, 12, A::tombe, A::tombe1, 100, 11, true,
                  kFall, 0},
        TouchCase{"BodyOnTheBodyGuard", 3, A::devant, A::protegeD, false, 12, A::clingD, A::protegeD, 0, 12, false,
                  kFall, 0},
        TouchCase{"BodyHit", 3, A::devant, A::debout, true, 12, A::touche, A::touche1, 250, 11, true, kHit, 0},
        TouchCase{"LegsByRollFallWithoutHarm", 4, A::rouladeAV, A::protegeD, true, 12, A::tombe, A::tombe1, 0, 12,
                  false, kFall, 0},
        TouchCase{"LegChopThroughTheBodyGuard", 4, A::genou, A::protegeD, false, 12, A::clingD, A::touche1, 0, 11, true,
                  kHit, 0},
        TouchCase{"KickOnTheBodyGuard", 4, A::coupdepied, A::protegeD, false, 12, A::clingD, A::protegeD, 0, 12, false,
                  kFall, 0},
        TouchCase{"KickFallsSilently", 4, A::coupdepied, A::debout, true, 12, A::tombe, A::tombe1, 250, 11, false,
                  kKickFall, 3},
        TouchCase{"LegHit", 4, A::genou, A::assis2, true, 12, A::touche, A::touche1, 100, 11, true, kHit, 3},
        // The last point of health: death, without the sound or the extra points.
        TouchCase{"KilledByAHit", 2, A::cou, A::debout, true, 1, A::touche, A::mort, 250, 0, true, kNone, 2},
        TouchCase{"KilledByAFall", 1, A::front, A::debout, true, 1, A::tombe, A::mort, 100, 0, true, kNone, 1},
        TouchCase{"KilledByAKick", 4, A::coupdepied, A::debout, true, 1, A::tombe, A::mort, 100, 0, false, kNone, 3}),
    [](const ::testing::TestParamInfo<TouchCase>& info) { return info.param.name; });

TEST(DuelTouch, NothingWhenThePointFallsShortOrTheFightersHaveCrossed) {
  DuelSession run;
  run.Run([] {
    testing::StartRound(GameMode::vs, StageName::trone);
    game.entrance = false;
    Aim(2);
    game.a.action = Action::cou;
    game.a.swordCol = 15;  // one column short
    // Column 15 is one short of B's 16, so there is no touch and B stays debout.
    EXPECT_EQ(CheckHitsOnB(), Route::Next());
    EXPECT_EQ(game.b.action, Action::debout);
    game.a.swordCol = 30;  // however far past: a touch
    game.a.pos = 17;       // but crossed while the orientation is still "normal"
    // A on 17 is past B on 16, so in normal orientation even a reaching point is ignored.
    EXPECT_EQ(CheckHitsOnB(), Route::Next());
    game.a.pos = 10;
    game.b.busy = true;  // untouched and busy: straight to its action
    // Row 14 matches none of B's zone rows.
    game.a.swordRow = 14;
    EXPECT_EQ(CheckHitsOnB(), Route::To(Step::AnimateFighterB));
    // In the "inverse" orientation the words and the column test turn round.
    game.orientation = Orientation::inverse;
    game.a.pos = 22;
    game.a.swordCol = 16;
    game.a.swordRow = 16;
    game.a.action = Action::couR;
    // A on 22, right of B, reaches B's neck row 16 with couR. B gets toucheR and the neck counter
    // rises.
    EXPECT_EQ(CheckHitsOnB(), Route::To(Step::AnimateFighterB));
    EXPECT_EQ(game.b.action, Action::toucheR);
    EXPECT_EQ(game.aiHitCount2, 1);
  });
}

// The recoil takes 4 columns (1, 2, 1 at t = 2, 11, 21) and ends at t = 41;
// the fall 5 (2, 2, 1 at t = 2, 20, 51). B's recoil keeps the columns of its zones.
TEST(DuelReactions, RecoilAndFallMotions) {
  DuelSession run;
  run.Run([] {
    struct Case {
      Side side;
      Action word;
      std::vector<std::pair<int, int>> moves;  // t, columns back
      int free;
    };
    for (const Case& c : {Case{Side::A, Action::touche, {{2, 1}, {11, 2}, {21, 1}}, 41},
                          Case{Side::B, Action::touche, {{2, 1}, {11, 2}, {21, 1}}, 41},
                          Case{Side::A, Action::tombe, {{2, 2}, {20, 2}, {51, 1}}, 51},
                          Case{Side::B, Action::tombe, {{2, 2}, {20, 2}, {51, 1}}, 51}}) {
      testing::StartRound(GameMode::vs, StageName::trone);
      game.entrance = false;
      game.a.pos = 12;
      game.b.pos = 20;
      Fighter& f = c.side == Side::A ? game.a : game.b;
      f.action = c.word;
      // A first call at t = 0 starts the reaction; B's zone columns are captured after it.
      AnimateFighter(f);
      const std::array<int, 5> zones = f.zoneCol;
      // A backs away to the left, B to the right.
      const int back = c.side == Side::A ? -1 : 1;
      for (int t = 1; t <= c.free; ++t) {
        ++game.frameCounter;
        const int before = f.pos;
        AnimateFighter(f);
        int expected = 0;
        for (const auto& [at, n] : c.moves) {
          if (at == t) expected = n;
        }
        EXPECT_EQ(f.pos - before, expected * back) << c.word << " t " << t;
        // The fighter stays busy up to the last frame. It is free at t = 41 after a recoil and at
        // t = 51 after a fall, and back in debout.
        EXPECT_EQ(f.busy, t < c.free) << c.word << " t " << t;
        if (c.side == Side::B && c.word == Action::touche) {
          EXPECT_EQ(f.zoneCol, zones) << t;
        }
      }
      EXPECT_EQ(f.action, Action::debout);
    }
  });
}

}  // namespace
}  // namespace duel

namespace duel {
namespace {

// The fighters stay 4 columns apart, unless a bound holds one of them, and
// within 6..31 (1..39 while they walk in or off).
TEST(DuelSpacing, KeepsTheGapAndTheBounds) {
  DuelSession run;
  run.Run([] {
    struct Case {
      const char* name;
      bool inverse, entrance, walkOff;
      int posA, posB;
      Action actionA;
      Direction dirA;
      Action actionB;
      Direction dirB;
      int wantA, wantB;
    };
    for (const Case& c : {
             // A gap under 4 pushes back the fighter walking in by one column (A from 10 to 9, or
             // B from 13 to 14); with both standing, each gives one, to 9 and 14. A 4-column gap
             // and a roll under a jump (gap 1) are left alone, and the flying chop only moves A
             // back one. A bound of 6 holds A, so B alone goes to 9. Fight bounds are 6 and 31,
             // walk bounds 1 and 39. In inverse orientation A walks in from 13 to 14, and the
             // entrance flag does not widen the bounds.
             Case{"AWalksIn", false, false, false, 10, 13, A::avance1, D::droite, A::debout, D::neutre, 9, 13},
             Case{"BWalksIn", false, false, false, 10, 13, A::debout, D::neutre, A::avance1, D::gauche, 10, 14},
             Case{"BothStand", false, false, false, 10, 13, A::debout, D::neutre, A::debout, D::neutre, 9, 14},
             Case{"FarEnough", false, false, false, 10, 14, A::avance1, D::droite, A::avance1, D::gauche, 10, 14},
             Case{"RollUnderJump", false, false, false, 10, 11, A::rouladeAV, D::basD, A::saute, D::haut, 10, 11},
             Case{"FlyingChopPushedBack", false, false, false, 10, 12, A::decapite, D::gauche, A::genou, D::neutre, 9,
                  12},
             Case{"HeldByTheBound", false, false, false, 6, 8, A::debout, D::neutre, A::debout, D::neutre, 6, 9},
             Case{"FightBounds", false, false, false, 2, 35, A::attente, D::neutre, A::attente, D::neutre, 6, 31},
             Case{"WalkInBounds", false, true, false, 0, 40, A::avance, D::droite, A::avance, D::gauche, 1, 39},
             Case{"WalkOffBounds", false, false, true, 0, 40, A::recule, D::gauche, A::mort, D::neutre, 1, 39},
             Case{"InverseAWalksIn", true, false, false, 13, 10, A::avanceR, D::gauche, A::deboutR, D::neutre, 14, 10},
             Case{"InverseIgnoresTheEntrance", true, true, false, 35, 2, A::deboutR, D::neutre, A::attenteR, D::neutre,
                  31, 6},
         }) {
      testing::StartRound(GameMode::vs, StageName::trone);
      game.orientation = c.inverse ? Orientation::inverse : Orientation::normal;
      game.entrance = c.entrance;
      // Only A's walkOff is set; in WalkOffBounds this lets both fighters reach columns 1 and 39.
      game.a.walkOff = c.walkOff;
      game.a.pos = c.posA;
      game.b.pos = c.posB;
      game.a.action = c.actionA;
      game.a.direction = c.dirA;
      game.b.action = c.actionB;
      game.b.direction = c.dirB;
      // KeepSpacing returns Next in every case here; only the two columns change.
      EXPECT_EQ(KeepSpacing(), Route::Next());
      EXPECT_EQ(game.a.pos, c.wantA) << c.name;
      EXPECT_EQ(game.b.pos, c.wantB) << c.name;
    }
  });
}

}  // namespace
}  // namespace duel

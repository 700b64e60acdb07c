// The computer opponent as one table: level and situation -> what B does.
#include <gtest/gtest.h>

#include <string>

#include "duel/frame.h"
#include "duel_testing.h"

namespace duel {
namespace {

struct AiCase {
  const char* name;
  int level;
  bool inverse;
  int gap;
  const char* actionA;
  const char* directionA = "neutre";
  bool busyA = false;
  int idleA = 1;
  int c1 = 0, c2 = 0, c3 = 0;
  int step = 0;
  const char* frameA = "debout";
  // What B does: an action word, "advance" or "nothing".
  const char* does = "nothing";
  bool busyB = false;
  int stepAfter = -1;  // -1: unchanged
};

void PrintTo(const AiCase& c, std::ostream* os) { *os << c.name; }

class Computer : public ::testing::TestWithParam<AiCase> {};

TEST_P(Computer, Decides) {
  const AiCase& c = GetParam();
  testing::DuelSession run;
  run.Run([&] {
    testing::StartRound("solo", "trone");
    game.entrance = false;
    game.opponentLevel = c.level;
    game.orientation = c.inverse ? "inverse" : "normal";
    Fighter& a = game.a;
    Fighter& b = game.b;
    (c.inverse ? b : a).pos = 10;
    (c.inverse ? a : b).pos = 10 + c.gap;
    a.action = c.actionA;
    a.direction = c.directionA;
    a.busy = c.busyA;
    a.idleCount = c.idleA;
    a.frame = c.frameA;
    game.aiHitCount1 = c.c1;
    game.aiHitCount2 = c.c2;
    game.aiHitCount3 = c.c3;
    game.aiAttackStep = c.step;
    b.action = c.inverse ? "deboutR" : "debout";
    b.actionStart = 0;
    const Route r = ComputerOpponent();
    EXPECT_EQ(game.distance, c.gap);
    const std::string does = c.does;
    if (does == "advance") {
      EXPECT_EQ(r, Route::To(Step::ChooseActionBDirection));
      EXPECT_EQ(b.direction, c.inverse ? "droite" : "gauche");
    } else if (does == "nothing") {
      EXPECT_EQ(r, Route::To(Step::ChooseActionB));
      EXPECT_EQ(b.direction, "neutre");
    } else {
      EXPECT_EQ(r, Route::To(Step::AnimateFighterB));
      EXPECT_EQ(b.action, does);
      EXPECT_EQ(b.busy, c.busyB);
    }
    EXPECT_EQ(game.aiAttackStep, c.stepAfter < 0 ? c.step : c.stepAfter);
  });
}

// Outcomes: a started action (busy), a guard or a set word (free), a walk.
AiCase Start(AiCase c, const char* word) {
  c.does = word;
  c.busyB = true;
  return c;
}
AiCase Free(AiCase c, const char* word) {
  c.does = word;
  return c;
}
AiCase Advance(AiCase c) {
  c.does = "advance";
  return c;
}
AiCase Cycle(AiCase c, const char* word, int stepAfter) {
  c = word == nullptr ? Advance(c) : Start(c, word);
  c.stepAfter = stepAfter;
  return c;
}

INSTANTIATE_TEST_SUITE_P(
    Duel, Computer,
    ::testing::Values(
        // Rule set 1 (levels 0, 1, 2, 3, 6).
        Start({"FarRollsIn", 0, false, 15, "debout"}, "rouladeAV"),
        Start({"FlyingChopAtTwelve", 1, false, 12, "debout"}, "decapite"),
        Advance({"WalksInAtTwelve", 1, false, 12, "avance", "droite"}),
        Free({"WaitsWhileAWithdraws", 0, false, 11, "recule", "gauche"}, "debout"),
        Advance({"NineIdleA", 0, false, 9, "debout", "neutre", false, 201}),
        Start({"NineRollBack", 0, false, 9, "rouladeAR"}, "devant"),
        Advance({"NineBusyA", 0, false, 9, "saute", "neutre", true}),
        AiCase{"NineStandsStill", 0, false, 9, "debout"},
        Start({"JumpsARoll", 0, false, 8, "rouladeAV"}, "saute"),
        Start({"ChopsARollBack", 0, false, 7, "rouladeAR"}, "genou"),
        Start({"SpinsAtAWithdrawal", 0, false, 8, "recule", "gauche"}, "araignee"),
        Cycle({"MiddleCycleStarts", 0, false, 8, "debout"}, "coupdepied", 1),
        Cycle({"MiddleCycleStep5", 0, false, 7, "debout", "neutre", false, 1, 0, 0, 0, 5}, "genou", 6),
        Cycle({"MiddleCycleEnds", 0, false, 7, "debout", "neutre", false, 1, 0, 0, 0, 6}, nullptr, 0),
        AiCase{"MiddleCycleHasNoStep7", 0, false, 8, "debout", "neutre", false, 1, 0, 0, 0, 7},
        Cycle({"CloseCycleStep7", 0, false, 6, "debout", "neutre", false, 1, 0, 0, 0, 7}, nullptr, 0),
        Cycle({"CloseCycleStep1", 0, false, 5, "debout", "neutre", false, 1, 0, 0, 0, 1}, "coupdetete", 2),
        Start({"RollsUnderAJump", 0, false, 5, "saute"}, "rouladeAV"),
        Start({"Level6LegChopsAFlyingChop", 6, false, 13, "decapite"}, "genou"),
        Free({"Level3GuardsAFlyingChop", 3, false, 13, "decapite"}, "protegeD"),
        Free({"Level3CrouchesAfterThreeNeckHits", 3, false, 13, "decapite", "gauche", true, 1, 0, 3}, "assis2"),
        Free({"Level3CrouchesInverse", 3, true, 13, "decapiteR", "droite", true, 1, 0, 3, 0, 0, "cou1R"}, "assis2R"),
        Free({"Level3GuardsABodyChop", 3, false, 5, "devant"}, "protegeD"),
        Start({"Level2JumpsALegChop", 2, false, 5, "genou"}, "saute"),
        Start({"Level2AnswersLegHits", 2, false, 7, "assis2", "neutre", false, 1, 0, 0, 5}, "genou"),
        Start({"Level2RollsAfterLegHits", 2, false, 7, "assis2", "neutre", false, 1, 0, 0, 3}, "rouladeAV"),
        Start({"Level2RollsAfterNeckHits", 2, false, 7, "cou", "neutre", false, 1, 0, 3}, "rouladeAV"),
        Start({"Level2RollsAfterHeadFalls", 2, false, 7, "front", "neutre", false, 1, 3}, "rouladeAV"),
        Cycle({"Level0IgnoresTheCounters", 0, false, 7, "front", "neutre", false, 1, 3}, "coupdepied", 1),
        Start({"Level6RollsOnACrouch", 6, false, 5, "assis2", "neutre", false, 1, 0, 0, 3}, "rouladeAV"),
        Start({"Level6LegChopsACrouchInverse", 6, true, 5, "assis2R", "neutre", false, 1, 0, 0, 3}, "genouR"),
        Cycle({"Level6InverseIgnoresALegChop", 6, true, 5, "genouR", "neutre", false, 1, 0, 0, 3}, "coupdepiedR", 1),
        // Rule set 2 (levels 4, 5, 7).
        Start({"Set2FlyingChopAtIdle", 4, false, 9, "debout", "neutre", false, 201}, "decapite"),
        Start({"Set2ChopsARollBack", 4, false, 9, "rouladeAR"}, "genou"),
        Start({"Set2RollsAtABusyA", 7, false, 9, "saute", "neutre", true}, "rouladeAV"),
        Cycle({"Set2MiddleCycle", 4, false, 8, "debout"}, "devant", 1),
        Cycle({"Set2MiddleCycleEnds", 4, false, 8, "debout", "neutre", false, 1, 0, 0, 0, 5}, nullptr, 0),
        Free({"Level5GuardsAnOverhead", 5, false, 8, "front"}, "protegeH"),
        Cycle({"Level4DoesNot", 4, false, 8, "front"}, "devant", 1),
        Start({"Set2AnswersLegHits", 7, false, 7, "genou", "neutre", false, 1, 0, 0, 5}, "genou"),
        Start({"Set2AnswersNeckHits", 7, false, 7, "cou", "neutre", false, 1, 0, 3}, "genou"),
        Start({"Level5JumpsARoll", 5, false, 5, "rouladeAV"}, "saute"),
        Cycle({"Set2CloseCycle", 4, false, 5, "debout", "neutre", false, 1, 0, 0, 0, 3}, "genou", 4),
        Start({"Set2InverseFlyingChop", 4, true, 12, "deboutR"}, "decapiteR"),
        Advance({"Set2InverseWalksIn", 4, true, 11, "avanceR", "gauche"})),
    [](const ::testing::TestParamInfo<AiCase>& info) { return info.param.name; });

}  // namespace
}  // namespace duel

// The computer opponent as one table: level and situation -> what B does.
#include <gtest/gtest.h>

#include <optional>

#include "duel/frame.h"
#include "duel_testing.h"

namespace duel {
namespace {

// What B does: an action, a walk forward, or nothing.
enum class Does { Act, Advance, Nothing };

// One row of the table. Positional brace order matters: after actionA come directionA, busyA,
// idleA, c1..c3 (copied into aiHitCount1..3), step, then frameA; "NineIdleA" passes 201 as idleA,
// for instance. The fields from does on are filled by Start, Free, Advance and Cycle, not by the
// row itself.
struct AiCase {
  const char* name;
  int level;
  bool inverse;
  int gap;
  Action actionA;
  Direction directionA = Direction::neutre;
  bool busyA = false;
  int idleA = 1;
  int c1 = 0, c2 = 0, c3 = 0;
  int step = 0;
  Picture frameA = Picture::debout;
  Does does = Does::Nothing;
  Action action = Action::debout;  // B's, when it acts
  bool busyB = false;
  // When negative, the check after the decision expects aiAttackStep to keep its starting value,
  // step.
  int stepAfter = -1;  // -1: unchanged
};

// Makes gtest messages name the failing row instead of dumping its bytes.
void PrintTo(const AiCase& c, std::ostream* os) { *os << c.name; }

class Computer : public ::testing::TestWithParam<AiCase> {};

// Sets up a one-player round with the entrance skipped, places both fighters, puts A and the AI
// counters in the row's state, then makes one ComputerOpponent decision and checks the route and
// B's resulting state.
TEST_P(Computer, Decides) {
  const AiCase& c = GetParam();
  testing::DuelSession run;
  run.Run([&] {
    testing::StartRound(GameMode::solo, StageName::trone);
    game.entrance = false;
    game.opponentLevel = c.level;
    game.orientation = c.inverse ? Orientation::inverse : Orientation::normal;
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
    // B starts standing, facing its own way, with its action starting at frame 0.
    b.action = c.inverse ? Action::deboutR : Action::debout;
    b.actionStart = 0;
    const Route r = ComputerOpponent();
    EXPECT_EQ(game.distance, c.gap);
    // A walk routes on to ChooseActionBDirection with B pointed at A: left in the normal
    // orientation, where B stands on the right, and right in the inverse one.
    if (c.does == Does::Advance) {
      EXPECT_EQ(r, Route::To(Step::ChooseActionBDirection));
      EXPECT_EQ(b.direction, c.inverse ? Direction::droite : Direction::gauche);
    } else if (c.does == Does::Nothing) {
      EXPECT_EQ(r, Route::To(Step::ChooseActionB));
      EXPECT_EQ(b.direction, Direction::neutre);
    } else {
      // An action goes straight to B's animation with the expected word and busy flag.
      EXPECT_EQ(r, Route::To(Step::AnimateFighterB));
      EXPECT_EQ(b.action, c.action);
      EXPECT_EQ(b.busy, c.busyB);
    }
    // E.g. "MiddleCycleStep5" starts at step 5 and expects 6; rows with stepAfter -1 expect the
    // step untouched.
    EXPECT_EQ(game.aiAttackStep, c.stepAfter < 0 ? c.step : c.stepAfter);
  });
}

// Outcomes: a started action (busy), a guard or a set word (free), a walk.
AiCase Start(AiCase c, Action word) {
  // A started move: B is busy until it ends.
  c.does = Does::Act;
  c.action = word;
  c.busyB = true;
  return c;
}
// A guard or a plain stance word: B is left free.
AiCase Free(AiCase c, Action word) {
  c.does = Does::Act;
  c.action = word;
  return c;
}
// A walk towards A; action and busyB keep their defaults, since that branch does not check them.
AiCase Advance(AiCase c) {
  c.does = Does::Advance;
  return c;
}
// A step of an attack cycle: a word starts it like Start, none means a walk; for instance
// "MiddleCycleEnds" (step 6, gap 7) expects a walk and step 0.
AiCase Cycle(AiCase c, std::optional<Action> word, int stepAfter) {
  c = word ? Start(c, *word) : Advance(c);
  c.stepAfter = stepAfter;
  return c;
}

using A = Action;
using D = Direction;

// Rows built as plain AiCase, such as "NineStandsStill", keep does = Nothing. The name generator
// uses each row's name as the test name, so names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Duel, Computer,
    ::testing::Values(
        // Rule set 1 (levels 0, 1, 2, 3, 6).
        Start({"FarRollsIn", 0, false, 15, A::debout}, A::rouladeAV),
        Start({"FlyingChopAtTwelve", 1, false, 12, A::debout}, A::decapite),
        Advance({"WalksInAtTwelve", 1, false, 12, A::avance, D::droite}),
        Free({"WaitsWhileAWithdraws", 0, false, 11, A::recule, D::gauche}, A::debout),
        Advance({"NineIdleA", 0, false, 9, A::debout, D::neutre, false, 201}),
        Start({"NineRollBack", 0, false, 9, A::rouladeAR}, A::devant),
        Advance({"NineBusyA", 0, false, 9, A::saute, D::neutre, true}),
        AiCase{"NineStandsStill", 0, false, 9, A::debout}, Start({"JumpsARoll", 0, false, 8, A::rouladeAV}, A::saute),
        Start({"ChopsARollBack", 0, false, 7, A::rouladeAR}, A::genou),
        Start({"SpinsAtAWithdrawal", 0, false, 8, A::recule, D::gauche}, A::araignee),
        Cycle({"MiddleCycleStarts", 0, false, 8, A::debout}, A::coupdepied, 1),
        Cycle({"MiddleCycleStep5", 0, false, 7, A::debout, D::neutre, false, 1, 0, 0, 0, 5}, A::genou, 6),
        Cycle({"MiddleCycleEnds", 0, false, 7, A::debout, D::neutre, false, 1, 0, 0, 0, 6}, std::nullopt, 0),
        AiCase{"MiddleCycleHasNoStep7", 0, false, 8, A::debout, D::neutre, false, 1, 0, 0, 0, 7},
        Cycle({"CloseCycleStep7", 0, false, 6, A::debout, D::neutre, false, 1, 0, 0, 0, 7}, std::nullopt, 0),
        Cycle({"CloseCycleStep1", 0, false, 5, A::debout, D::neutre, false, 1, 0, 0, 0, 1}, A::coupdetete, 2),
        Start({"RollsUnderAJump", 0, false, 5, A::saute}, A::rouladeAV),
        Start({"Level6LegChopsAFlyingChop", 6, false, 13, A::decapite}, A::genou),
        Free({"Level3GuardsAFlyingChop", 3, false, 13, A::decapite}, A::protegeD),
        Free({"Level3CrouchesAfterThreeNeckHits", 3, false, 13, A::decapite, D::gauche, true, 1, 0, 3}, A::assis2),
        Free({"Level3CrouchesInverse", 3, true, 13, A::decapiteR, D::droite, true, 1, 0, 3, 0, 0, Picture::cou1R},
             A::assis2R),
        Free({"Level3GuardsABodyChop", 3, false, 5, A::devant}, A::protegeD),
        Start({"Level2JumpsALegChop", 2, false, 5, A::genou}, A::saute),
        Start({"Level2AnswersLegHits", 2, false, 7, A::assis2, D::neutre, false, 1, 0, 0, 5}, A::genou),
        Start({"Level2RollsAfterLegHits", 2, false, 7, A::assis2, D::neutre, false, 1, 0, 0, 3}, A::rouladeAV),
        Start({"Level2RollsAfterNeckHits", 2, false, 7, A::cou, D::neutre, false, 1, 0, 3}, A::rouladeAV),
        Start({"Level2RollsAfterHeadFalls", 2, false, 7, A::front, D::neutre, false, 1, 3}, A::rouladeAV),
        Cycle({"Level0IgnoresTheCounters", 0, false, 7, A::front, D::neutre, false, 1, 3}, A::coupdepied, 1),
        Start({"Level6RollsOnACrouch", 6, false, 5, A::assis2, D::neutre, false, 1, 0, 0, 3}, A::rouladeAV),
        Start({"Level6LegChopsACrouchInverse", 6, true, 5, A::assis2R, D::neutre, false, 1, 0, 0, 3}, A::genouR),
        Cycle({"Level6InverseIgnoresALegChop", 6, true, 5, A::genouR, D::neutre, false, 1, 0, 0, 3}, A::coupdepiedR, 1),
        // Rule set 2 (levels 4, 5, 7).
        Start({"Set2FlyingChopAtIdle", 4, false, 9, A::debout, D::neutre, false, 201}, A::decapite),
        Start({"Set2ChopsARollBack", 4, false, 9, A::rouladeAR}, A::genou),
        Start({"Set2RollsAtABusyA", 7, false, 9, A::saute, D::neutre, true}, A::rouladeAV),
        Cycle({"Set2MiddleCycle", 4, false, 8, A::debout}, A::devant, 1),
        Cycle({"Set2MiddleCycleEnds", 4, false, 8, A::debout, D::neutre, false, 1, 0, 0, 0, 5}, std::nullopt, 0),
        Free({"Level5GuardsAnOverhead", 5, false, 8, A::front}, A::protegeH),
        Cycle({"Level4DoesNot", 4, false, 8, A::front}, A::devant, 1),
        Start({"Set2AnswersLegHits", 7, false, 7, A::genou, D::neutre, false, 1, 0, 0, 5}, A::genou),
        Start({"Set2AnswersNeckHits", 7, false, 7, A::cou, D::neutre, false, 1, 0, 3}, A::genou),
        Start({"Level5JumpsARoll", 5, false, 5, A::rouladeAV}, A::saute),
        Cycle({"Set2CloseCycle", 4, false, 5, A::debout, D::neutre, false, 1, 0, 0, 0, 3}, A::genou, 4),
        Start({"Set2InverseFlyingChop", 4, true, 12, A::deboutR}, A::decapiteR),
        Advance({"Set2InverseWalksIn", 4, true, 11, A::avanceR, D::gauche})),
    [](const ::testing::TestParamInfo<AiCase>& info) { return info.param.name; });

}  // namespace
}  // namespace duel

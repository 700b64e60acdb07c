// The computer's B in the one-player game: eight guardians on two fixed rule
// sets, nothing random. In every frame B is free, the first rule whose
// conditions hold gives B an action, a walk forward, or nothing.
#include <climits>
#include <optional>
#include <vector>

#include "duel/fighter.h"
#include "duel/frame.h"
#include "duel/state.h"

namespace duel {

namespace {

using A = Action;

// Start and Guard both call StartAction and differ only in its third argument. Set writes the
// oriented word without starting anything. Cycle is handled by RunCycle.
enum class Outcome { Start, Guard, Set, Advance, Cycle };

// An attack cycle: the actions of its steps; the last row walks forward and
// starts the cycle again.
using Cycle = std::vector<Action>;
// Each cycle is indexed by game.aiAttackStep, one counter shared by all four cycles. For kMiddle1,
// steps 0–5 start actions and step 6 walks forward and resets the counter to 0.
const Cycle kMiddle1{A::coupdepied, A::debout, A::araignee, A::debout, A::assis2, A::genou};
const Cycle kClose1{A::coupdepied, A::coupdetete, A::araignee, A::debout, A::assis2, A::genou, A::debout};
const Cycle kMiddle2{A::devant, A::front, A::araignee, A::araignee, A::cou};
const Cycle kClose2{A::coupdepied, A::coupdetete, A::araignee, A::genou, A::genou};

// Bit flags; a rule may combine them, and Holds tests each one with &.
enum AFlags : unsigned { kNone = 0, kABack = 1, kABusy = 2, kAIdle = 4 };
enum class Form { Both, NormalOnly, InverseOnly };

struct Rule {
  unsigned levels;  // bit n: level n
  // Inclusive bounds on the gap.
  int dMin, dMax;
  std::vector<Action> actionA;       // A's action is one of these (any when empty)
  unsigned a = kNone;                // A moves back, is busy, has idled for more than 200 frames
  int counter = 0, above = 0;        // aiHitCount<counter> > above
  std::optional<Picture> frameA = std::nullopt;  // A's picture word, as written
  Form form = Form::Both;
  Outcome outcome = Outcome::Start;
  Action word = A::debout;           // what B starts, guards with or takes
  const Cycle* cycle = nullptr;
};

// Covers levels 0 to 7.
constexpr unsigned kAll = 0xFF;
// Example: Levels({2, 3, 6}) = 4 + 8 + 64 = 76.
constexpr unsigned Levels(std::initializer_list<int> ls) {
  unsigned m = 0;
  for (int l : ls) m |= 1u << l;
  return m;
}
// Open ends for a gap, so the comparison on that side never fails.
constexpr int kFar = INT_MAX, kNear = INT_MIN;

// Shorthands for the gaps the rules look at.
struct Gap {
  int lo, hi;
};
// All bounds are inclusive: kTen is 10–14, kSeven 7–8, and kClose 6 or less. kTwelve lies inside
// kTen, so a rule on 12 has to come before the kTen rules to win.
constexpr Gap kFarOff{15, kFar}, kBelow15{kNear, 14}, kTwelve{12, 12}, kTen{10, 14}, kNine{9, 9}, kSeven{7, 8},
    kClose{kNear, 6};

// Only the first four fields are set here. The rest keep their defaults: no A flags, counter 0 (so
// no count test), no picture test and Form::Both.
Rule R(unsigned levels, Gap g, std::vector<Action> actionA, Outcome o, Action word) {
  Rule r{levels, g.lo, g.hi, std::move(actionA)};
  r.outcome = o;
  r.word = word;
  return r;
}
// B walks forward.
Rule Walk(unsigned levels, Gap g) {
  Rule r{levels, g.lo, g.hi, {}};
  r.outcome = Outcome::Advance;
  return r;
}
// Each modifier takes and returns a copy, so modifiers nest, as in InForm(Counting(R(...))).
Rule WithA(Rule r, unsigned a) {
  r.a = a;
  return r;
}
Rule Counting(Rule r, int counter, int above) {
  r.counter = counter;
  r.above = above;
  return r;
}
Rule InForm(Rule r, Form f) {
  r.form = f;
  return r;
}
// Matches at every level and for any action of A.
Rule CycleAt(Gap g, const Cycle& c) {
  Rule r{kAll, g.lo, g.hi, {}};
  r.outcome = Outcome::Cycle;
  r.cycle = &c;
  return r;
}

using O = Outcome;
const unsigned k236 = Levels({2, 3, 6});

// Levels 0, 1, 2, 3 and 6.
const std::vector<Rule> kRuleSet1 = [] {
  // Same as the level-3 Set rule, except A's picture must also be cou1R.
  Rule cou1R = R(Levels({3}), kBelow15, {}, O::Set, A::assis2);
  cou1R.frameA = Picture::cou1R;
  // The first rule that holds wins, so order is part of the logic. Example: level 3, gap 10, A
  // doing decapite in normal form, aiHitCount2 = 3. The first two rules fail and the third sets B
  // to assis2. With aiHitCount2 = 2, rules three and four fail and B guards with protegeD.
  return std::vector<Rule>{
      R(kAll, kFarOff, {}, O::Start, A::rouladeAV),
      R(Levels({6}), kBelow15, {A::decapite}, O::Start, A::genou),
      InForm(Counting(R(Levels({3}), kBelow15, {A::decapite}, O::Set, A::assis2), 2, 2), Form::NormalOnly),
      InForm(Counting(cou1R, 2, 2), Form::InverseOnly),
      R(Levels({3}), kBelow15, {A::decapite}, O::Guard, A::protegeD),
      R(kAll, kTwelve, {A::debout}, O::Start, A::decapite),
      WithA(R(kAll, kTen, {}, O::Set, A::debout), kABack),
      Walk(kAll, kTen),
      WithA(Walk(kAll, kNine), kAIdle),
      R(kAll, kNine, {A::rouladeAR}, O::Start, A::devant),
      WithA(Walk(kAll, kNine), kABusy),
      R(kAll, kSeven, {A::rouladeAV}, O::Start, A::saute),
      R(kAll, kSeven, {A::rouladeAR}, O::Start, A::genou),
      WithA(R(kAll, kSeven, {}, O::Start, A::araignee), kABack),
      Counting(R(k236, kSeven, {A::assis2, A::genou}, O::Start, A::genou), 3, 4),
      Counting(R(k236, kSeven, {A::assis2, A::rouladeAV}, O::Start, A::rouladeAV), 3, 2),
      Counting(R(k236, kSeven, {A::cou}, O::Start, A::rouladeAV), 2, 2),
      Counting(R(k236, kSeven, {A::front}, O::Start, A::rouladeAV), 1, 2),
      CycleAt(kSeven, kMiddle1),
      R(kAll, kClose, {A::saute}, O::Start, A::rouladeAV),
      R(Levels({3}), kClose, {A::devant}, O::Guard, A::protegeD),
      R(Levels({2}), kClose, {A::genou}, O::Start, A::saute),
      Counting(R(k236, kClose, {A::assis2, A::genou}, O::Start, A::genou), 3, 4),
      Counting(R(k236, kClose, {A::coupdepied}, O::Start, A::rouladeAV), 3, 2),
      InForm(Counting(R(k236, kClose, {A::assis2, A::genou}, O::Start, A::rouladeAV), 3, 2), Form::NormalOnly),
      InForm(Counting(R(k236, kClose, {A::assis2}, O::Start, A::genou), 3, 2), Form::InverseOnly),
      CycleAt(kClose, kClose1),
  };
}();

// Levels 4, 5 and 7.
const std::vector<Rule> kRuleSet2{
    R(kAll, kFarOff, {}, O::Start, A::rouladeAV),
    R(kAll, kTwelve, {A::debout}, O::Start, A::decapite),
    WithA(R(kAll, kTen, {}, O::Set, A::debout), kABack),
    Walk(kAll, kTen),
    WithA(R(kAll, kNine, {}, O::Start, A::decapite), kAIdle),
    R(kAll, kNine, {A::rouladeAR}, O::Start, A::genou),
    WithA(R(kAll, kNine, {}, O::Start, A::rouladeAV), kABusy),
    R(kAll, kSeven, {A::rouladeAV}, O::Start, A::saute),
    R(kAll, kSeven, {A::rouladeAR}, O::Start, A::genou),
    WithA(R(kAll, kSeven, {}, O::Start, A::araignee), kABack),
    R(Levels({5}), kSeven, {A::front}, O::Guard, A::protegeH),
    Counting(R(kAll, kSeven, {A::assis2, A::genou}, O::Start, A::genou), 3, 4),
    Counting(R(kAll, kSeven, {A::assis2, A::genou}, O::Start, A::rouladeAV), 3, 2),
    Counting(R(kAll, kSeven, {A::cou}, O::Start, A::genou), 2, 2),
    Counting(R(kAll, kSeven, {A::front}, O::Start, A::rouladeAV), 1, 2),
    CycleAt(kSeven, kMiddle2),
    R(kAll, kClose, {A::saute}, O::Start, A::rouladeAV),
    R(Levels({5}), kClose, {A::rouladeAV}, O::Start, A::saute),
    Counting(R(kAll, kClose, {A::assis2, A::genou}, O::Start, A::genou), 3, 4),
    Counting(R(kAll, kClose, {A::coupdepied}, O::Start, A::rouladeAV), 3, 2),
    Counting(R(kAll, kClose, {A::assis2, A::genou}, O::Start, A::rouladeAV), 3, 2),
    CycleAt(kClose, kClose2),
};

// Any counter other than 1 or 2 reads aiHitCount3. Holds calls this only when the counter is
// nonzero.
int HitCount(int counter) {
  return counter == 1 ? game.aiHitCount1 : counter == 2 ? game.aiHitCount2 : game.aiHitCount3;
}

// True only when every test passes. Tests that a rule leaves at their default always pass.
bool Holds(const Rule& r, int d) {
  const Fighter& a = game.a;
  const bool inverse = Inverse();
  if (!(r.levels & (1u << game.opponentLevel))) return false;
  if (d < r.dMin || d > r.dMax) return false;
  if (r.form == Form::NormalOnly && inverse) return false;
  if (r.form == Form::InverseOnly && !inverse) return false;
  if (!r.actionA.empty()) {
    bool any = false;
    // Comparing against the oriented word lets the plain words in a rule match in either
    // orientation.
    for (Action w : r.actionA) any |= a.action == OrientedWord(w);
    if (!any) return false;
  }
  // A moving back means its direction is gauche in normal orientation and droite in inverse.
  if ((r.a & kABack) && a.direction != (inverse ? Direction::droite : Direction::gauche)) return false;
  if ((r.a & kABusy) && !a.busy) return false;
  if ((r.a & kAIdle) && a.idleCount <= 200) return false;
  // The test is strict. Counting(..., 3, 4) needs aiHitCount3 of at least 5.
  if (r.counter != 0 && HitCount(r.counter) <= r.above) return false;
  if (r.frameA && a.frame != *r.frameA) return false;
  return true;
}

// ChooseActionBDirection runs Choose with walksOnly in solo mode, so only a forward or back word
// can act there.
Route Advance() {
  game.b.direction = Inverse() ? Direction::droite : Direction::gauche;
  return Route::To(Step::ChooseActionBDirection);
}

// With a neutral direction, ChooseActionB runs NeutralHandling for B.
Route Nothing() {
  game.b.direction = Direction::neutre;
  return Route::To(Step::ChooseActionB);
}

Route Give(Outcome o, Action word) {
  Fighter& b = game.b;
  switch (o) {
    case Outcome::Start: StartAction(b, word, true); break;
    case Outcome::Guard: StartAction(b, word, false); break;
    case Outcome::Set: b.action = OrientedWord(word); break;
    case Outcome::Advance: return Advance();
    // ComputerOpponent never passes Cycle; this case only falls through to AnimateFighterB.
    case Outcome::Cycle: break;
  }
  return Route::To(Step::AnimateFighterB);
}

// Example with kMiddle2 (5 steps): steps 0–4 start devant, front, araignee, araignee and cou,
// raising the counter to 5. On the next matching frame, step 5 equals the size, so the counter
// resets and B walks.
Route RunCycle(const Cycle& c) {
  const size_t step = static_cast<size_t>(game.aiAttackStep);
  if (step < c.size()) {
    game.aiAttackStep += 1;
    return Give(Outcome::Start, c[step]);
  }
  if (step == c.size()) {
    game.aiAttackStep = 0;
    return Advance();
  }
  return Nothing();  // a step this table has no row for
}

}  // namespace

// Levels 4, 5 and 7 use the second set and all others the first. The gap is stored in
// game.distance before matching, and if no rule holds, B does nothing.
Route ComputerOpponent() {
  const std::vector<Rule>& rules =
      (game.opponentLevel == 4 || game.opponentLevel == 5 || game.opponentLevel == 7) ? kRuleSet2 : kRuleSet1;
  game.distance = FighterGap();
  for (const Rule& r : rules) {
    if (!Holds(r, game.distance)) continue;
    return r.outcome == Outcome::Cycle ? RunCycle(*r.cycle) : Give(r.outcome, r.word);
  }
  return Nothing();
}

}  // namespace duel

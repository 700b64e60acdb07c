// The computer's B in the one-player game: eight guardians on two fixed rule
// sets, nothing random. In every frame B is free, the first rule whose
// conditions hold gives B an action, a walk forward, or nothing.
#include <climits>
#include <string>
#include <vector>

#include "duel/fighter.h"
#include "duel/frame.h"
#include "duel/state.h"

namespace duel {

namespace {

enum class Outcome { Start, Guard, Set, Advance, Cycle };

// An attack cycle: the actions of its steps; the last row walks forward and
// starts the cycle again.
using Cycle = std::vector<const char*>;
const Cycle kMiddle1{"coupdepied", "debout", "araignee", "debout", "assis2", "genou"};
const Cycle kClose1{"coupdepied", "coupdetete", "araignee", "debout", "assis2", "genou", "debout"};
const Cycle kMiddle2{"devant", "front", "araignee", "araignee", "cou"};
const Cycle kClose2{"coupdepied", "coupdetete", "araignee", "genou", "genou"};

enum AFlags : unsigned { kNone = 0, kABack = 1, kABusy = 2, kAIdle = 4 };
enum class Form { Both, NormalOnly, InverseOnly };

struct Rule {
  unsigned levels;  // bit n: level n
  int dMin, dMax;
  std::vector<const char*> actionA;  // A's action is one of these (any when empty)
  unsigned a = kNone;                // A moves back, is busy, has idled for more than 200 frames
  int counter = 0, above = 0;        // aiHitCount<counter> > above
  const char* frameA = nullptr;      // A's picture word, as written
  Form form = Form::Both;
  Outcome outcome = Outcome::Start;
  const char* word = nullptr;
  const Cycle* cycle = nullptr;
};

constexpr unsigned kAll = 0xFF;
constexpr unsigned Levels(std::initializer_list<int> ls) {
  unsigned m = 0;
  for (int l : ls) m |= 1u << l;
  return m;
}
constexpr int kFar = INT_MAX, kNear = INT_MIN;

// Shorthands for the gaps the rules look at.
struct Gap {
  int lo, hi;
};
constexpr Gap kFarOff{15, kFar}, kBelow15{kNear, 14}, kTwelve{12, 12}, kTen{10, 14}, kNine{9, 9}, kSeven{7, 8},
    kClose{kNear, 6};

Rule R(unsigned levels, Gap g, std::vector<const char*> actionA, Outcome o, const char* word) {
  Rule r{levels, g.lo, g.hi, std::move(actionA)};
  r.outcome = o;
  r.word = word;
  return r;
}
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
  Rule cou1R = R(Levels({3}), kBelow15, {}, O::Set, "assis2");
  cou1R.frameA = "cou1R";
  return std::vector<Rule>{
      R(kAll, kFarOff, {}, O::Start, "rouladeAV"),
      R(Levels({6}), kBelow15, {"decapite"}, O::Start, "genou"),
      InForm(Counting(R(Levels({3}), kBelow15, {"decapite"}, O::Set, "assis2"), 2, 2), Form::NormalOnly),
      InForm(Counting(cou1R, 2, 2), Form::InverseOnly),
      R(Levels({3}), kBelow15, {"decapite"}, O::Guard, "protegeD"),
      R(kAll, kTwelve, {"debout"}, O::Start, "decapite"),
      WithA(R(kAll, kTen, {}, O::Set, "debout"), kABack),
      R(kAll, kTen, {}, O::Advance, nullptr),
      WithA(R(kAll, kNine, {}, O::Advance, nullptr), kAIdle),
      R(kAll, kNine, {"rouladeAR"}, O::Start, "devant"),
      WithA(R(kAll, kNine, {}, O::Advance, nullptr), kABusy),
      R(kAll, kSeven, {"rouladeAV"}, O::Start, "saute"),
      R(kAll, kSeven, {"rouladeAR"}, O::Start, "genou"),
      WithA(R(kAll, kSeven, {}, O::Start, "araignee"), kABack),
      Counting(R(k236, kSeven, {"assis2", "genou"}, O::Start, "genou"), 3, 4),
      Counting(R(k236, kSeven, {"assis2", "rouladeAV"}, O::Start, "rouladeAV"), 3, 2),
      Counting(R(k236, kSeven, {"cou"}, O::Start, "rouladeAV"), 2, 2),
      Counting(R(k236, kSeven, {"front"}, O::Start, "rouladeAV"), 1, 2),
      CycleAt(kSeven, kMiddle1),
      R(kAll, kClose, {"saute"}, O::Start, "rouladeAV"),
      R(Levels({3}), kClose, {"devant"}, O::Guard, "protegeD"),
      R(Levels({2}), kClose, {"genou"}, O::Start, "saute"),
      Counting(R(k236, kClose, {"assis2", "genou"}, O::Start, "genou"), 3, 4),
      Counting(R(k236, kClose, {"coupdepied"}, O::Start, "rouladeAV"), 3, 2),
      InForm(Counting(R(k236, kClose, {"assis2", "genou"}, O::Start, "rouladeAV"), 3, 2), Form::NormalOnly),
      InForm(Counting(R(k236, kClose, {"assis2"}, O::Start, "genou"), 3, 2), Form::InverseOnly),
      CycleAt(kClose, kClose1),
  };
}();

// Levels 4, 5 and 7.
const std::vector<Rule> kRuleSet2{
    R(kAll, kFarOff, {}, O::Start, "rouladeAV"),
    R(kAll, kTwelve, {"debout"}, O::Start, "decapite"),
    WithA(R(kAll, kTen, {}, O::Set, "debout"), kABack),
    R(kAll, kTen, {}, O::Advance, nullptr),
    WithA(R(kAll, kNine, {}, O::Start, "decapite"), kAIdle),
    R(kAll, kNine, {"rouladeAR"}, O::Start, "genou"),
    WithA(R(kAll, kNine, {}, O::Start, "rouladeAV"), kABusy),
    R(kAll, kSeven, {"rouladeAV"}, O::Start, "saute"),
    R(kAll, kSeven, {"rouladeAR"}, O::Start, "genou"),
    WithA(R(kAll, kSeven, {}, O::Start, "araignee"), kABack),
    R(Levels({5}), kSeven, {"front"}, O::Guard, "protegeH"),
    Counting(R(kAll, kSeven, {"assis2", "genou"}, O::Start, "genou"), 3, 4),
    Counting(R(kAll, kSeven, {"assis2", "genou"}, O::Start, "rouladeAV"), 3, 2),
    Counting(R(kAll, kSeven, {"cou"}, O::Start, "genou"), 2, 2),
    Counting(R(kAll, kSeven, {"front"}, O::Start, "rouladeAV"), 1, 2),
    CycleAt(kSeven, kMiddle2),
    R(kAll, kClose, {"saute"}, O::Start, "rouladeAV"),
    R(Levels({5}), kClose, {"rouladeAV"}, O::Start, "saute"),
    Counting(R(kAll, kClose, {"assis2", "genou"}, O::Start, "genou"), 3, 4),
    Counting(R(kAll, kClose, {"coupdepied"}, O::Start, "rouladeAV"), 3, 2),
    Counting(R(kAll, kClose, {"assis2", "genou"}, O::Start, "rouladeAV"), 3, 2),
    CycleAt(kClose, kClose2),
};

int HitCount(int counter) {
  return counter == 1 ? game.aiHitCount1 : counter == 2 ? game.aiHitCount2 : game.aiHitCount3;
}

bool Holds(const Rule& r, int d) {
  const Fighter& a = game.a;
  const bool inverse = Inverse();
  if (!(r.levels & (1u << game.opponentLevel))) return false;
  if (d < r.dMin || d > r.dMax) return false;
  if (r.form == Form::NormalOnly && inverse) return false;
  if (r.form == Form::InverseOnly && !inverse) return false;
  if (!r.actionA.empty()) {
    bool any = false;
    for (const char* w : r.actionA) any |= a.action == OrientedWord(w);
    if (!any) return false;
  }
  if ((r.a & kABack) && a.direction != (inverse ? "droite" : "gauche")) return false;
  if ((r.a & kABusy) && !a.busy) return false;
  if ((r.a & kAIdle) && a.idleCount <= 200) return false;
  if (r.counter != 0 && HitCount(r.counter) <= r.above) return false;
  if (r.frameA != nullptr && a.frame != r.frameA) return false;
  return true;
}

Route Advance() {
  game.b.direction = Inverse() ? "droite" : "gauche";
  return Route::To(Step::ChooseActionBDirection);
}

Route Nothing() {
  game.b.direction = "neutre";
  return Route::To(Step::ChooseActionB);
}

Route Give(Outcome o, const char* word) {
  Fighter& b = game.b;
  switch (o) {
    case Outcome::Start: StartAction(b, word, true); break;
    case Outcome::Guard: StartAction(b, word, false); break;
    case Outcome::Set: b.action = OrientedWord(word); break;
    case Outcome::Advance: return Advance();
    case Outcome::Cycle: break;
  }
  return Route::To(Step::AnimateFighterB);
}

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

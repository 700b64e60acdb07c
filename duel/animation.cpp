/*
 * Runs each fighter's per-frame animation from data tables. A dispatch built once maps every
 * action word, and its "R" form, to one entry holding a block and its form, in the order
 * movements, guards, attacks, victories, hit reactions, deaths. AnimateFighter looks up the
 * fighter's current action and runs that block through RunBlock. RunBlock filters each step by
 * fighter case, frame range and conditions, then hands its operations to Apply, which writes the
 * fighters and the shared game state. The block's ending either stops the step, restarts from the
 * first entry or lets only later entries run, and the two per-player functions turn that ending
 * into the next game step.
 */
#include "duel/animation.h"

#include <array>
#include <cassert>

#include "duel/fighter.h"
#include "duel/sounds.h"

namespace duel {

namespace {

// What a block knows while it runs.
struct Ctx {
  // The fighter being animated, its opponent, whether the block runs in its "R" form, and the
  // normal-form word whose block this is, which SameAttack compares against.
  Fighter& self;
  Fighter& opponent;
  bool inverse;
  std::optional<Action> base;

  std::uint8_t CaseBit() const {
    if (self.side == Side::A) return inverse ? kAInverse : kANormal;
    return inverse ? kBInverse : kBNormal;
  }
  // Index into a step's four ranges, in the same order as the case bits: A normal 0, A inverse 1,
  // B normal 2, B inverse 3.
  int CaseIndex() const { return (self.side == Side::A ? 0 : 2) + (inverse ? 1 : 0); }
  // A in the normal form and B in the "R" form face right.
  bool FacesRight() const { return (self.side == Side::A) != inverse; }
  // Mirrors an offset within five columns: facing left, offset 0 lands on pos + 4 and offset 4 on
  // pos.
  int Offset(int k) const { return FacesRight() ? self.pos + k : self.pos + 4 - k; }
  int Forward() const { return FacesRight() ? 1 : -1; }
  Action Form(Action word) const { return FormOf(word, inverse); }
  Picture Form(Picture word) const { return FormOf(word, inverse); }
};

// The walks' words by their step.
constexpr std::array<Action, 5> kWalkWords{Action::avance, Action::avance1, Action::avance2, Action::avance3,
                                           Action::avance4};
constexpr std::array<Action, 5> kBackWords{Action::recule, Action::recule1, Action::recule2, Action::recule3,
                                           Action::recule4};

Action WalkWord(const std::array<Action, 5>& words, int step) {
  // A step outside 0 to 4 falls back to the first word, so a walk step of 7 gives avance.
  return words[static_cast<size_t>(step >= 0 && step <= 4 ? step : 0)];
}

bool Holds(Cond c, const Ctx& x) {
  const Fighter& f = x.self;
  switch (c) {
    case Cond::Always: return true;
    case Cond::Attack: return f.attack;
    // In the "R" form the entrance and the walk-off are ignored, and only the attack key counts.
    case Cond::AttackUnlessEntrance: return f.attack && (x.inverse || !game.entrance);
    case Cond::AttackUnlessWalkOff: return f.attack && (x.inverse || !f.walkOff);
    case Cond::Solo: return game.gameMode == GameMode::solo;
    case Cond::Vs: return game.gameMode != GameMode::solo;
    case Cond::SorcererFight: return game.sorcererFight;
    case Cond::SameAttack: return x.base && x.opponent.action == x.Form(*x.base);
    // The normal form wants B to the right of A, the "R" form A to the right of B.
    case Cond::InOrder: return x.inverse ? game.a.pos > game.b.pos : game.b.pos > game.a.pos;
    case Cond::WalkStepDue: return f.walkStep >= 1 && f.walkStep <= 4;
    case Cond::BackStepDue: return f.backStep >= 1 && f.backStep <= 4;
    case Cond::HeadGuardHeld: return f.protegeHHeld;
    case Cond::BodyGuardHeld: return f.protegeDHeld;
    case Cond::Crouched: return f.crouched;
    case Cond::OpponentIs: return false;  // told with the step's words, in StepHolds
    case Cond::BeheadingBlow: return f.decapitable && x.opponent.action == x.Form(Action::decapite);
    case Cond::HealthGone: return f.health <= 0;
    case Cond::ClashGoesThrough:
      return (!f.decapitable && x.opponent.action == x.Form(Action::decapite)) ||
             x.opponent.action == x.Form(Action::genou);
    case Cond::GapBelow5: return game.distance < 5;
    case Cond::GapAbove5: return game.distance > 5;
  }
  return false;
}

void StartTurnAround(const Ctx& x) {
  // Both fighters get the caller's form of the turn-around, sword row 14 and the same start frame,
  // so their clocks run together.
  for (Fighter* f : {&game.a, &game.b}) {
    f->action = x.Form(Action::retourne);
    f->swordRow = 14;
    f->busy = true;
    f->actionStart = game.frameCounter;
  }
}

void Apply(const Op& op, const Ctx& x) {
  Fighter& f = x.self;
  Fighter& o = x.opponent;
  switch (op.kind) {
    case OpKind::Picture: f.frame = x.Form(op.picture); break;
    case OpKind::PicturePlain: f.frame = op.picture; break;
    case OpKind::SwordCol: f.swordCol = x.Offset(op.a); break;
    case OpKind::SwordRow: f.swordRow = op.a; break;
    case OpKind::SwordRowZone: f.swordRow = f.zoneRow[static_cast<size_t>(op.a)]; break;
    case OpKind::ZoneCols:
      // Only bits 1 to 4 are read, so bit 0 and any higher bit of the mask do nothing.
      for (int z = 1; z <= 4; ++z) {
        if (op.a & (1 << z)) f.zoneCol[static_cast<size_t>(z)] = x.Offset(op.b);
      }
      break;
    // Unlike ZoneCols, this ignores the facing and always counts columns to the right of the
    // position.
    case OpKind::ZoneColPlus: f.zoneCol[static_cast<size_t>(op.a)] = f.pos + op.b; break;
    case OpKind::ZoneRow: f.zoneRow[static_cast<size_t>(op.a)] = op.b; break;
    case OpKind::ZoneRowZone: f.zoneRow[static_cast<size_t>(op.a)] = f.zoneRow[static_cast<size_t>(op.b)]; break;
    // Follows the facing's sign; PosPlus and SwordColAt below do not.
    case OpKind::Forward: f.pos += op.a * x.Forward(); break;
    case OpKind::Busy: f.busy = op.a != 0; break;
    case OpKind::SetAction: f.action = x.Form(op.action); break;
    case OpKind::SetActionPlain: f.action = op.action; break;
    case OpKind::StartAction:
      f.action = x.Form(op.action);
      f.busy = true;
      f.actionStart = game.frameCounter;
      break;
    case OpKind::SetWalkWord: f.action = x.Form(WalkWord(kWalkWords, f.walkStep)); break;
    case OpKind::SetBackWord: f.action = x.Form(WalkWord(kBackWords, f.backStep)); break;
    case OpKind::ActionStartNow: f.actionStart = game.frameCounter; break;
    case OpKind::Decapitable: f.decapitable = op.a != 0; break;
    case OpKind::Bleed: f.bleed = op.a != 0; break;
    case OpKind::IdleCount: f.idleCount = op.a; break;
    case OpKind::WalkStep: f.walkStep = op.a; break;
    case OpKind::BackStep: f.backStep = op.a; break;
    case OpKind::Crouched: f.crouched = op.a != 0; break;
    case OpKind::HeadGuardHeld: f.protegeHHeld = op.a != 0; break;
    case OpKind::BodyGuardHeld: f.protegeDHeld = op.a != 0; break;
    case OpKind::Orientation: game.orientation = op.orientation; break;
    case OpKind::Sound: PlayEffect(op.sound); break;
    case OpKind::TurnAroundBoth: StartTurnAround(x); break;
    case OpKind::Health: f.health += op.a; break;
    case OpKind::OpponentScore: o.score += op.a; break;
    case OpKind::Snake: f.snake = op.a != 0; break;
    case OpKind::OpponentStart:
      o.action = x.Form(op.action);
      o.busy = true;
      o.actionStart = game.frameCounter;
      break;
    case OpKind::OpponentPicture: o.frame = x.Form(op.picture); break;
    case OpKind::OpponentPicturePlain: o.frame = op.picture; break;
    case OpKind::OpponentActionPlain: o.action = op.action; break;
    // Moves the opponent along the fighter's forward direction, away from it when the opponent
    // stands ahead.
    case OpKind::OpponentBack: o.pos += op.a * x.Forward(); break;
    case OpKind::OpponentPos: o.pos = op.a; break;
    case OpKind::Pos: f.pos = op.a; break;
    case OpKind::PosPlus: f.pos += op.a; break;
    case OpKind::SwordColAt: f.swordCol = op.a; break;
    case OpKind::ZoneColsAtPos:
      for (int z = 1; z <= 4; ++z) f.zoneCol[static_cast<size_t>(z)] = f.pos;
      break;
    // The normal form measures B minus A, so the gap is positive when the fighters stand in order;
    // GapBelow5 and GapAbove5 read this stored value.
    case OpKind::MeasureGap: game.distance = x.inverse ? game.a.pos - game.b.pos : game.b.pos - game.a.pos; break;
    // Restarts A's clock whichever fighter runs the block, so steps timed with ClockOfA count from
    // here.
    case OpKind::GnomePhase:
      game.decapitation = true;
      game.a.actionStart = game.frameCounter;
      game.gnomeX = 3;
      game.headX = 270;
      break;
    case OpKind::RoundResult: game.roundResult = op.result; break;
  }
}

// The dispatch order: each word once, its block and its form.
struct Entry {
  // inverse: the entry is for the word's "R" form; formOfOrientation: the form is taken from
  // Inverse() when the block runs; base: the normal-form word, passed on for SameAttack.
  const Block* block;
  bool inverse;
  bool formOfOrientation;
  Action base;
};

// Marks a word with no entry, so entry indexes stay below 255.
constexpr std::uint8_t kNoEntry = 0xFF;

struct Dispatch {
  std::vector<Entry> entries;
  std::array<std::uint8_t, kActionWords.text.size()> byWord;  // index into entries

  Dispatch() { byWord.fill(kNoEntry); }
  void Add(std::span<const WordBlock> blocks) {
    for (const WordBlock& wb : blocks) {
      AddWord(wb.word, {wb.block, false, wb.formOfOrientation, wb.word});
      // The normal form goes in first, then the "R" form when the word has a distinct one; an "R"
      // entry never takes its form from the orientation.
      if (RForm(wb.word) != wb.word) AddWord(RForm(wb.word), {wb.block, true, false, wb.word});
    }
  }
  void AddWord(Action word, Entry e) {
    std::uint8_t& at = byWord[static_cast<size_t>(word)];
    // The first block registered for a word wins and later ones are ignored, so the order of the
    // Add calls decides.
    if (at != kNoEntry) return;
    at = static_cast<std::uint8_t>(entries.size());
    entries.push_back(e);
  }
};

const Dispatch& TheDispatch() {
  // Built once on first use; entries keep registration order, which is the order AnimateFighter
  // tests them in.
  static const Dispatch d = [] {
    Dispatch out;
    out.Add(MovementBlocks());
    out.Add(ParryBlocks());
    out.Add(AttackBlocks());
    out.Add(VictoryBlocks());
    out.Add(HitReactionBlocks());
    out.Add(DeathBlocks());
    return out;
  }();
  return d;
}

}  // namespace

Op Zones(int digits, int offset) {
  int mask = 0;
  // Each decimal digit sets its bit: 1234 sets bits 4, 3, 2 and 1, a mask of 30.
  for (; digits > 0; digits /= 10) mask |= 1 << (digits % 10);
  return {OpKind::ZoneCols, mask, offset};
}

S& S::For(std::uint8_t cases, int from, int to) {
  for (int i = 0; i < 4; ++i) {
    // Case bit i selects range i, matching CaseIndex.
    if (cases & (1 << i)) step_.k[static_cast<size_t>(i)] = {from, to};
  }
  return *this;
}

Ending RunBlock(const Block& block, Fighter& self, bool inverse, std::optional<Action> word) {
  const Ctx x{self, Other(self), inverse, word};
  const std::uint8_t caseBit = x.CaseBit();
  const size_t caseIndex = static_cast<size_t>(x.CaseIndex());
  for (const BlockStep& step : block.steps) {
    if (!(step.who & caseBit)) continue;
    // k is read afresh at each step, so an operation that restarts the clock changes which later
    // steps of the same run hold; with clockOfA the range is measured from A's start even when B
    // runs.
    if (step.timed && !step.k[caseIndex].Holds(game.frameCounter - (step.clockOfA ? game.a : self).actionStart)) {
      continue;
    }
    if (step.cond == Cond::OpponentIs) {
      bool any = false;
      // OpponentIs holds when the opponent's action equals any listed word in the block's form; an
      // empty list never holds.
      for (Action w : step.words) any |= x.opponent.action == x.Form(w);
      if (!any) continue;
    } else if (!Holds(step.cond, x)) {
      continue;
    }
    if (!Holds(step.cond2, x)) continue;
    for (const Op& op : step.ops) {
      // Operations carry their own case mask, so a step can hold for all cases yet apply some
      // operations to only one.
      if (op.who & caseBit) Apply(op, x);
    }
    // The first step naming an ending ends the block; if none does, the block's default ending is
    // returned.
    if (step.then != Ending::None) return step.then;
  }
  return block.otherwise;
}

Ending AnimateFighter(Fighter& f) {
  const Dispatch& d = TheDispatch();
  size_t from = 0;  // the first entry still to be tested
  // Only Restart counts toward the limit of eight; GoOn and None always raise from, so they cannot
  // loop.
  for (int restarts = 0; restarts < 8;) {
    const size_t at = d.byWord[static_cast<size_t>(f.action)];
    // After GoOn the action is read again and the next block runs only if the new action's entry
    // lies after the one just run: an unchanged action at entry 3 with from at 4 ends the step.
    if (at == kNoEntry || at < from) return Ending::End;
    const Entry& e = d.entries[at];
    // Entries that take the orientation's form decide it now, from Inverse().
    const Ending ending = RunBlock(*e.block, f, e.formOfOrientation ? Inverse() : e.inverse, e.base);
    switch (ending) {
      case Ending::Restart:
        from = 0;
        ++restarts;
        break;
      case Ending::GoOn:
      case Ending::None: from = at + 1; break;
      // End, SkipToHud and KeepSpacing go back to the caller.
      default: return ending;
    }
  }
  assert(false && "an animation restarted itself without end");
  return Ending::End;
}

Route AnimateFighterA() {
  switch (AnimateFighter(game.a)) {
    // Only A's step honours KeepSpacing.
    case Ending::SkipToHud: return Route::To(Step::DrawHud);
    case Ending::KeepSpacing: return Route::To(Step::KeepSpacing);
    default: return Route::Next();
  }
}

Route AnimateFighterB() {
  switch (AnimateFighter(game.b)) {
    case Ending::SkipToHud: return Route::To(Step::DrawHud);
    default: return Route::Next();  // the spacing follows B's step anyway
  }
}

}  // namespace duel

#include "duel/animation.h"

#include <cassert>
#include <unordered_map>

#include "duel/fighter.h"
#include "duel/sounds.h"

namespace duel {

namespace {

// What a block knows while it runs.
struct Ctx {
  Fighter& self;
  Fighter& opponent;
  bool inverse;
  const std::string& base;

  std::uint8_t CaseBit() const {
    if (self.side == Side::A) return inverse ? kAInverse : kANormal;
    return inverse ? kBInverse : kBNormal;
  }
  int CaseIndex() const { return (self.side == Side::A ? 0 : 2) + (inverse ? 1 : 0); }
  bool FacesRight() const { return (self.side == Side::A) != inverse; }
  int Offset(int k) const { return FacesRight() ? self.pos + k : self.pos + 4 - k; }
  int Forward() const { return FacesRight() ? 1 : -1; }
  std::string Form(const char* word) const { return FormOf(word, inverse); }
};

bool Holds(Cond c, const Ctx& x) {
  const Fighter& f = x.self;
  switch (c) {
    case Cond::Always: return true;
    case Cond::Attack: return f.attack;
    case Cond::AttackUnlessEntrance: return f.attack && (x.inverse || !game.entrance);
    case Cond::AttackUnlessWalkOff: return f.attack && (x.inverse || !f.walkOff);
    case Cond::Solo: return game.gameMode == "solo";
    case Cond::Vs: return game.gameMode != "solo";
    case Cond::SorcererFight: return game.sorcererFight;
    case Cond::SameAttack: return x.opponent.action == FormOf(x.base, x.inverse);
    case Cond::InOrder: return x.inverse ? game.a.pos > game.b.pos : game.b.pos > game.a.pos;
    case Cond::WalkStepDue: return f.walkStep >= 1 && f.walkStep <= 4;
    case Cond::BackStepDue: return f.backStep >= 1 && f.backStep <= 4;
    case Cond::HeadGuardHeld: return f.protegeHHeld;
    case Cond::BodyGuardHeld: return f.protegeDHeld;
    case Cond::Crouched: return f.crouched;
    case Cond::OpponentIs: return false;  // told with the step's words, in StepHolds
    case Cond::BeheadingBlow: return f.decapitable && x.opponent.action == FormOf("decapite", x.inverse);
    case Cond::HealthGone: return f.health <= 0;
    case Cond::ClashGoesThrough:
      return (!f.decapitable && x.opponent.action == FormOf("decapite", x.inverse)) ||
             x.opponent.action == FormOf("genou", x.inverse);
    case Cond::GapBelow5: return game.distance < 5;
    case Cond::GapAbove5: return game.distance > 5;
  }
  return false;
}

void StartTurnAround(const Ctx& x) {
  for (Fighter* f : {&game.a, &game.b}) {
    f->action = x.Form("retourne");
    f->swordRow = 14;
    f->busy = true;
    f->actionStart = game.frameCounter;
  }
}

void Apply(const Op& op, const Ctx& x) {
  Fighter& f = x.self;
  Fighter& o = x.opponent;
  switch (op.kind) {
    case OpKind::Picture: f.frame = x.Form(op.word); break;
    case OpKind::PicturePlain: f.frame = op.word; break;
    case OpKind::SwordCol: f.swordCol = x.Offset(op.a); break;
    case OpKind::SwordRow: f.swordRow = op.a; break;
    case OpKind::SwordRowZone: f.swordRow = f.zoneRow[static_cast<size_t>(op.a)]; break;
    case OpKind::ZoneCols:
      for (int z = 1; z <= 4; ++z) {
        if (op.a & (1 << z)) f.zoneCol[static_cast<size_t>(z)] = x.Offset(op.b);
      }
      break;
    case OpKind::ZoneColPlus: f.zoneCol[static_cast<size_t>(op.a)] = f.pos + op.b; break;
    case OpKind::ZoneRow: f.zoneRow[static_cast<size_t>(op.a)] = op.b; break;
    case OpKind::ZoneRowZone: f.zoneRow[static_cast<size_t>(op.a)] = f.zoneRow[static_cast<size_t>(op.b)]; break;
    case OpKind::Forward: f.pos += op.a * x.Forward(); break;
    case OpKind::Busy: f.busy = op.a != 0; break;
    case OpKind::SetAction: f.action = x.Form(op.word); break;
    case OpKind::SetActionPlain: f.action = op.word; break;
    case OpKind::StartAction:
      f.action = x.Form(op.word);
      f.busy = true;
      f.actionStart = game.frameCounter;
      break;
    case OpKind::SetWalkWord: f.action = x.Form((op.word + std::to_string(f.walkStep)).c_str()); break;
    case OpKind::SetBackWord: f.action = x.Form((op.word + std::to_string(f.backStep)).c_str()); break;
    case OpKind::ActionStartNow: f.actionStart = game.frameCounter; break;
    case OpKind::Decapitable: f.decapitable = op.a != 0; break;
    case OpKind::Bleed: f.bleed = op.a != 0; break;
    case OpKind::IdleCount: f.idleCount = op.a; break;
    case OpKind::WalkStep: f.walkStep = op.a; break;
    case OpKind::BackStep: f.backStep = op.a; break;
    case OpKind::Crouched: f.crouched = op.a != 0; break;
    case OpKind::HeadGuardHeld: f.protegeHHeld = op.a != 0; break;
    case OpKind::BodyGuardHeld: f.protegeDHeld = op.a != 0; break;
    case OpKind::Orientation: game.orientation = op.word; break;
    case OpKind::Sound: PlayEffect(op.word); break;
    case OpKind::TurnAroundBoth: StartTurnAround(x); break;
    case OpKind::Health: f.health += op.a; break;
    case OpKind::OpponentScore: o.score += op.a; break;
    case OpKind::Snake: f.snake = op.a != 0; break;
    case OpKind::OpponentStart:
      o.action = x.Form(op.word);
      o.busy = true;
      o.actionStart = game.frameCounter;
      break;
    case OpKind::OpponentPicture: o.frame = x.Form(op.word); break;
    case OpKind::OpponentPicturePlain: o.frame = op.word; break;
    case OpKind::OpponentActionPlain: o.action = op.word; break;
    case OpKind::OpponentBack: o.pos += op.a * x.Forward(); break;
    case OpKind::OpponentPos: o.pos = op.a; break;
    case OpKind::Pos: f.pos = op.a; break;
    case OpKind::PosPlus: f.pos += op.a; break;
    case OpKind::SwordColAt: f.swordCol = op.a; break;
    case OpKind::ZoneColsAtPos:
      for (int z = 1; z <= 4; ++z) f.zoneCol[static_cast<size_t>(z)] = f.pos;
      break;
    case OpKind::MeasureGap: game.distance = x.inverse ? game.a.pos - game.b.pos : game.b.pos - game.a.pos; break;
    case OpKind::GnomePhase:
      game.decapitation = true;
      game.a.actionStart = game.frameCounter;
      game.gnomeX = 3;
      game.headX = 270;
      break;
    case OpKind::RoundResult: game.roundResult = op.word; break;
  }
}

// The dispatch order: each word once, its block and its form.
struct Entry {
  const Block* block;
  bool inverse;
  bool formOfOrientation;
  std::string base;
};

struct Dispatch {
  std::vector<Entry> entries;
  std::unordered_map<std::string, size_t> byWord;

  void Add(std::span<const WordBlock> blocks) {
    for (const WordBlock& wb : blocks) {
      AddWord(wb.word, {wb.block, false, wb.formOfOrientation, wb.word});
      if (wb.withR) AddWord(FormOf(wb.word, true), {wb.block, true, false, wb.word});
    }
  }
  void AddWord(const std::string& word, Entry e) {
    if (byWord.try_emplace(word, entries.size()).second) entries.push_back(std::move(e));
  }
};

const Dispatch& TheDispatch() {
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

std::string FormOf(const std::string& word, bool inverse) {
  if (!inverse) return word;
  if (word == "protegeH1") return "protegeHR1";
  if (word == "protegeD1") return "protegeDR1";
  return word + "R";
}

Op Zones(int digits, int offset) {
  int mask = 0;
  for (; digits > 0; digits /= 10) mask |= 1 << (digits % 10);
  return {OpKind::ZoneCols, mask, offset};
}

S& S::For(std::uint8_t cases, int from, int to) {
  for (int i = 0; i < 4; ++i) {
    if (cases & (1 << i)) step_.k[static_cast<size_t>(i)] = {from, to};
  }
  return *this;
}

Ending RunBlock(const Block& block, Fighter& self, bool inverse, const std::string& baseWord) {
  const Ctx x{self, Other(self), inverse, baseWord};
  const std::uint8_t caseBit = x.CaseBit();
  const size_t caseIndex = static_cast<size_t>(x.CaseIndex());
  for (const BlockStep& step : block.steps) {
    if (!(step.who & caseBit)) continue;
    if (step.timed && !step.k[caseIndex].Holds(game.frameCounter - (step.clockOfA ? game.a : self).actionStart)) {
      continue;
    }
    if (step.cond == Cond::OpponentIs) {
      bool any = false;
      for (const char* w : step.words) any |= x.opponent.action == FormOf(w, inverse);
      if (!any) continue;
    } else if (!Holds(step.cond, x)) {
      continue;
    }
    if (!Holds(step.cond2, x)) continue;
    for (const Op& op : step.ops) {
      if (op.who & caseBit) Apply(op, x);
    }
    if (step.then != Ending::None) return step.then;
  }
  return block.otherwise;
}

Ending AnimateFighter(Fighter& f) {
  const Dispatch& d = TheDispatch();
  size_t from = 0;  // the first entry still to be tested
  for (int restarts = 0; restarts < 8;) {
    auto it = d.byWord.find(f.action);
    if (it == d.byWord.end() || it->second < from) return Ending::End;
    const Entry& e = d.entries[it->second];
    const Ending ending = RunBlock(*e.block, f, e.formOfOrientation ? Inverse() : e.inverse, e.base);
    switch (ending) {
      case Ending::Restart:
        from = 0;
        ++restarts;
        break;
      case Ending::GoOn:
      case Ending::None: from = it->second + 1; break;
      default: return ending;
    }
  }
  assert(false && "an animation restarted itself without end");
  return Ending::End;
}

Route AnimateFighterA() {
  switch (AnimateFighter(game.a)) {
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

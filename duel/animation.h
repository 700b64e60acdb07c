// A fighter's animation as data. A block is a list of guarded steps: each
// step holds when its fighter case, its frame range (k = frameCounter minus the
// action's start, read afresh at every step) and its condition hold; it then
// applies its operations and, when it names an ending, ends the block there.
// A head is a step without a range or an ending; a schedule whose first
// matching row decides is a list of steps that each end the block; a schedule
// whose every due row applies in turn is a list of steps without endings.
//
// Every block is told for a fighter facing right (player A, plain words). It
// serves the other three cases by the mirroring rule: the "R" form of a word
// runs the same block with offsets counted from the other side, steps made the
// other way and every word it reads or writes in its "R" form.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "duel/frame.h"
#include "duel/state.h"

namespace duel {

// How a block ends the fighter's animation step.
enum class Ending : std::uint8_t {
  None,         // the step goes on with the block's next step
  End,          // the animation is over for this frame
  Restart,      // the animation starts again from its first block, in this frame
  GoOn,         // the blocks that follow in the order are tested
  SkipToHud,    // the rest of the fighters' logic is skipped
  KeepSpacing,  // the rest of the fighters' logic is skipped but the spacing
};

// The four cases a block serves: which fighter, which form of the word.
enum Case : std::uint8_t { kANormal = 1, kAInverse = 2, kBNormal = 4, kBInverse = 8 };
inline constexpr std::uint8_t kA = kANormal | kAInverse;
inline constexpr std::uint8_t kB = kBNormal | kBInverse;
inline constexpr std::uint8_t kAll = kA | kB;

enum class Cond : std::uint8_t {
  Always,
  Attack,                // the attack key was down at the last input read
  AttackUnlessEntrance,  // ... and, in the normal form, the fighters are not walking in
  AttackUnlessWalkOff,   // ... and, in the normal form, the fighter is not walking off
  Solo,                  // the one-player game
  Vs,                    // the two-player game
  SorcererFight,
  SameAttack,            // the opponent performs this very attack (the clash)
  InOrder,               // the fighters stand in the order of the orientation
  WalkStepDue,           // the walk step is 1 to 4
  BackStepDue,
  HeadGuardHeld,
  BodyGuardHeld,
  Crouched,
  OpponentIs,            // the opponent's action is one of the step's words (in the block's form)
  BeheadingBlow,         // the fighter can be beheaded and the opponent performs the flying neck chop
  HealthGone,            // health 0 or less
  ClashGoesThrough,      // a leg chop, or a flying neck chop on a fighter who cannot be beheaded
  GapBelow5,             // the last measured gap
  GapAbove5,
};

enum class OpKind : std::uint8_t {
  Picture,        // picture: the picture word, in the block's form
  PicturePlain,   // picture: the picture word as written
  SwordCol,       // a: offset
  SwordRow,       // a: row
  SwordRowZone,   // a: the zone whose row the sword takes
  ZoneCols,       // a: bit mask of zones 1..4 (bit 1 = zone 1), b: offset
  ZoneColPlus,    // a: zone, b: columns right of the position, whatever the facing
  ZoneRow,        // a: zone, b: row
  ZoneRowZone,    // a: zone, b: the zone whose row it takes
  Forward,        // a: columns forward (negative: backward)
  Busy,           // a: 1 or 0
  SetAction,      // action, in the block's form; start and busy unchanged
  SetActionPlain, // action as written
  StartAction,    // action, in the block's form; start now, busy
  SetWalkWord,    // the forward walk's word for the walk step ("avance3")
  SetBackWord,    // the backward walk's word for the back step
  ActionStartNow,
  Decapitable,    // a
  Bleed,          // a
  IdleCount,      // a
  WalkStep,       // a
  BackStep,       // a
  Crouched,       // a
  HeadGuardHeld,  // a
  BodyGuardHeld,  // a
  Orientation,    // orientation
  Sound,          // sound: the file, unless the theme plays everywhere
  TurnAroundBoth, // both fighters start the turn-around together
  Health,         // a: added
  OpponentScore,  // a: added to the opponent's score
  Snake,          // a: the fighter's snake flag
  OpponentStart,  // action: the opponent's, in the block's form; its start now, busy
  OpponentPicture,       // picture: the opponent's, in the block's form
  OpponentPicturePlain,  // picture
  OpponentActionPlain,   // action
  OpponentBack,   // a: columns the opponent moves away from the fighter
  OpponentPos,    // a: the opponent's column
  Pos,            // a: the fighter's column
  PosPlus,        // a: columns added, whatever the facing
  SwordColAt,     // a: the sword point's column, whatever the facing
  ZoneColsAtPos,  // all four zone columns on the fighter's column
  MeasureGap,     // distance := the gap between the fighters
  GnomePhase,     // the gnome starts clearing the stage, timed by A's start
  RoundResult,    // result
};

struct Op {
  OpKind kind;
  int a = 0;
  int b = 0;
  duel::Action action{};
  duel::Picture picture{};
  duel::Orientation orientation{};
  duel::RoundResult result{};
  const char* sound = nullptr;
  std::uint8_t who = kAll;

  // The same operation for some of the cases only.
  Op Only(std::uint8_t cases) const {
    Op o = *this;
    o.who = cases;
    return o;
  }
};

inline constexpr int kOpen = 1 << 30;

struct KRange {
  int from = 0, to = kOpen;
  bool Holds(int k) const { return k >= from && k <= to; }
};

struct BlockStep {
  std::array<KRange, 4> k{};  // by case: A normal, A inverse, B normal, B inverse
  bool timed = false;         // false: any k
  bool clockOfA = false;      // k is counted from player A's action start
  Cond cond = Cond::Always;
  Cond cond2 = Cond::Always;    // both must hold
  std::vector<Action> words;    // for OpponentIs
  std::uint8_t who = kAll;
  std::vector<Op> ops;
  Ending then = Ending::None;
};

struct Block {
  std::vector<BlockStep> steps;
  Ending otherwise = Ending::GoOn;
};

// A step's description, written the way the tables read.
class S {
 public:
  // Every frame.
  static S Head(std::initializer_list<Op> ops) { return S().Do(ops); }
  // k from..to (to omitted: and more).
  static S K(int from, int to = kOpen) {
    S s;
    s.step_.timed = true;
    s.step_.k.fill({from, to});
    return s;
  }
  static S At(int k) { return K(k, k); }
  static S When(Cond c) {
    S s;
    s.step_.cond = c;
    return s;
  }
  // Another range for player B (both forms) or for some cases.
  S& ForB(int from, int to = kOpen) { return For(kB, from, to); }
  S& For(std::uint8_t cases, int from, int to = kOpen);
  S& If(Cond c) {
    step_.cond = c;
    return *this;
  }
  // The opponent's action is one of the words (in the block's form).
  static S WhenOpponent(std::initializer_list<Action> words) { return S().IfOpponent(words); }
  S& IfOpponent(std::initializer_list<Action> words) {
    step_.cond = Cond::OpponentIs;
    step_.words = words;
    return *this;
  }
  S& And(Cond c) {
    step_.cond2 = c;
    return *this;
  }
  S& ClockOfA() {
    step_.clockOfA = true;
    return *this;
  }
  S& Who(std::uint8_t cases) {
    step_.who = cases;
    return *this;
  }
  S& Do(std::initializer_list<Op> ops) {
    step_.ops.insert(step_.ops.end(), ops.begin(), ops.end());
    return *this;
  }
  S& Then(Ending e) {
    step_.then = e;
    return *this;
  }
  operator BlockStep() const { return step_; }

 private:
  BlockStep step_;
};

// The operations, named as the tables say them.
inline Op Pic(Picture w) { return {.kind = OpKind::Picture, .picture = w}; }
inline Op PicPlain(Picture w) { return {.kind = OpKind::PicturePlain, .picture = w}; }
inline Op SwordCol(int offset) { return {.kind = OpKind::SwordCol, .a = offset}; }
inline Op SwordRow(int row) { return {.kind = OpKind::SwordRow, .a = row}; }
inline Op SwordRowOfZone(int zone) { return {.kind = OpKind::SwordRowZone, .a = zone}; }
// Zones given as digits: Zones(1234, 4) sets zones 1 to 4 to offset 4.
Op Zones(int digits, int offset);
inline Op ZoneColPlus(int zone, int columns) { return {.kind = OpKind::ZoneColPlus, .a = zone, .b = columns}; }
inline Op ZoneRow(int zone, int row) { return {.kind = OpKind::ZoneRow, .a = zone, .b = row}; }
inline Op ZoneRowOfZone(int zone, int from) { return {.kind = OpKind::ZoneRowZone, .a = zone, .b = from}; }
inline Op Fwd(int n) { return {.kind = OpKind::Forward, .a = n}; }
inline Op Back(int n) { return {.kind = OpKind::Forward, .a = -n}; }
inline Op Busy(bool on) { return {.kind = OpKind::Busy, .a = on}; }
inline Op Set(Action w) { return {.kind = OpKind::SetAction, .action = w}; }
inline Op SetPlain(Action w) { return {.kind = OpKind::SetActionPlain, .action = w}; }
inline Op Start(Action w) { return {.kind = OpKind::StartAction, .action = w}; }
inline Op SetWalk() { return {.kind = OpKind::SetWalkWord}; }
inline Op SetBack() { return {.kind = OpKind::SetBackWord}; }
inline Op StartNow() { return {.kind = OpKind::ActionStartNow}; }
inline Op Decapitable(bool on) { return {.kind = OpKind::Decapitable, .a = on}; }
inline Op Bleed(bool on) { return {.kind = OpKind::Bleed, .a = on}; }
inline Op IdleCount(int n) { return {.kind = OpKind::IdleCount, .a = n}; }
inline Op WalkStep(int n) { return {.kind = OpKind::WalkStep, .a = n}; }
inline Op BackStep(int n) { return {.kind = OpKind::BackStep, .a = n}; }
inline Op CrouchedFlag(bool on) { return {.kind = OpKind::Crouched, .a = on}; }
inline Op HeadLatch(bool on) { return {.kind = OpKind::HeadGuardHeld, .a = on}; }
inline Op BodyLatch(bool on) { return {.kind = OpKind::BodyGuardHeld, .a = on}; }
inline Op TurnTo(duel::Orientation o) { return {.kind = OpKind::Orientation, .orientation = o}; }
inline Op Sound(const char* file) { return {.kind = OpKind::Sound, .sound = file}; }
inline Op TurnAroundBoth() { return {.kind = OpKind::TurnAroundBoth}; }
inline Op Health(int n) { return {.kind = OpKind::Health, .a = n}; }
inline Op OpponentScore(int n) { return {.kind = OpKind::OpponentScore, .a = n}; }
inline Op SnakeFlag(bool on) { return {.kind = OpKind::Snake, .a = on}; }
inline Op OpponentStart(Action w) { return {.kind = OpKind::OpponentStart, .action = w}; }
inline Op OpponentPic(Picture w) { return {.kind = OpKind::OpponentPicture, .picture = w}; }
inline Op OpponentPicPlain(Picture w) { return {.kind = OpKind::OpponentPicturePlain, .picture = w}; }
inline Op OpponentSetPlain(Action w) { return {.kind = OpKind::OpponentActionPlain, .action = w}; }
inline Op OpponentBack(int n) { return {.kind = OpKind::OpponentBack, .a = n}; }
inline Op OpponentPos(int column) { return {.kind = OpKind::OpponentPos, .a = column}; }
inline Op Pos(int column) { return {.kind = OpKind::Pos, .a = column}; }
inline Op PosPlus(int n) { return {.kind = OpKind::PosPlus, .a = n}; }
inline Op SwordColAt(int column) { return {.kind = OpKind::SwordColAt, .a = column}; }
inline Op ZonesAtPos() { return {.kind = OpKind::ZoneColsAtPos}; }
inline Op MeasureGap() { return {.kind = OpKind::MeasureGap}; }
inline Op GnomePhase() { return {.kind = OpKind::GnomePhase}; }
inline Op Result(duel::RoundResult r) { return {.kind = OpKind::RoundResult, .result = r}; }

// A block for a base word; the word's "R" form, when it has one, shares it.
// A word without an "R" form may serve both orientations, its block then
// taking the form of the current orientation.
struct WordBlock {
  Action word;
  const Block* block;
  bool formOfOrientation = false;
};

// The blocks of each animating Part, in the order they are tested.
std::span<const WordBlock> MovementBlocks();
std::span<const WordBlock> ParryBlocks();
std::span<const WordBlock> AttackBlocks();
std::span<const WordBlock> VictoryBlocks();
std::span<const WordBlock> HitReactionBlocks();
std::span<const WordBlock> DeathBlocks();        // deaths and the sorcerer

// Runs one block for the fighter; `inverse`: the block runs for the word's
// "R" form; `word`: the action word (normal form) whose block it is, if any.
Ending RunBlock(const Block& block, Fighter& self, bool inverse, std::optional<Action> word = std::nullopt);

// The fighter's animation step: the blocks of its action word in the order
// movements, guards, attacks, then the ends of the fight.
Ending AnimateFighter(Fighter& f);

}  // namespace duel

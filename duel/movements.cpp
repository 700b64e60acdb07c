// Standing, idle, the walks, the jump, the crouch and the rolls.
#include "duel/animation.h"

namespace duel {

namespace {

using A = Action;
using E = Ending;
using P = Picture;

// The head step sets the standing pose. In a sorcerer fight, B in its plain form then takes the
// sorcerer's picture and cannot be decapitated.
const Block kStanding{{
    S::Head({Pic(P::debout), Decapitable(true), Bleed(false), SwordCol(0), ZoneRow(4, 20), SwordRow(14),
             Zones(1234, 4)}),
    // The sorcerer at rest (his plain word only).
    S::When(Cond::SorcererFight).Who(kBNormal).Do({PicPlain(P::vorn1), Decapitable(false)}),
    // The computer's pauses end after 40 frames.
    S::K(41).If(Cond::Solo).Who(kB).Do({Busy(false)}),
}};

// The timed steps run from the latest k down and each ends the frame, so exactly one range
// applies. For example, k = 50 falls in 46–60 and shows attente3. The pictures go 1, 2, 3, 2, 1
// over k 16–100. At k 101 the idle counts once and returns to standing. Below k 16 no timed step
// matches.
const Block kIdle{{
    S::Head({Zones(1234, 4)}),
    S::K(101).Do({Busy(false), IdleCount(1), Set(A::debout)}).Then(E::End),
    S::K(76, 100).Do({Pic(P::attente1)}).Then(E::End),
    S::K(61, 75).Do({Pic(P::attente2)}).Then(E::End),
    S::K(46, 60).Do({Pic(P::attente3)}).Then(E::End),
    S::K(31, 45).Do({Pic(P::attente2)}).Then(E::End),
    S::K(16, 30).Do({Pic(P::attente1)}).Then(E::End),
}};

// One state of a walk cycle: the picture shown first (if any), the attack key,
// then the state's step.
Block WalkState(Picture pictureFirst, Cond attackTest, Action attack, BlockStep stepWhenDue) {
  Block b;
  b.steps.push_back(S::Head({Zones(1234, 4), SwordCol(0)}));
  // pictureFirst repeats the picture the previous state's step chose. For example, kAvance2 shows
  // marche2, which kAvance1's k 19 step set.
  if (pictureFirst != P::none) b.steps.push_back(S::Head({Pic(pictureFirst)}));
  b.steps.push_back(S::When(attackTest).Do({Start(attack)}).Then(E::Restart));
  b.steps.push_back(stepWhenDue);
  return b;
}

// Forward walks start devant on attack, and backward walks start decapite.
const Cond kFwdAttack = Cond::AttackUnlessEntrance;
const Cond kBackAttack = Cond::AttackUnlessWalkOff;

// The timed steps fall 18 frames apart, at k 19, 37, 55 and 73. walkStep counts 1 to 4 through the
// states and goes back to 0 when kAvance4 returns to standing.
const Block kAvance = WalkState(P::none, kFwdAttack, A::devant, S::Head({Pic(P::marche1), WalkStep(1), Fwd(1)}));
const Block kAvance1 =
    WalkState(P::none, kFwdAttack, A::devant, S::K(19).Do({Fwd(1), Pic(P::marche2), WalkStep(2)}));
const Block kAvance2 =
    WalkState(P::marche2, kFwdAttack, A::devant, S::K(37).Do({Fwd(1), Pic(P::marche3), WalkStep(3)}));
const Block kAvance3 =
    WalkState(P::marche3, kFwdAttack, A::devant, S::K(55).Do({Fwd(1), Pic(P::debout), WalkStep(4)}));
const Block kAvance4 =
    WalkState(P::debout, kFwdAttack, A::devant, S::K(73).Do({Set(A::debout), StartNow(), WalkStep(0)}));

// The backward walk mirrors the forward one. Its pictures run marche3, marche2, marche1, then
// standing, and backStep counts the states.
const Block kRecule = WalkState(P::none, kBackAttack, A::decapite, S::Head({Pic(P::marche3), BackStep(1), Back(1)}));
const Block kRecule1 =
    WalkState(P::none, kBackAttack, A::decapite, S::K(19).Do({Back(1), Pic(P::marche2), BackStep(2)}));
const Block kRecule2 =
    WalkState(P::marche2, kBackAttack, A::decapite, S::K(37).Do({Back(1), Pic(P::marche1), BackStep(3)}));
const Block kRecule3 =
    WalkState(P::marche1, kBackAttack, A::decapite, S::K(55).Do({Back(1), Pic(P::debout), BackStep(4)}));
const Block kRecule4 =
    WalkState(P::debout, kBackAttack, A::decapite, S::K(73).Do({Set(A::debout), StartNow(), BackStep(0)}));

// The pictures run saut1 for k 0–25, saut2 for 26–60, saut1 for 61–80 and standing for 81–90, and
// the jump lands at 91. The head step clears decapitable, and only the 61–80 step sets it.
const Block kJump{{
    S::Head({SwordCol(0), Zones(1234, 4), Decapitable(false), ZoneRowOfZone(4, 3), SwordRow(14)}),
    // The neck chop starts from the jump's first frame on; this table then sees k = 0.
    S::When(Cond::Attack).Do({Start(A::cou)}),
    S::K(91).Do({Busy(false), Set(A::debout), Pic(P::debout).Only(kB)}).Then(E::End),
    S::K(81, 90).Do({Pic(P::debout), Zones(34, 4)}).Then(E::End),
    S::K(61, 80).Do({Pic(P::saut1), Zones(3, 4), ZoneColPlus(4, 1), Decapitable(true)}).Then(E::End),
    S::K(26, 60).Do({Pic(P::saut2), Zones(34, 1)}).Then(E::End),
    S::K(6, 25).Do({Pic(P::saut1), Zones(3, 4), Zones(4, 1)}).Then(E::GoOn),
    S::K(0, 5).Do({Pic(P::saut1), Zones(34, 4)}).Then(E::GoOn),
}};

// The k 21 step ends the frame before the attack test. At k 21 the held crouch wins, and only
// earlier frames can start the knee strike.
const Block kCrouchDown{{
    S::Head({SwordCol(0), Zones(123, 0), Zones(4, 4), Pic(P::assis1)}),
    S::K(21).Do({Set(A::assis2)}).Then(E::End),
    S::When(Cond::Attack).Do({Start(A::genou)}).Then(E::GoOn),
}};

// The held crouch. The computer's B rests in it: busy until k > 40, and its
// step ends here in every frame.
const Block kCrouchHeld{{
    S::Head({Busy(false)}).Who(kA),
    S::When(Cond::Vs).Who(kB).Do({Busy(false)}),
    S::Head({CrouchedFlag(true), SwordCol(0), Zones(123, 0), Zones(4, 4), Pic(P::assis2)}),
    S::K(41).If(Cond::Solo).Who(kB).Do({Busy(false)}),
    S::When(Cond::Attack).Do({Start(A::genou)}),
    S::When(Cond::Solo).Who(kB).Then(E::End),
}};

// In the same order as the crouch, standing wins at k 21 and an attack before then starts the knee
// strike.
const Block kGetUp{{
    S::Head({SwordCol(0), SwordRow(14), Zones(12, 0), Zones(34, 4), Pic(P::assis1)}),
    S::K(21).Do({Set(A::debout), Busy(false)}).Then(E::End),
    S::When(Cond::Attack).Do({Start(A::genou)}).Then(E::GoOn),
}};

// The roll's steps: one column and a picture at each listed k.
struct RollStep {
  // The exact frame at which this step moves the roller and changes its picture.
  int k;
  Picture picture;
  Picture pictureAInverse = P::none;  // A's backward roll in its "R" form shows other pictures
};

// Eleven moves, six frames apart from k 2 to 62, each take the roller one column forward. From k
// 67 to 76 it stands. At k 77 it takes one more column and passes to finderoulade.
Block ForwardRoll() {
  Block b;
  b.steps.push_back(S::Head({Zones(1234, 0), SwordRowOfZone(4), SwordCol(0), ZoneRowOfZone(2, 4).Only(kA),
                             Zones(4, 4).Only(kB)}));
  b.steps.push_back(S::K(77)
                        .Do({Pic(P::debout), Zones(23, 4), ZoneRow(2, 16).Only(kA), Busy(false), Fwd(1),
                             Set(A::finderoulade)})
                        .Then(E::GoOn));
  // Only A facing left sets its zone-2 row here, while standing between the moves. Every other
  // case sets it once at k 77.
  b.steps.push_back(S::K(67, 76).Do({Pic(P::debout), ZoneRow(2, 16).Only(kAInverse)}).Then(E::End));
  const RollStep steps[] = {{2, P::roulade1},  {8, P::roulade1},  {14, P::roulade2},
                            {20, P::roulade2}, {26, P::roulade3}, {32, P::roulade3},
                            {38, P::roulade4}, {44, P::roulade4}, {50, P::roulade5},
                            {56, P::roulade5}, {62, P::roulade6}};
  for (const RollStep& s : steps) {
    S row = S::At(s.k);
    row.Do({Fwd(1), Pic(s.picture)});
    // The point reaches one column beyond the roller's front, from its new column.
    if (s.k == 26 || s.k == 32) row.Do({SwordCol(5)});
    b.steps.push_back(row.Then(E::End));
  }
  // This range is listed after the exact steps, so k 8, 14 and so on reach their moves first.
  // Every other frame from 3 to 66 ends with no move.
  b.steps.push_back(S::K(3, 66).Then(E::End));
  return b;
}

// Ten moves, six frames apart from k 6 to 60, each take the roller one column back, running the
// roll pictures from roulade6 down to roulade1. Frames k 2–5 already show roulade6. At k 77 the
// roller stands without passing through finderoulade.
Block BackwardRoll() {
  Block b;
  b.steps.push_back(S::Head({Zones(1234, 0), SwordRowOfZone(4), SwordCol(0), Zones(4, 4).Only(kB)}));
  b.steps.push_back(S::K(77).Do({Pic(P::debout), Zones(23, 4), Busy(false), Set(A::debout)}).Then(E::End));
  b.steps.push_back(S::K(67, 76).Do({Pic(P::debout)}).Then(E::End));
  const RollStep steps[] = {{6, P::roulade6, P::roulade6},  {12, P::roulade5, P::roulade5},
                            {18, P::roulade4, P::roulade5}, {24, P::roulade4, P::roulade4},
                            {30, P::roulade3, P::roulade4}, {36, P::roulade3, P::roulade3},
                            {42, P::roulade2, P::roulade3}, {48, P::roulade2, P::roulade2},
                            {54, P::roulade1, P::roulade2}, {60, P::roulade1, P::roulade1}};
  for (const RollStep& s : steps) {
    b.steps.push_back(S::At(s.k)
                          .Do({Back(1), Pic(s.picture).Only(kAll & ~kAInverse),
                               Pic(s.pictureAInverse).Only(kAInverse)})
                          .Then(E::End));
  }
  b.steps.push_back(S::K(2, 5).Do({Pic(P::roulade6)}).Then(E::End));
  b.steps.push_back(S::K(7, 66).Then(E::End));
  return b;
}

// Both rolls are built once at static initialisation, like the walk states.
const Block kForwardRoll = ForwardRoll();
const Block kBackwardRoll = BackwardRoll();

// The roll's last frame: the roller stands, or it has passed its opponent and
// both fighters turn round.
const Block kEndOfRoll{{
    S::When(Cond::InOrder)
        .Do({Set(A::debout), Pic(P::debout), SwordCol(0), ZoneRow(4, 20), SwordRow(17), Zones(1234, 4)})
        .Then(E::End),
    S::Head({TurnAroundBoth()}).Then(E::SkipToHud),
}};

// Each action word is listed once with the block run while a fighter is in it. finderoulade is
// entered from the forward roll's k 77 step.
const WordBlock kBlocks[] = {
    {A::debout, &kStanding},     {A::attente, &kIdle},          {A::avance, &kAvance},
    {A::avance1, &kAvance1},     {A::avance2, &kAvance2},       {A::avance3, &kAvance3},
    {A::avance4, &kAvance4},     {A::recule, &kRecule},         {A::recule1, &kRecule1},
    {A::recule2, &kRecule2},     {A::recule3, &kRecule3},       {A::recule4, &kRecule4},
    {A::saute, &kJump},          {A::assis, &kCrouchDown},      {A::assis2, &kCrouchHeld},
    {A::releve, &kGetUp},        {A::rouladeAV, &kForwardRoll}, {A::finderoulade, &kEndOfRoll},
    {A::rouladeAR, &kBackwardRoll},
};

}  // namespace

// A view of the static table, so it stays valid for the whole run.
std::span<const WordBlock> MovementBlocks() { return kBlocks; }

}  // namespace duel

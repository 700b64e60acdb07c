// Standing, idle, the walks, the jump, the crouch and the rolls.
#include "duel/animation.h"

namespace duel {

namespace {

using E = Ending;

const Block kStanding{{
    S::Head({Pic("debout"), Decapitable(true), Bleed(false), SwordCol(0), ZoneRow(4, 20), SwordRow(14),
             Zones(1234, 4)}),
    // The sorcerer at rest (his plain word only).
    S::When(Cond::SorcererFight).Who(kBNormal).Do({PicPlain("vorn1"), Decapitable(false)}),
    // The computer's pauses end after 40 frames.
    S::K(41).If(Cond::Solo).Who(kB).Do({Busy(false)}),
}};

const Block kIdle{{
    S::Head({Zones(1234, 4)}),
    S::K(101).Do({Busy(false), IdleCount(1), Set("debout")}).Then(E::End),
    S::K(76, 100).Do({Pic("attente1")}).Then(E::End),
    S::K(61, 75).Do({Pic("attente2")}).Then(E::End),
    S::K(46, 60).Do({Pic("attente3")}).Then(E::End),
    S::K(31, 45).Do({Pic("attente2")}).Then(E::End),
    S::K(16, 30).Do({Pic("attente1")}).Then(E::End),
}};

// One state of a walk cycle: the picture shown first (if any), the attack key,
// then the state's step.
Block WalkState(const char* pictureFirst, Cond attackTest, const char* attack, BlockStep stepWhenDue) {
  Block b;
  b.steps.push_back(S::Head({Zones(1234, 4), SwordCol(0)}));
  if (pictureFirst != nullptr) b.steps.push_back(S::Head({Pic(pictureFirst)}));
  b.steps.push_back(S::When(attackTest).Do({Start(attack)}).Then(E::Restart));
  b.steps.push_back(stepWhenDue);
  return b;
}

const Cond kFwdAttack = Cond::AttackUnlessEntrance;
const Cond kBackAttack = Cond::AttackUnlessWalkOff;

const Block kAvance = WalkState(nullptr, kFwdAttack, "devant", S::Head({Pic("marche1"), WalkStep(1), Fwd(1)}));
const Block kAvance1 =
    WalkState(nullptr, kFwdAttack, "devant", S::K(19).Do({Fwd(1), Pic("marche2"), WalkStep(2)}));
const Block kAvance2 =
    WalkState("marche2", kFwdAttack, "devant", S::K(37).Do({Fwd(1), Pic("marche3"), WalkStep(3)}));
const Block kAvance3 =
    WalkState("marche3", kFwdAttack, "devant", S::K(55).Do({Fwd(1), Pic("debout"), WalkStep(4)}));
const Block kAvance4 = WalkState("debout", kFwdAttack, "devant", S::K(73).Do({Set("debout"), StartNow(), WalkStep(0)}));

const Block kRecule = WalkState(nullptr, kBackAttack, "decapite", S::Head({Pic("marche3"), BackStep(1), Back(1)}));
const Block kRecule1 =
    WalkState(nullptr, kBackAttack, "decapite", S::K(19).Do({Back(1), Pic("marche2"), BackStep(2)}));
const Block kRecule2 =
    WalkState("marche2", kBackAttack, "decapite", S::K(37).Do({Back(1), Pic("marche1"), BackStep(3)}));
const Block kRecule3 =
    WalkState("marche1", kBackAttack, "decapite", S::K(55).Do({Back(1), Pic("debout"), BackStep(4)}));
const Block kRecule4 =
    WalkState("debout", kBackAttack, "decapite", S::K(73).Do({Set("debout"), StartNow(), BackStep(0)}));

const Block kJump{{
    S::Head({SwordCol(0), Zones(1234, 4), Decapitable(false), ZoneRowOfZone(4, 3), SwordRow(14)}),
    // The neck chop starts from the jump's first frame on; this table then sees k = 0.
    S::When(Cond::Attack).Do({Start("cou")}),
    S::K(91).Do({Busy(false), Set("debout"), Pic("debout").Only(kB)}).Then(E::End),
    S::K(81, 90).Do({Pic("debout"), Zones(34, 4)}).Then(E::End),
    S::K(61, 80).Do({Pic("saut1"), Zones(3, 4), ZoneColPlus(4, 1), Decapitable(true)}).Then(E::End),
    S::K(26, 60).Do({Pic("saut2"), Zones(34, 1)}).Then(E::End),
    S::K(6, 25).Do({Pic("saut1"), Zones(3, 4), Zones(4, 1)}).Then(E::GoOn),
    S::K(0, 5).Do({Pic("saut1"), Zones(34, 4)}).Then(E::GoOn),
}};

const Block kCrouchDown{{
    S::Head({SwordCol(0), Zones(123, 0), Zones(4, 4), Pic("assis1")}),
    S::K(21).Do({Set("assis2")}).Then(E::End),
    S::When(Cond::Attack).Do({Start("genou")}).Then(E::GoOn),
}};

// The held crouch. The computer's B rests in it: busy until k > 40, and its
// step ends here in every frame.
const Block kCrouchHeld{{
    S::Head({Busy(false)}).Who(kA),
    S::When(Cond::Vs).Who(kB).Do({Busy(false)}),
    S::Head({CrouchedFlag(true), SwordCol(0), Zones(123, 0), Zones(4, 4), Pic("assis2")}),
    S::K(41).If(Cond::Solo).Who(kB).Do({Busy(false)}),
    S::When(Cond::Attack).Do({Start("genou")}),
    S::When(Cond::Solo).Who(kB).Then(E::End),
}};

const Block kGetUp{{
    S::Head({SwordCol(0), SwordRow(14), Zones(12, 0), Zones(34, 4), Pic("assis1")}),
    S::K(21).Do({Set("debout"), Busy(false)}).Then(E::End),
    S::When(Cond::Attack).Do({Start("genou")}).Then(E::GoOn),
}};

// The roll's steps: one column and a picture at each listed k.
struct RollStep {
  int k;
  const char* picture;
  const char* pictureAInverse;  // A's backward roll in its "R" form shows other pictures
};

Block ForwardRoll() {
  Block b;
  b.steps.push_back(S::Head({Zones(1234, 0), SwordRowOfZone(4), SwordCol(0), ZoneRowOfZone(2, 4).Only(kA),
                             Zones(4, 4).Only(kB)}));
  b.steps.push_back(S::K(77)
                        .Do({Pic("debout"), Zones(23, 4), ZoneRow(2, 16).Only(kA), Busy(false), Fwd(1),
                             Set("finderoulade")})
                        .Then(E::GoOn));
  b.steps.push_back(S::K(67, 76).Do({Pic("debout"), ZoneRow(2, 16).Only(kAInverse)}).Then(E::End));
  const RollStep steps[] = {{2, "roulade1", nullptr},  {8, "roulade1", nullptr},  {14, "roulade2", nullptr},
                            {20, "roulade2", nullptr}, {26, "roulade3", nullptr}, {32, "roulade3", nullptr},
                            {38, "roulade4", nullptr}, {44, "roulade4", nullptr}, {50, "roulade5", nullptr},
                            {56, "roulade5", nullptr}, {62, "roulade6", nullptr}};
  for (const RollStep& s : steps) {
    S row = S::At(s.k);
    row.Do({Fwd(1), Pic(s.picture)});
    // The point reaches one column beyond the roller's front, from its new column.
    if (s.k == 26 || s.k == 32) row.Do({SwordCol(5)});
    b.steps.push_back(row.Then(E::End));
  }
  b.steps.push_back(S::K(3, 66).Then(E::End));
  return b;
}

Block BackwardRoll() {
  Block b;
  b.steps.push_back(S::Head({Zones(1234, 0), SwordRowOfZone(4), SwordCol(0), Zones(4, 4).Only(kB)}));
  b.steps.push_back(S::K(77).Do({Pic("debout"), Zones(23, 4), Busy(false), Set("debout")}).Then(E::End));
  b.steps.push_back(S::K(67, 76).Do({Pic("debout")}).Then(E::End));
  const RollStep steps[] = {{6, "roulade6", "roulade6"},  {12, "roulade5", "roulade5"}, {18, "roulade4", "roulade5"},
                            {24, "roulade4", "roulade4"}, {30, "roulade3", "roulade4"}, {36, "roulade3", "roulade3"},
                            {42, "roulade2", "roulade3"}, {48, "roulade2", "roulade2"}, {54, "roulade1", "roulade2"},
                            {60, "roulade1", "roulade1"}};
  for (const RollStep& s : steps) {
    b.steps.push_back(S::At(s.k)
                          .Do({Back(1), Pic(s.picture).Only(kAll & ~kAInverse),
                               Pic(s.pictureAInverse).Only(kAInverse)})
                          .Then(E::End));
  }
  b.steps.push_back(S::K(2, 5).Do({Pic("roulade6")}).Then(E::End));
  b.steps.push_back(S::K(7, 66).Then(E::End));
  return b;
}

const Block kForwardRoll = ForwardRoll();
const Block kBackwardRoll = BackwardRoll();

// The roll's last frame: the roller stands, or it has passed its opponent and
// both fighters turn round.
const Block kEndOfRoll{{
    S::When(Cond::InOrder)
        .Do({Set("debout"), Pic("debout"), SwordCol(0), ZoneRow(4, 20), SwordRow(17), Zones(1234, 4)})
        .Then(E::End),
    S::Head({TurnAroundBoth()}).Then(E::SkipToHud),
}};

const WordBlock kBlocks[] = {
    {"debout", &kStanding},     {"attente", &kIdle},          {"avance", &kAvance},
    {"avance1", &kAvance1},     {"avance2", &kAvance2},       {"avance3", &kAvance3},
    {"avance4", &kAvance4},     {"recule", &kRecule},         {"recule1", &kRecule1},
    {"recule2", &kRecule2},     {"recule3", &kRecule3},       {"recule4", &kRecule4},
    {"saute", &kJump},          {"assis", &kCrouchDown},      {"assis2", &kCrouchHeld},
    {"releve", &kGetUp},        {"rouladeAV", &kForwardRoll}, {"finderoulade", &kEndOfRoll},
    {"rouladeAR", &kBackwardRoll},
};

}  // namespace

std::span<const WordBlock> MovementBlocks() { return kBlocks; }

}  // namespace duel

// The eight attacks and the turn-around. Each attack aims its sword point at
// one of its own zone rows, strikes for exactly one frame and pulls back.
// Five of them make no strike while the opponent performs the same attack:
// the clash, which player A hears.
#include "duel/animation.h"

namespace duel {

namespace {

using A = Action;
using E = Ending;
using P = Picture;

// Only player A's copy of the clash step plays this sound, so when both fighters run the same
// attack it is heard once, not twice.
constexpr const char* kClashSound = "ZELBORNE/sound/tombe.ogg";

// The strike frame (player B's frame may differ): the picture, then the clash
// or the strike.
std::vector<BlockStep> StrikeWithClash(int k, int kForB, Picture picture, std::initializer_list<Op> strike) {
  // Three steps share frame k, which is kForB for player B. The picture step has no ending, so the
  // later steps are still checked. The clash step comes before the strike and ends the block, so
  // while Cond::SameAttack holds the strike ops never run. Example: kBodyChop passes 37 and 41, so
  // A strikes at k = 37 and B at k = 41.
  return {S::At(k).ForB(kForB, kForB).Do({Pic(picture)}),
          S::At(k).ForB(kForB, kForB).If(Cond::SameAttack).Do({Sound(kClashSound).Only(kA)}).Then(E::End),
          S::At(k).ForB(kForB, kForB).Do(strike).Then(E::End)};
}

// Appends the parts in the order given, so the step order inside the block follows the braces. A
// frame that no step matches takes otherwise, which defaults to GoOn. Example: kNeckChop joins 4 +
// 3 + 3 steps into 10.
Block Join(std::initializer_list<std::vector<BlockStep>> parts, E otherwise = E::GoOn) {
  Block b;
  for (const auto& p : parts) b.steps.insert(b.steps.end(), p.begin(), p.end());
  b.otherwise = otherwise;
  return b;
}

// Steps are listed from the last frame down. The sword holds column 0 from 62 to 90, and at 91 the
// fighter is freed and stands. At 31 the sword row comes from zone 2, the zone the strike at 61
// sets to 0. Frames 0 to 5 match no step and take GoOn.
const Block kNeckChop = Join({
    {S::Head({Zones(1234, 4), ZoneRow(4, 20)}),
     S::K(91).Do({Busy(false), Set(A::debout)}).Then(E::End),
     S::K(81, 90).Do({Pic(P::cou2), SwordCol(0)}).Then(E::End),
     S::K(62, 80).Do({SwordCol(0)}).Then(E::End)},
    StrikeWithClash(61, 61, P::cou3, {SwordCol(7), Zones(2, 0)}),
    {S::K(32, 60).Then(E::End),
     S::At(31).Do({Pic(P::cou2), SwordRowOfZone(2)}).Then(E::End),
     S::K(6, 30).Do({Pic(P::cou1)}).Then(E::End)},
});

// B's windows are shifted. At k = 39, A is in 38–74 with devant3 and column 0, while B is still in
// 22–40 with no change, and B strikes two frames later, at 41.
const Block kBodyChop = Join({
    {S::Head({Zones(1234, 4), ZoneRow(4, 20)}),
     S::K(91).Do({Busy(false), Set(A::debout)}).Then(E::End),
     S::K(75, 90).ForB(81, 90).Do({Pic(P::devant2)}).Then(E::End),
     S::K(38, 74).ForB(42, 80).Do({Pic(P::devant3), SwordCol(0)}).Then(E::End)},
    StrikeWithClash(37, 41, P::devant3, {SwordCol(6), Zones(3, 0)}),
    {S::K(20, 36).ForB(22, 40).Then(E::End),
     S::At(19).ForB(21, 21).Do({Pic(P::devant2), SwordRowOfZone(3)}).Then(E::End),
     S::K(0, 18).ForB(0, 20).Do({Pic(P::devant1)}).Then(E::GoOn)},
});

// Clears zones 1 to 3 in its head and ends in assis2 rather than debout. The sword row comes from
// zone 4, the zone its strike writes.
const Block kLegChop = Join({
    {S::Head({Zones(123, 0), Zones(4, 4), ZoneRow(4, 20)}),
     S::K(91).Do({Busy(false), Set(A::assis2)}).Then(E::End),
     S::K(75, 90).ForB(81, 90).Do({Pic(P::genou2)}).Then(E::End),
     S::K(38, 74).ForB(42, 80).Do({Pic(P::genou3), SwordCol(0)}).Then(E::End)},
    StrikeWithClash(37, 41, P::genou3, {SwordCol(7), Zones(4, 0)}),
    {S::K(20, 36).ForB(22, 40).Then(E::End),
     S::At(19).ForB(21, 21).Do({Pic(P::genou2), SwordRowOfZone(4)}).Then(E::End),
     S::K(0, 18).ForB(0, 20).Do({Pic(P::genou1)}).Then(E::GoOn)},
});

// The head already sets the sword row from zone 3, and the strike at 37 only moves the column to
// 5, writing no zone.
const Block kSpiderSpin = Join({
    {S::Head({Zones(124, 4), Zones(3, 0), SwordRowOfZone(3), SwordCol(0), ZoneRow(4, 20)}),
     S::K(49).Do({Busy(false), Set(A::debout)}).Then(E::End),
     S::K(38, 48).Do({SwordCol(0)}).Then(E::End)},
    StrikeWithClash(37, 37, P::toile4, {SwordCol(5)}),
    {S::K(25, 36).Do({Pic(P::toile3), SwordCol(0)}).Then(E::End),
     S::K(14, 24).Then(E::End),
     S::At(13).Do({Pic(P::toile2), SwordCol(0)}).Then(E::End),
     S::K(0, 12).Do({Pic(P::toile1)}).Then(E::GoOn)},
});

// The kick: every due setting applies in turn; the strike is at k = 31 only.
const Block kKick{{
    S::Head({Zones(1234, 4), Pic(P::pied1), SwordRowOfZone(4), ZoneRow(4, 20)}),
    S::K(31).Do({Pic(P::pied2), SwordCol(5)}),
    S::K(32).Do({Pic(P::pied2), SwordCol(0)}),
    S::K(61).Do({Pic(P::pied1)}),
    S::K(91).Do({Pic(P::debout)}),
    S::K(101).Do({Busy(false), Set(A::debout)}),
}};

// The head butt strikes with the front column at the neck row.
const Block kHeadButt{{
    S::Head({Zones(1234, 4), ZoneRow(4, 20), ZoneRow(2, 16).Only(kAInverse)}),
    S::K(75).Do({Pic(P::debout), Busy(false), Set(A::debout)}).Then(E::End),
    S::K(58, 74).Then(E::End),
    S::At(57).Do({Pic(P::tete1), Back(1), SwordCol(0).Only(kBInverse)}).Then(E::End),
    S::K(39, 56).Do({SwordCol(0)}).Then(E::End),
    S::At(38).Do({Pic(P::tete2), SwordCol(4)}).Then(E::End),
    S::At(37).Do({Pic(P::tete2), Fwd(1), SwordCol(0)}).Then(E::End),
    S::K(19, 36).Do({Pic(P::tete1), SwordRowOfZone(2)}).Then(E::End),
    S::K(0, 18).Do({Pic(P::tete1)}).Then(E::GoOn),
}};

// The flying neck chop spins six columns towards the opponent, then chops.
const Block kFlyingNeckChop{{
    S::Head({Zones(1, 3), Zones(23, 2), Zones(4, 4)}),
    S::K(116).Do({Pic(P::debout), Busy(false), Set(A::debout)}).Then(E::End),
    S::K(102, 115).Do({Pic(P::cou2), SwordCol(0)}).Then(E::End),
    S::At(101).Do({Pic(P::cou3), SwordCol(6), Zones(2, 0)}).Then(E::End),
    S::K(81, 100).Do({Pic(P::cou3), SwordRowOfZone(2)}).Then(E::End),
    S::K(71, 80).Do({Pic(P::cou2), SwordRowOfZone(2)}).Then(E::End),
    S::K(61, 70).Do({Pic(P::cou1), SwordRowOfZone(2)}).Then(E::End),
    S::K(51, 60).Then(E::End),
    S::At(50).Do({Fwd(1)}).Then(E::End),
    S::K(41, 49).Do({Pic(P::retourne3)}).Then(E::End),
    S::At(40).Do({Fwd(1)}).Then(E::End),
    S::K(31, 39).Do({Pic(P::retourne3)}).Then(E::End),
    S::At(30).Do({Fwd(1)}).Then(E::End),
    S::K(21, 29).Do({Pic(P::retourne2)}).Then(E::End),
    S::At(20).Do({Fwd(1)}).Then(E::End),
    S::K(11, 19).Do({Pic(P::retourne2)}).Then(E::End),
    S::At(10).Do({Fwd(1)}).Then(E::End),
    S::K(3, 9).Do({Pic(P::retourne1)}).Then(E::End),
    S::At(2).Do({Pic(P::retourne1), Fwd(1)}).Then(E::End),
}};

// Both fighters strike at 46, but B holds front1 over 11–30 and front2 over 71–90, against A's
// 6–20 and 61–90.
const Block kOverheadChop = Join({
    {S::Head({Zones(1234, 4), ZoneRow(4, 20)}),
     S::K(91).Do({Busy(false), Set(A::debout)}).Then(E::End),
     S::K(61, 90).ForB(71, 90).Do({Pic(P::front2)}).Then(E::End),
     S::K(47, 60).ForB(47, 70).Do({Pic(P::front3), SwordCol(0)}).Then(E::End)},
    StrikeWithClash(46, 46, P::front3, {SwordCol(7), Zones(1, 0)}),
    {S::K(22, 45).ForB(32, 45).Then(E::End),
     S::At(21).ForB(31, 31).Do({Pic(P::front2), SwordRowOfZone(1)}).Then(E::End),
     S::K(6, 20).ForB(11, 30).Do({Pic(P::front1)}).Then(E::End)},
});

// Both fighters turn together and finish together, flipping the orientation.
// Player A shows the plain pictures in both forms.
constexpr std::uint8_t kPlainForms = kANormal | kBNormal;
constexpr std::uint8_t kRForms = kAInverse | kBInverse;
// At k = 31 each fighter runs only its own form's ops. A plain form ends in deboutR and turns the
// orientation to inverse. An R form ends in debout and turns it back to normal.
const Block kTurnAround{{
    S::Head({SwordCol(0), Zones(1234, 4), SwordRow(14), Pic(P::retourne1).Only(kAll & ~kAInverse),
             PicPlain(P::retourne1).Only(kAInverse)}),
    S::K(11).Do({Pic(P::retourne2).Only(kAll & ~kAInverse), PicPlain(P::retourne2).Only(kAInverse)}),
    S::K(21).Do({Pic(P::retourne3).Only(kAll & ~kAInverse), PicPlain(P::retourne3).Only(kAInverse)}),
    S::K(31).Do({Busy(false), SetPlain(A::deboutR).Only(kPlainForms), TurnTo(Orientation::inverse).Only(kPlainForms),
                 SetPlain(A::debout).Only(kRForms), TurnTo(Orientation::normal).Only(kRForms)}),
}};

const WordBlock kBlocks[] = {
    {A::cou, &kNeckChop},        {A::devant, &kBodyChop},         {A::genou, &kLegChop},
    {A::araignee, &kSpiderSpin}, {A::coupdepied, &kKick},         {A::coupdetete, &kHeadButt},
    {A::decapite, &kFlyingNeckChop}, {A::front, &kOverheadChop},  {A::retourne, &kTurnAround},
};

}  // namespace

// The span views a namespace-scope array of statics, so it stays valid for the whole run.
std::span<const WordBlock> AttackBlocks() { return kBlocks; }

}  // namespace duel

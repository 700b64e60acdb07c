// The end of a fight: the loser's death by blows or beheading, the winner's
// celebration and the hand-over to the gnome, and the final fight: the
// sorcerer's cycle of fire balls, the player's death by the fire and the
// player's victory.
#include "duel/animation.h"

namespace duel {

namespace {

using A = Action;
using E = Ending;
using P = Picture;

constexpr const char* kFireSound = "ZELBORNE/sound/decapite.ogg";

// After a death by blows: the winner turns round, steps to a gap of 5, kicks
// the body aside and takes its victory poses; then the gnome comes. Player A
// facing right holds some poses longer; B's last row counts from A's start.
const Block kWinnerAfterBlows{{
    S::Head({Decapitable(true), Bleed(false), SwordCol(0), ZoneRow(4, 20), Zones(1234, 4)}),
    S::K(461).ClockOfA().Do({GnomePhase()}).Then(E::SkipToHud),
    S::K(411, 460).Do({Pic(P::vainqueur1)}).Then(E::End),
    S::K(381, 410).For(kANormal, 391, 410).Do({Pic(P::vainqueur2)}).Then(E::End),
    S::K(281, 380).For(kANormal, 281, 390).Do({Pic(P::vainqueur3)}).Then(E::End),
    S::K(246, 280).Do({Pic(P::vainqueur2)}).Then(E::End),
    S::K(211, 245).Do({Pic(P::vainqueur1)}).Then(E::End),
    S::K(201, 210).Do({Pic(P::debout)}).Then(E::End),
    S::K(171, 200).For(kANormal, 151, 200).Do({Pic(P::pied1), OpponentPic(P::mort4)}).Then(E::End),
    S::K(142, 170).For(kANormal, 142, 150).Then(E::End),
    S::At(141).Do({Pic(P::pied2), OpponentPic(P::mort3), OpponentBack(2)}).Then(E::End),
    S::K(111, 140).Do({Pic(P::pied1)}).Then(E::End),
    S::K(81, 110).Do({Pic(P::debout)}).Then(E::End),
    S::K(72, 80).Then(E::End),
    S::At(71).Do({MeasureGap()}),
    S::At(71).If(Cond::GapBelow5).Do({Back(1), Pic(P::marche3)}),
    S::At(71).If(Cond::GapAbove5).Do({Fwd(1), Pic(P::marche3)}),
    S::At(71).Then(E::KeepSpacing),
    S::K(61, 70).Do({Pic(P::debout)}).Then(E::End),
    S::K(46, 60).Do({Pic(P::retourne3)}).Then(E::End),
    S::K(31, 45).Do({Pic(P::retourne2)}).Then(E::End),
    S::K(16, 30).Do({Pic(P::retourne1)}).Then(E::End),
}};

// After a beheading: the victory poses; the head's flight brings the gnome.
const Block kWinnerAfterBeheading{{
    S::Head({Pic(P::vainqueur1), Decapitable(true), Bleed(false), SwordCol(0), SwordRow(14), ZoneRow(4, 20),
             Zones(1234, 4)}),
    S::K(36).Do({Pic(P::vainqueur2)}),
    S::K(71).Do({Pic(P::vainqueur3)}),
    S::K(171).Do({Pic(P::vainqueur2)}),
    S::K(201).Do({Pic(P::vainqueur1)}),
}};

// The winner's celebration starts in the loser's first frames: from the
// loser's start + 2 after blows, + 10 after a beheading.
const Block kDeadByBlows{
    {
        S::K(32).Then(E::End),
        S::At(31).Do({Bleed(false), Pic(P::mort2)}).Then(E::End),
        S::K(3, 30).Do({Pic(P::mort1)}).Then(E::End),
        S::K(1, 2).Do({Pic(P::mort1), OpponentStart(A::vainqueurKO)}).Then(E::GoOn),
    },
    E::End};

const Block kBeheaded{
    {
        S::K(161).Do({Pic(P::decap4)}).Then(E::End),
        S::K(141, 160).Do({Pic(P::decap3)}).Then(E::End),
        S::K(81, 140).Then(E::End),
        S::K(71, 80).Do({Pic(P::decap2)}).Then(E::End),
        S::K(11, 70).Then(E::End),
        S::K(1, 10).Do({Pic(P::decap1), OpponentStart(A::vainqueur)}).Then(E::GoOn),
    },
    E::End};

const Block kDeadByFire{{
    S::K(172).Do({SetPlain(A::sorcierFINI)}).Then(E::End),
    S::At(171).Do({Bleed(false), PicPlain(P::mort4)}).Then(E::End),
    S::K(142, 170).Then(E::End),
    S::At(141).Do({Bleed(false), PicPlain(P::mort3), PosPlus(2)}).Then(E::End),
    S::K(31, 140).Do({Bleed(false), PicPlain(P::mort2)}).Then(E::End),
    S::K(3, 30).Do({PicPlain(P::mort1)}).Then(E::End),
    S::K(0, 2).Do({PicPlain(P::mort1)}).Then(E::GoOn),
}};

// The sorcerer is beaten: his three last poses, then the end of the game.
const Block kVictory{{
    S::Head({PicPlain(P::debout), OpponentPicPlain(P::sorcier3)}),
    S::K(51).Do({OpponentPicPlain(P::sorcier4)}),
    S::K(101).Do({OpponentPicPlain(P::sorcier5)}),
    S::K(201).Do({OpponentSetPlain(A::fini), OpponentPos(39), SetPlain(A::fini), PicPlain(P::fini), Pos(18),
                  Result(RoundResult::gagne)}),
    S::Head({}).Then(E::SkipToHud),
}};

// The sorcerer's cycle of 342 frames: two fire balls (his sword point), the
// first at neck height dropping to the legs, the second at neck height; each
// flies from column 26 to 9, then waits off the stage on column 34.
const Block kSorcerer{{
    S::Head({ZonesAtPos()}),
    S::K(342).Do({PicPlain(P::sorcier1), StartNow()}).Then(E::End),
    S::At(341).Do({SwordColAt(34)}).Then(E::End),
    S::K(331, 340).Do({SwordColAt(9)}).Then(E::End),
    S::K(321, 330).Do({SwordColAt(11)}).Then(E::End),
    S::K(311, 320).Do({SwordColAt(14)}).Then(E::End),
    S::K(301, 310).Do({SwordColAt(17)}).Then(E::End),
    S::K(291, 300).Do({SwordColAt(20)}).Then(E::End),
    S::K(281, 290).Do({SwordColAt(23), PicPlain(P::sorcier1), Pos(27)}).Then(E::End),
    S::K(271, 280).Do({SwordColAt(26)}).Then(E::End),
    S::K(262, 270).Then(E::End),
    S::At(261).Do({PicPlain(P::sorcier2), Pos(27), SwordRow(16), Sound(kFireSound)}).Then(E::End),
    S::K(181, 260).Do({SwordColAt(34)}).Then(E::End),
    S::K(171, 180).Do({SwordColAt(9)}).Then(E::End),
    S::K(161, 170).Do({SwordColAt(11)}).Then(E::End),
    S::K(151, 160).Do({SwordColAt(14)}).Then(E::End),
    S::K(141, 150).Do({SwordColAt(17)}).Then(E::End),
    S::K(131, 140).Do({SwordColAt(20), SwordRow(20)}).Then(E::End),
    S::K(121, 130).Do({SwordColAt(23), PicPlain(P::sorcier1), Pos(27), SwordRow(18)}).Then(E::End),
    S::K(111, 120).Do({SwordColAt(26)}).Then(E::End),
    S::K(102, 110).Then(E::End),
    S::At(101).Do({PicPlain(P::sorcier2), Pos(27), Sound(kFireSound)}).Then(E::End),
    // Resting: the ball in his hand, on his column + 4.
    S::K(0, 100)
        .Do({PicPlain(P::sorcier1), Pos(27), SwordCol(0), SwordRow(16), ZoneRow(4, 20), Bleed(false)})
        .Then(E::End),
}};

const WordBlock kVictoryBlocks[] = {
    {A::vainqueur, &kWinnerAfterBeheading},
    {A::vainqueurKO, &kWinnerAfterBlows},
};

const WordBlock kDeathBlocks[] = {
    {A::mort, &kDeadByBlows},
    {A::mortdecap, &kBeheaded},
    {A::mortSORCIER, &kDeadByFire},
    {A::victoire, &kVictory},
    {A::sorcier, &kSorcerer},
};

}  // namespace

std::span<const WordBlock> VictoryBlocks() { return kVictoryBlocks; }
std::span<const WordBlock> DeathBlocks() { return kDeathBlocks; }

}  // namespace duel

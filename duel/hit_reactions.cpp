// What a touched fighter goes through: the one-frame outcomes of a touch
// (hit, fall, clash on a guard), then the recoil or the fall and getting up.
// The opponent's action at the moment of the touch decides the consequences.
#include "duel/animation.h"

namespace duel {

namespace {

using A = Action;
using E = Ending;
using P = Picture;

constexpr const char* kHitSound = "ZELBORNE/sound/touche.ogg";
constexpr const char* kFallSound = "ZELBORNE/sound/tombe.ogg";
constexpr const char* kBeheadSound = "ZELBORNE/sound/decapite.ogg";
// The kick's falls are silent: a short silence cuts the fall sound off.
constexpr const char* kSilenceA = "ZELBORNE/sound/rien.wav";
constexpr const char* kSilenceB = "ZELBORNE/sound/rien.ogg";

const Block kHit{{
    S::Head({IdleCount(0), SwordCol(0), Zones(1234, 0)}),
    S::WhenOpponent({A::coupdepied}).Do({Set(A::tombe)}).Then(E::Restart),
    S::Head({Bleed(true), SnakeFlag(true)}),
    // The flying neck chop beheads at any health; the touch has scored 250 already.
    S::When(Cond::BeheadingBlow)
        .Do({Start(A::mortdecap), Sound(kBeheadSound), OpponentScore(250), Bleed(false)})
        .Then(E::End),
    S::Head({Health(-1)}),
    S::When(Cond::HealthGone).Do({Start(A::mort), Bleed(true)}).Then(E::End),
    S::Head({Sound(kHitSound), Start(A::touche1)}).Then(E::End),
}};

// The recoil: 4 columns back. Player B's keeps the columns the hit gave it.
const Block kRecoil{
    {
        S::Head({IdleCount(0), SwordCol(0), Zones(1234, 0)}).Who(kA),
        S::K(41).Do({Pic(P::debout), Busy(false), Set(A::debout)}).Then(E::End),
        S::K(31, 40).Do({Pic(P::touche4)}).Then(E::End),
        S::K(22, 30).Then(E::End),
        S::At(21).Do({Back(1), Bleed(false), Pic(P::touche3)}).Then(E::End),
        S::K(12, 20).Then(E::End),
        S::At(11).Do({Back(2), Pic(P::touche2)}).Then(E::End),
        S::K(3, 10).Then(E::End),
        S::At(2).Do({Back(1), Pic(P::touche1)}).Then(E::End),
        S::At(1).Do({Pic(P::touche1)}).Then(E::End),
    },
    E::End};

const Block kFall{{
    S::Head({SwordCol(0), Zones(1234, 0), IdleCount(0), Bleed(true), SnakeFlag(true), Health(-1), OpponentScore(100)}),
    // A forward roll fells without harm.
    S::WhenOpponent({A::rouladeAV}).Do({Health(1), Bleed(false), SnakeFlag(false), OpponentScore(-100)}),
    S::When(Cond::HealthGone).Do({Start(A::mort), Bleed(true)}),
    S::WhenOpponent({A::coupdepied, A::coupdetete}).And(Cond::HealthGone).Do({Bleed(false)}),
    S::When(Cond::HealthGone).Then(E::End),
    S::Head({Sound(kFallSound)}),
    S::WhenOpponent({A::coupdepied}).Do({Sound(kSilenceA).Only(kA), Sound(kSilenceB).Only(kB)}),
    S::WhenOpponent({A::coupdepied, A::coupdetete}).Do({OpponentScore(150), Bleed(false)}),
    S::Head({Start(A::tombe1)}).Then(E::End),
}};

// Lying and getting up: 5 columns back.
const Block kFallen{
    {
        S::Head({SwordCol(0), Zones(1234, 0), IdleCount(0)}),
        S::K(51).Do({Pic(P::debout), Back(1), Set(A::debout), Busy(false)}).Then(E::End),
        S::K(41, 50).Do({Pic(P::tombe4)}).Then(E::End),
        S::K(31, 40).Do({Pic(P::tombe3)}).Then(E::End),
        S::K(21, 30).Then(E::End),
        S::At(20).Do({Bleed(false), Back(2), Pic(P::tombe2)}).Then(E::End),
        S::K(3, 19).Then(E::End),
        S::At(2).Do({Back(2)}).Then(E::End),
        S::At(1).Do({Pic(P::tombe1)}).Then(E::End),
    },
    E::End};

// A blow on the held body guard; a leg chop, or a flying neck chop on a
// fighter who cannot be beheaded, goes through as a hit without points.
const Block kClashBody{{
    S::When(Cond::ClashGoesThrough).Do({Start(A::touche)}).Then(E::Restart),
    S::Head({Sound(kFallSound), Set(A::protegeD)}).Then(E::End),
}};

const Block kClashHead{{S::Head({Set(A::protegeH)}).Then(E::End)}};

const WordBlock kBlocks[] = {
    {A::touche, &kHit},
    {A::touche1, &kRecoil},
    {A::tombe, &kFall},
    {A::tombe1, &kFallen},
    {A::clingD, &kClashBody, true},
    {A::clingH, &kClashHead, true},
};

}  // namespace

std::span<const WordBlock> HitReactionBlocks() { return kBlocks; }

}  // namespace duel

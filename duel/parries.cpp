// The head guard and the body guard: rising, then held while chosen.
#include "duel/animation.h"

namespace duel {

namespace {

using A = Action;
using E = Ending;
using P = Picture;

const Block kHeadGuardRising{{
    S::Head({Zones(1234, 4), SwordCol(0), ZoneRow(4, 20)}),
    S::When(Cond::Attack).Do({Start(A::araignee)}).Then(E::Restart),
    // Risen: player A facing right keeps its rising word until its next
    // action choice and only shows the guard; every other case holds it now.
    S::K(11)
        .Do({HeadLatch(true), Busy(false), Set(A::protegeH).Only(kB | kAInverse), Pic(P::protegeH).Only(kANormal)})
        .Then(E::End),
    S::K(3, 10).Then(E::End),
    S::At(2).Do({Back(1), Pic(P::marche1)}).Then(E::End),
}};

const Block kHeadGuardHeld{{
    S::Head({Zones(1234, 4), SwordCol(0), ZoneRow(4, 20), Pic(P::protegeH)}),
    S::When(Cond::Attack).Do({Start(A::araignee)}).Then(E::Restart),
}};

// The rising body guard shows the head guard's picture. Player A facing right
// has it up after 5 frames, every other case after 10; A facing left keeps
// its rising word until its next action choice and only shows the guard.
const Block kBodyGuardRising{{
    S::Head({SwordCol(0), ZoneRow(4, 20), Zones(1234, 4), Decapitable(false), Pic(P::protegeH)}),
    S::When(Cond::Attack).Do({Start(A::coupdetete)}).Then(E::Restart),
    S::K(11)
        .For(kANormal, 6)
        .Do({BodyLatch(true), Busy(false), Set(A::protegeD).Only(kAll & ~kAInverse),
             Pic(P::protegeD).Only(kAInverse)}),
}};

const Block kBodyGuardHeld{{
    S::Head({SwordCol(0), ZoneRow(4, 20), Zones(1234, 4), Decapitable(false), Pic(P::protegeD)}),
    S::When(Cond::Attack).Do({Start(A::coupdetete)}).Then(E::Restart),
}};

const WordBlock kBlocks[] = {
    {A::protegeH1, &kHeadGuardRising},
    {A::protegeH, &kHeadGuardHeld},
    {A::protegeD1, &kBodyGuardRising},
    {A::protegeD, &kBodyGuardHeld},
};

}  // namespace

std::span<const WordBlock> ParryBlocks() { return kBlocks; }

}  // namespace duel

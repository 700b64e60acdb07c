// The head guard and the body guard: rising, then held while chosen.
#include "duel/animation.h"

namespace duel {

namespace {

using E = Ending;

const Block kHeadGuardRising{{
    S::Head({Zones(1234, 4), SwordCol(0), ZoneRow(4, 20)}),
    S::When(Cond::Attack).Do({Start("araignee")}).Then(E::Restart),
    // Risen: player A facing right keeps its rising word until its next
    // action choice and only shows the guard; every other case holds it now.
    S::K(11)
        .Do({HeadLatch(true), Busy(false), Set("protegeH").Only(kB | kAInverse), Pic("protegeH").Only(kANormal)})
        .Then(E::End),
    S::K(3, 10).Then(E::End),
    S::At(2).Do({Back(1), Pic("marche1")}).Then(E::End),
}};

const Block kHeadGuardHeld{{
    S::Head({Zones(1234, 4), SwordCol(0), ZoneRow(4, 20), Pic("protegeH")}),
    S::When(Cond::Attack).Do({Start("araignee")}).Then(E::Restart),
}};

// The rising body guard shows the head guard's picture. Player A facing right
// has it up after 5 frames, every other case after 10; A facing left keeps
// its rising word until its next action choice and only shows the guard.
const Block kBodyGuardRising{{
    S::Head({SwordCol(0), ZoneRow(4, 20), Zones(1234, 4), Decapitable(false), Pic("protegeH")}),
    S::When(Cond::Attack).Do({Start("coupdetete")}).Then(E::Restart),
    S::K(11)
        .For(kANormal, 6)
        .Do({BodyLatch(true), Busy(false), Set("protegeD").Only(kAll & ~kAInverse),
             Pic("protegeD").Only(kAInverse)}),
}};

const Block kBodyGuardHeld{{
    S::Head({SwordCol(0), ZoneRow(4, 20), Zones(1234, 4), Decapitable(false), Pic("protegeD")}),
    S::When(Cond::Attack).Do({Start("coupdetete")}).Then(E::Restart),
}};

const WordBlock kBlocks[] = {
    {"protegeH1", &kHeadGuardRising},
    {"protegeH", &kHeadGuardHeld},
    {"protegeD1", &kBodyGuardRising},
    {"protegeD", &kBodyGuardHeld},
};

}  // namespace

std::span<const WordBlock> ParryBlocks() { return kBlocks; }

}  // namespace duel

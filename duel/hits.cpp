// The touch tests on each fighter, and what a fighter does when nothing
// touched it: a busy fighter goes on with its action, a free one reads its
// input.
#include "duel/frame.h"
#include "duel/state.h"

namespace duel {

Route CheckHitsOnA() {
  Fighter& a = game.a;
  if (a.busy) return Route::To(Step::AnimateFighterA);
  a.bleed = false;
  return Route::Next();
}

Route CheckHitsOnB() {
  Fighter& b = game.b;
  if (game.sorcererFight) {
    b.bleed = false;
    return Route::To(Step::AnimateFighterB);
  }
  if (b.busy) return Route::To(Step::AnimateFighterB);
  b.bleed = false;
  return Route::Next();
}

}  // namespace duel

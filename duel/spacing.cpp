// The fighters never step inside four columns of each other (a forward roll
// passes under a jump), and stay within the stage's bounds.
#include "duel/fighter.h"
#include "duel/frame.h"

namespace duel {

namespace {

// The fighter's state or stick carries it towards its opponent.
bool Advances(const Fighter& f) {
  const Direction towards = FacesRight(f) ? Direction::droite : Direction::gauche;
  return f.action == OrientedWord(Action::decapite) || f.action == OrientedWord(Action::rouladeAV) ||
         f.direction == towards;
}

void StepBack(Fighter& f) { f.pos -= ForwardStep(f); }

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

Route KeepSpacing() {
  Fighter& a = game.a;
  Fighter& b = game.b;
  const Action roll = OrientedWord(Action::rouladeAV), jump = OrientedWord(Action::saute);
  const bool passing = (b.action == roll && a.action == jump) || (a.action == roll && b.action == jump);
  if (!passing) {
    if (Advances(a)) {
      game.distance = FighterGap();
      if (game.distance < 4) StepBack(a);
    }
    if (Advances(b)) {
      game.distance = FighterGap();
      if (game.distance < 4) StepBack(b);
    }
    const Action standing = OrientedWord(Action::debout);
    if (a.action == standing && b.action == standing) {
      game.distance = FighterGap();
      if (game.distance < 4) {
        StepBack(a);
        StepBack(b);
      }
    }
  }
  // The walk-ins run in the "normal" orientation only.
  const bool walking = a.walkOff || b.walkOff || (!Inverse() && (game.sorcererEntrance || game.entrance));
  const int lo = walking ? 1 : 6, hi = walking ? 39 : 31;
  a.pos = Clamp(a.pos, lo, hi);
  b.pos = Clamp(b.pos, lo, hi);
  return Route::Next();
}

}  // namespace duel

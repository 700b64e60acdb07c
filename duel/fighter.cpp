/*
 * Holds the one game state and the facing helpers: a fighter faces right when it is A in normal or
 * B in inverse orientation.
 */
#include "duel/fighter.h"

namespace duel {

Game game;

bool FacesRight(const Fighter& f) { return (f.side == Side::A) != Inverse(); }

// Facing left mirrors the offset: pos 10, k 1 gives 13.
int OffsetColumn(const Fighter& f, int k) { return FacesRight(f) ? f.pos + k : f.pos + 4 - k; }

int ForwardStep(const Fighter& f) { return FacesRight(f) ? 1 : -1; }

void StartAction(Fighter& f, Action word, bool timed) {
  f.action = OrientedWord(word);
  f.actionStart = game.frameCounter;
  if (timed) f.busy = true;
}

int ActionAge(const Fighter& f) { return game.frameCounter - f.actionStart; }

int FighterGap() { return Inverse() ? game.a.pos - game.b.pos : game.b.pos - game.a.pos; }

}  // namespace duel

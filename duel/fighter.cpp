#include "duel/fighter.h"

namespace duel {

Game game;

bool IsDead(const std::string& action) {
  return action == "mort" || action == "mortR" || action == "mortdecap" || action == "mortdecapR";
}

bool FacesRight(const Fighter& f) { return (f.side == Side::A) != Inverse(); }

int OffsetColumn(const Fighter& f, int k) { return FacesRight(f) ? f.pos + k : f.pos + 4 - k; }

int ForwardStep(const Fighter& f) { return FacesRight(f) ? 1 : -1; }

std::string OrientedWord(const std::string& word) {
  if (!Inverse()) return word;
  if (word == "protegeH1") return "protegeHR1";
  if (word == "protegeD1") return "protegeDR1";
  return word + "R";
}

void StartAction(Fighter& f, const std::string& word, bool timed) {
  f.action = OrientedWord(word);
  f.actionStart = game.frameCounter;
  if (timed) f.busy = true;
}

int ActionAge(const Fighter& f) { return game.frameCounter - f.actionStart; }

int FighterGap() { return Inverse() ? game.a.pos - game.b.pos : game.b.pos - game.a.pos; }

}  // namespace duel

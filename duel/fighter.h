// Facing and mirroring: one description of a block, told for a fighter that
// faces right, serves both fighters in both orientations.
#pragma once

#include <string>

#include "duel/state.h"

namespace duel {

// A in the "normal" orientation, B in the "inverse" one.
bool FacesRight(const Fighter& f);
// Offset k from the fighter's back column (0) to its front (4) and beyond.
int OffsetColumn(const Fighter& f, int k);
// +1 facing right, -1 facing left.
int ForwardStep(const Fighter& f);
// The word in the current orientation: "R" appended while "inverse", before
// the digit of the two rising guards ("protegeHR1", "protegeDR1").
std::string OrientedWord(const std::string& word);
// The action word in its oriented form, the start at this frame, busy when timed.
void StartAction(Fighter& f, const std::string& word, bool timed);
int ActionAge(const Fighter& f);
// posB - posA in "normal", posA - posB in "inverse".
int FighterGap();

inline bool Inverse() { return game.orientation == "inverse"; }

}  // namespace duel

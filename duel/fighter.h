// Facing and mirroring: one description of a block, told for a fighter that
// faces right, serves both fighters in both orientations.
#pragma once

#include "duel/state.h"

namespace duel {

// A in the "normal" orientation, B in the "inverse" one.
bool FacesRight(const Fighter& f);
// Offset k from the fighter's back column (0) to its front (4) and beyond.
int OffsetColumn(const Fighter& f, int k);
// +1 facing right, -1 facing left.
int ForwardStep(const Fighter& f);

inline bool Inverse() { return game.orientation == Orientation::inverse; }

// The word in the current orientation: its "R" form while "inverse".
inline Action OrientedWord(Action word) { return FormOf(word, Inverse()); }
// The action word in its oriented form, the start at this frame, busy when timed.
void StartAction(Fighter& f, Action word, bool timed);
int ActionAge(const Fighter& f);
// posB - posA in "normal", posA - posB in "inverse".
int FighterGap();

}  // namespace duel

// The start of every round: every per-round variable to its start value, then
// the stage on the 16-colour fight screen with its palette.
#pragma once

namespace duel {

// The per-round variables of both fighters and of the round flow; the state
// that spans a game (mode, stage, level, sorcerer, clock, scores) is kept.
void ResetRound();
// The fight screen, the stage picture and its palette, the stage's layers.
void LoadStage();

}  // namespace duel

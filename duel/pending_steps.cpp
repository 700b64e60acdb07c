// Frame steps whose logic is not built yet: each lets the frame go on.
#include "duel/animation.h"
#include "duel/frame.h"

namespace duel {

Route ComputerOpponent() { return Route::To(Step::ChooseActionB); }
Route CheckDecapitation() { return Route::Next(); }
Route WalkGnome() { return Route::Next(); }
Route DrawEffects() { return Route::Next(); }
std::span<const WordBlock> FightEndBlocks() { return {}; }

}  // namespace duel

// Frame steps whose fighters' logic is not built yet: each lets the frame go
// on to the next step.
#include "duel/frame.h"

namespace duel {

Route CheckHitsOnA() { return Route::Next(); }
Route ReadInputA() { return Route::Next(); }
Route ChooseActionA() { return Route::Next(); }
Route AnimateFighterA() { return Route::Next(); }
Route CheckHitsOnB() { return Route::Next(); }
Route ReadInputB() { return Route::Next(); }
Route ComputerOpponent() { return Route::Next(); }
Route ChooseActionB() { return Route::Next(); }
Route ChooseActionBDirection() { return Route::Next(); }
Route AnimateFighterB() { return Route::Next(); }
Route KeepSpacing() { return Route::Next(); }
Route CheckDecapitation() { return Route::Next(); }
Route WalkGnome() { return Route::Next(); }
Route DrawFighterA() { return Route::Next(); }
Route DrawFighterB() { return Route::Next(); }
Route DrawEffects() { return Route::Next(); }

}  // namespace duel

// The program: start-up from the desktop's size, then title screens and
// rounds until the player quits.
#pragma once

#include "ringchase/records.h"

namespace ringchase {

// What the program does next.
enum class Stage { Title, Round, End };

// The whole program on the records it keeps for its run; ends the process
// with status 0.
[[noreturn]] void ChaseMain(Game& game);

// Desktop sizes, arena radius and pulse divisor from the desktop (before
// any screen is open).
void SizeFromDesktop();
// Opens the full screen and sets up the thumbnails, high scores, mode table
// and defaults.
void InitGame(ScreenGeometry& geometry, Gallery& gallery, GameSetup& setup, RoundState& round);
// The mode table for the arena radius: start counts kept within a byte.
void BuildModeTable(GameSetup& setup);

// One title screen, or one round, and what follows it.
Stage RunStage(Game& game, Stage stage);

}  // namespace ringchase

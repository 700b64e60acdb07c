// The title screen (game mode, catch rule, pointer cross and inertia) and
// the splash screen.
#pragma once

#include "ringchase/records.h"

namespace ringchase {

// Shows the title and returns when the player starts (a button below the
// start line) or presses Escape; the player's mouse(0) holds the last reading.
void TitleScreen(Player& player, const ScreenGeometry& geometry, const Gallery& gallery, GameSetup& setup);
// One pass of the title screen's loop; true when the title is left.
bool TitlePass(Player& player, const ScreenGeometry& geometry, GameSetup& setup);

// A click on a catch-rule row chooses that rule; the chosen dot is redrawn.
void OptionsClick(const Player& player, GameSetup& setup, const ScreenGeometry& geometry);
void ClearOptionMarks(const ScreenGeometry& geometry);
void DrawOption(const ScreenGeometry& geometry, int index);

void SplashScreen();

}  // namespace ringchase

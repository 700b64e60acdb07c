// The title screen (game mode, catch rule, pointer cross and inertia) and
// the splash screen.
#pragma once

#include "ringchase/records.h"

namespace ringchase {

// Shows the title and returns when the player starts (a button below the
// start line) or presses Escape, from its first frame on: true for Escape.
// The player's mouse(0) holds the last reading.
bool TitleScreen(Player& player, const ScreenGeometry& geometry, const Gallery& gallery, GameSetup& setup);
// What one pass of the title leaves for the next.
struct TitlePassState {
  // The next pass draws even if it reads what this one read: true before
  // the first pass and after a pass with "1" or "W" held (that changes the
  // values shown and the text colour the next pass prints in).
  bool mustDraw = true;
  // Escape was held when the pass ended.
  bool escape = false;
};

// One pass of the title screen's loop; true when the title is left. A pass
// that reads the same pointer as the one before, with no key held in
// either, would draw exactly what the screen shows already, so it draws
// nothing and a waiting title leaves the screen (and the CPU) alone.
bool TitlePass(Player& player, const ScreenGeometry& geometry, GameSetup& setup, TitlePassState& state);

// A click on a catch-rule row chooses that rule; the chosen dot is redrawn.
void OptionsClick(const Player& player, GameSetup& setup, const ScreenGeometry& geometry);
void ClearOptionMarks(const ScreenGeometry& geometry);
void DrawOption(const ScreenGeometry& geometry, int index);

void SplashScreen();

}  // namespace ringchase

// The sword duel's main routine: start-up, then one screen after another.
#pragma once

#include "duel/screens.h"

namespace duel {

// Runs the game; it ends through the quit prompt or the window's close button.
[[noreturn]] void DuelMain();
// The window, its title and icon and the program-wide settings.
void StartUp();
// One screen, or a whole fight; hands back the screen that follows.
Screen RunScreen(Screen screen);

}  // namespace duel

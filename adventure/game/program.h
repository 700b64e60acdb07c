// The adventure game `tilegame`: start-up, then one loop that runs frames,
// loads maps and runs quest scripts as each step says what comes next.
#pragma once

#include "adventure/game/world.h"

namespace adventure::game {

// The program on `world`; ends only through EndProgram (Escape, or "q" in a choice).
[[noreturn]] void AdventureMain(World& world);

// The loop alone, from a first map load, for a world already started.
[[noreturn]] void GameLoop(World& world);

}  // namespace adventure::game

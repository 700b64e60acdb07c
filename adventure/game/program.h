// The adventure game `tilegame`: start-up, then one loop that runs frames,
// loads maps and runs quest scripts as each step says what comes next.
#pragma once

namespace adventure::game {

// The program; ends only through EndProgram (Escape, or "q" in a choice).
[[noreturn]] void AdventureMain();

// The loop alone, from a first map load, for a world already started.
[[noreturn]] void GameLoop();

}  // namespace adventure::game

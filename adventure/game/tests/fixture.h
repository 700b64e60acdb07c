// Test worlds for the game: a headless run on the virtual clock, a small
// map built in memory, and glyph sheets whose every cell has a colour of its
// own, so that the text a test reads back from the screen is exact.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "adventure/game/world.h"

namespace adventure::game::testing {

// The world the tests play in: the game's parts receive it as the program's
// own; SmallWorld starts it afresh.
extern World world;

// Runs `body` headless (face 2, virtual clock) with the keys of `script`,
// on the 640 x 480 two-page 8-bit screen, work page 1 and visible page 0.
// Returns the run's status: 0 when the body returns, else EndProgram's.
int RunHeadless(const std::string& script, const std::function<void()>& body);

// The world at its start values, with a map of walkable tile 0 and every
// character and warp "blank".
void SmallWorld(int columns = 20, int rows = 15);
// The hero at a map position, the camera left where it is.
void PlaceHeroAt(std::int64_t mapX, std::int64_t mapY);
void SetQuestLines(int npc, const std::vector<std::string>& lines);
void SetMoveLines(int npc, const std::vector<std::string>& lines);

// Glyph pictures with one colour per cell, written under "tiles\" of the
// current folder, and the sheets built from them (call inside a run).
void BuildReadableGlyphs();
// The big text drawn at (row, col) on the work page, `length` glyphs long,
// as far as the sheet's cells can tell (unknown cells read as '?').
std::string BigTextAt(int row, int col, int length);

}  // namespace adventure::game::testing

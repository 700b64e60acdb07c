// The game's start-up, the player start file and map loading.
#pragma once

#include "adventure/game/world.h"

namespace adventure::game {

// Start-up in order: item data and random seed, the 640 x 480 two-page
// 8-bit screen, the glyph sheets, the start values, the item table and the
// player start file. The first LoadMap is the caller's.
void StartUp(World& world);

// "pelm.qst": the return point, money, level, credits, time of day and
// inventory slots 0..11.
void ReadPlayerStart(World& world);

// Reads the map named by mapName and its characters, rebuilds the tile,
// character and hero sheets and resets the characters' walks; ends with
// work page 1 and visible page 0. Cells beyond the new map, and script lines
// beyond each new script, keep what was there.
void LoadMap(World& world);

// The hero's pictures: stem of sprite s (row s / 4 = facing, column s % 4 = frame).
ByteString HeroSpriteStem(int s);

}  // namespace adventure::game

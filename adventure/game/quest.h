// The quest-script interpreter: a character's quest lines run at once and to
// their end with the world frozen, drawing on the shown page.
#pragma once

#include <cstdint>

#include "adventure/game/world.h"

namespace adventure::game {

// Runs character npcIndex's quest script from firstLine (0..11; the line is
// anything a field can hold: lines outside 0..1000 read as empty). Shows
// page 1 while it runs and page 0 again at the end. True when a WARP named
// another map than the one on screen, which is then to be loaded.
bool RunQuestScript(World& world, int npcIndex, std::int64_t firstLine);

// One line's command alone, its jump or end left aside.
void ExecuteQuestLine(World& world, const ByteString& line);

// Money: the purse put in order (12 pence a shilling, 20 shillings a pound,
// remainders keeping their sign); adding; paying all in pence (false, and
// the purse's value unchanged, when it is short).
void NormalisePurse(World& world);
void AddMoney(World& world, std::int64_t poundsIn, std::int64_t shillingsIn, std::int64_t penceIn);
bool PayMoney(World& world, std::int64_t poundsIn, std::int64_t shillingsIn, std::int64_t penceIn);

// VAR's arithmetic: v op x; unknown operators, and "/" or "M" by 0, keep v.
std::int32_t VarResult(std::int32_t v, char op, double x);

}  // namespace adventure::game

// The ring: placed at random in the arena, collected by touching it.
#pragma once

#include "ringchase/records.h"

namespace ringchase {

inline constexpr ColorValue kRingColor = 0xFFE1E196;

// Spawns a ring when there is none, then collects it when the player is
// on it: one more ring for the player and, but in SURVIVAL, one more chaser.
void UpdateRing(Player& player, const ScreenGeometry& geometry, const GameSetup& setup, RoundState& round);

}  // namespace ringchase

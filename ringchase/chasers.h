// The flock: placing chasers and rolling their personalities, one step of
// the flock, the repel push, the capture and arena tests, and drawing.
#pragma once

#include "ringchase/records.h"

namespace ringchase {

// One step of chasers 1 to chaserCount, in index order and in place: each
// steers by the player's step, the flock's mean step and the pull towards
// the player, and surges with its pulse.
void MoveChasers(const Player& player, ChaserArray& chasers, const RoundState& round);

// Pushes chasers 1 to chaserCount by the player's last change of velocity.
void RepelChasers(const Player& player, ChaserArray& chasers, const RoundState& round);

// -1 when one of chasers 1 to chaserCount - 1 is within catching distance.
std::int8_t IsTouched(float x, float y, const ChaserArray& chasers, const RoundState& round,
                      const GameSetup& setup);

// -1 when (x, y) lies farther than R from (cx, cy).
std::int8_t IsOutsideArena(float x, float y, std::int32_t cx, std::int32_t cy);

// Puts chasers 1 to 300 at random places in the arena; rolls new
// personalities for those past chaserCount, and for those below it on a
// fresh start.
void PlaceChasers(const ScreenGeometry& geometry, ChaserArray& chasers, const GameSetup& setup,
                  const RoundState& round);

// A personality's colour: each channel 155..255 from its rolls.
ColorValue PersonalityColor(float align, float follow, float attract, float speed);

void DrawChasers(const ChaserArray& chasers, const RoundState& round);

}  // namespace ringchase

// The player: the mouse read as a joystick, the player's dot and the
// pointer cross.
#pragma once

#include "ringchase/records.h"

namespace ringchase {

// The pointer's position and buttons (-1 each without a pointer).
void SampleMouse(std::int32_t& x, std::int32_t& y, std::int32_t& buttons);

// One step of the player from a fresh mouse reading; may set the repel flag.
void MovePlayer(Player& player, const ScreenGeometry& geometry);
// The same step with the reading given: everything but the platform call.
void StepPlayer(Player& player, const ScreenGeometry& geometry, const MouseSample& reading);

// The player's dot, erased at its previous place first.
void DrawPlayer(const Player& player);
// The pointer cross of mouse sample `which` (0 or 1) in `colour`.
void DrawCursor(const Player& player, ColorValue colour, int which);

}  // namespace ringchase

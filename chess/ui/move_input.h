// A human move on the engine's position: matched against the moves the
// generator produces and refused when it leaves the mover's king attacked.
#pragma once

namespace chess::ui {

enum class HumanMoveResult {
  NotGenerated,        // no generated move goes from -> to
  LeavesKingAttacked,  // made, found illegal and taken back
  Made,                // the move stands; the engine is at ply 1
};

// from and to are board indexes. The first matching entry is taken, so a
// pawn reaching the last rank becomes a queen (promotions are stored queen
// first).
HumanMoveResult TryHumanMove(int from, int to);

}  // namespace chess::ui

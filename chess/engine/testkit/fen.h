// Positions from FEN for tests and tools (the program itself only starts
// from NewGame).
#pragma once

#include <string>
#include <string_view>

#include "chess/engine/position.h"

namespace chess {

// Sets the position up afresh (its tables stay): board, king squares, side
// to move, the en-passant square and the material of ply 0. Castling rights
// map to the move counters: a missing right marks that corner's rook square
// as moved. Any placement is taken (pawns on the first or last rank too) as
// long as each side has exactly one king.
// Returns false, with the reason in *error, and leaves the position alone
// when the text is not a FEN position.
bool LoadFen(Position& position, std::string_view fen, std::string* error = nullptr);

// The material of the current position counted from the board: the side to
// move's minus the opponent's, and the officers of both sides.
struct Material {
  int balance;
  int officers;
};
Material MaterialOnBoard(const Position& position);

// A move as from and to square names and the promotion letter: "e2e4", "e7e8q".
std::string MoveText(const MoveEntry& move);

inline constexpr std::string_view kStartFen =
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

}  // namespace chess

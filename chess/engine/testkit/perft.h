// Perft: the number of legal move sequences of a given length, where a move
// is legal when, made, it leaves the mover's king unattacked (SquareAttacked),
// as the program tests a human move.
#pragma once

#include <cstdint>

#include "chess/engine/position.h"

namespace chess {

inline constexpr int kMaxPerftDepth = 18;  // the per-ply tables end at ply 19

// From the position at ply 0; depth 0..kMaxPerftDepth. The last ply is
// counted from the generated list, and a move is made to test it only where
// it can be illegal: in check, a king move, a pinned piece's move, en passant.
std::uint64_t Perft(Position& position, int depth);

// The same count with every move made and tested: slow, the definition.
std::uint64_t PerftByMaking(Position& position, int depth);

}  // namespace chess

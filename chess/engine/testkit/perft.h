// Perft: the number of legal move sequences of a given length, counted the
// way the program tests a human move: generate, make, test the mover's king
// with SquareAttacked, take back.
#pragma once

#include <cstdint>

namespace chess {

inline constexpr int kMaxPerftDepth = 18;  // the per-ply tables end at ply 19

// From the current position (at ply 0); depth 0..kMaxPerftDepth.
std::uint64_t Perft(int depth);

// True when the side that just moved left its own king attacked.
bool MoverInCheck();

}  // namespace chess

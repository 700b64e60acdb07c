// The computer's move: iterative deepening at the root with an aspiration
// window and null-window tests of the later root moves, over a negamax
// alpha-beta search with check and recapture extensions, quiescence, killer
// moves and a triangular principal variation.
#pragma once

#include <cstdint>

#include "chess/engine/board.h"

namespace chess {

inline constexpr Int16 kGameDepth = 4;
extern Int16 computingDepth;  // root iterations; NewSearch sets kGameDepth
extern Int16 maxPly;          // extension limit, iteration + 3

// The search's part of a new game (the board's is NewGame).
void NewSearch();

// How a call of ComputerMove ended.
enum class ComputerMoveEnd {
  MoveMade,        // the best move is made (ply 1)
  KeyPressed,      // a key typed during the search ended it (the key is taken)
  NoLegalMove,     // the computer is checkmated or stalemated
  KingCapturable,  // the enemy king can already be taken: " Checkmate!" printed
};

// What the last ComputerMove call did: the AlphaBeta calls it made and the
// value of the root move it ended with.
struct SearchRecord {
  std::uint64_t nodes;
  Int16 value;
};
extern SearchRecord lastSearch;

// Searches the current position for sideToMove and makes the chosen move.
// A key waiting in the typed-key buffer when the call starts is discarded;
// one typed during the search ends it without a move (ply 0, position as
// before). A forced mate is announced with " I checkmate in n moves".
ComputerMoveEnd ComputerMove();

// After ComputerMove was ended by a key: makes the best root move the
// interrupted search had found (as ComputerMove would have made it) and
// returns true; false, with nothing made, when it had not yet searched a root
// move or every one it searched lets the king be taken.
bool PlayBestMoveSoFar();

// Score of the current position for the side to move.
Int16 AlphaBeta(int alpha, int beta, int depthLeft);

// Index of the untried move of the current ply with the highest key (the
// first of equal keys), marked tried; -1 when none is left.
int NextMove();

// Puts moveStack[index] at (ply, ply) of principalVariation, followed by the
// line of ply + 1.
void CopyPrincipalVariation(int index);

inline constexpr Int16 kTried = -32000;

}  // namespace chess

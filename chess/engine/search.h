// The computer's move: iterative deepening at the root with an aspiration
// window and null-window tests of the later root moves, over a negamax
// alpha-beta search with check and recapture extensions, quiescence, killer
// moves and a triangular principal variation.
#pragma once

#include "chess/engine/board.h"

namespace chess {

extern Int16 computingDepth;  // root iterations; NewGame sets 4
extern Int16 maxPly;          // extension limit, iteration + 3

// Searches the current position for sideToMove and makes the chosen move
// (ply 1 afterwards), or returns without a move (ply 0): when a key is
// pressed during the search (a key waiting before the call is discarded),
// when the computer has no legal move, or when it can already take the
// enemy king (" Checkmate!" is printed). A forced mate is announced with
// " I checkmate in n moves".
void ComputerMove();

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

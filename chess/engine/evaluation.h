// The static evaluation: material, placement, pawn structure, king safety and
// mobility, scored for the side to move.
#pragma once

#include "chess/engine/board.h"

namespace chess {

struct ColourCount {
  Int16 white;
  Int16 black;
};

// Rebuilt by PawnFileCounts on every Assessment that passes the lazy exit.
extern ColourCount pawnAttacks[kBoardEntries];  // pawns attacking each square
extern ColourCount pawnsOnFile[10];             // by file 1..8 (0 and 9 stay 0)
extern ColourCount rooksOnFile[10];

// What taking the enemy king scores at ply p: kKingCaptureScore - p, so a
// nearer capture scores higher. No other score comes near it.
inline constexpr int kKingCaptureScore = 32000;

// -1 when the side to move's king is attacked; set by every Assessment that
// does not return the king-capture score.
extern Int16 inCheck;

// Score of the current position for side (always the side to move). alpha and
// beta are used only by the lazy exit. Returns kKingCaptureScore - ply when
// side can take the enemy king.
Int16 Assessment(int alpha, int beta, int side);

void PawnFileCounts();

// One pawn's score for its own side; row is the square's tens digit (2 for
// rank 1 .. 9 for rank 8) as seen from White.
int AssessWhitePawn(int square, int row, int file, int development);
int AssessBlackPawn(int square, int row, int file, int development);

}  // namespace chess

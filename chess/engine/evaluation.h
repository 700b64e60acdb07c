// The static evaluation: material, placement, pawn structure, king safety and
// mobility, scored for the side to move.
#pragma once

#include "chess/engine/position.h"

namespace chess {

// What taking the enemy king scores at ply p: kKingCaptureScore - p, so a
// nearer capture scores higher. No other score comes near it.
inline constexpr int kKingCaptureScore = 32000;

// The pawns and rooks of a position as the pawn and king terms read them:
// by file, and which squares pawns attack (and how many pawns each).
struct PawnStructure {
  explicit PawnStructure(const Position& position);

  // Indexed by ColourIndex.
  Bitboard pawns[2];
  Bitboard rooks[2];
  Bitboard attacksLeft[2];   // squares a pawn attacks towards the a-file
  Bitboard attacksRight[2];  // ... and towards the h-file

  // How many pawns of a colour attack an on-board square: 0, 1 or 2.
  int Attackers(int colourIndex, int square) const {
    const Bitboard bit = SquareBit(square);
    return ((attacksLeft[colourIndex] & bit) != 0) + ((attacksRight[colourIndex] & bit) != 0);
  }
  Bitboard Attacked(int colourIndex) const { return attacksLeft[colourIndex] | attacksRight[colourIndex]; }
};

class Evaluation {
 public:
  // -1 when the side to move's king is attacked; set by every Assessment that
  // does not return the king-capture score.
  Int16 inCheck = 0;

  // Score of the position for side (always the side to move). alpha and
  // beta are used only by the lazy exit. Returns kKingCaptureScore - ply when
  // side can take the enemy king.
  Int16 Assessment(const Position& position, int alpha, int beta, int side);
};

// One pawn's score for its own side; development is its side's development
// count.
int AssessPawn(const Position& position, const PawnStructure& structure, int square, int development);

}  // namespace chess

// The static evaluation: material, placement, pawn structure, king safety and
// mobility, scored for the side to move.
#pragma once

#include "chess/engine/position.h"

namespace chess {

// What taking the enemy king scores at ply p: kKingCaptureScore - p, so a
// nearer capture scores higher. No other score comes near it.
inline constexpr int kKingCaptureScore = 32000;

// The pawns and rooks of a position as the pawn, rook and king terms read
// them, per colour (indexed by ColourIndex): which pawns are isolated,
// doubled, protected, backward or passed, worked out for all pawns at once.
struct PawnStructure {
  explicit PawnStructure(const Position& position);

  struct Side {
    Bitboard pawns;
    Bitboard pawnFiles;    // every square of a file holding one of the pawns
    Bitboard rookFiles;    // ... of a file holding one of the side's rooks
    Bitboard isolated;     // no own pawn on a neighbouring file
    Bitboard doubled;      // another own pawn on the file
    Bitboard isProtected;  // an own pawn attacks the pawn or the square in front
    Bitboard frontCovered; // an own pawn attacks the square in front
    Bitboard backward;     // no enemy pawn on the file, none of its own beside it, and
                           // more enemy than own pawns attack the square in front
    Bitboard passed;       // no enemy pawn on the file nor guarding its path to its sixth rank
  };
  Side side[2];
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

// The pawn terms of the pawns of colour in `which`, scored for their own
// side; development is that side's development count.
int AssessPawns(const Position& position, const PawnStructure& structure, int colour, Bitboard which,
                int development);

}  // namespace chess

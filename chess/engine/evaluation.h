// The static evaluation: material, placement, pawn structure, king safety and
// mobility, scored for the side to move.
#pragma once

#include <vector>

#include "chess/engine/position.h"

namespace chess {

// What taking the enemy king scores at ply p: kKingCaptureScore - p, so a
// nearer capture scores higher. No other score comes near it.
inline constexpr int kKingCaptureScore = 32000;

// What the pawn terms read of the pawns of both colours alone, per colour
// (indexed by ColourIndex): which pawns are isolated, doubled, protected,
// backward or passed, worked out for all pawns at once, and sums over them.
struct PawnStructure {
  PawnStructure() = default;  // no pawns
  PawnStructure(Bitboard whitePawns, Bitboard blackPawns);

  struct Side {
    Bitboard pawns;
    Bitboard pawnFiles;    // every square of a file holding one of the pawns
    Bitboard isolated;     // no own pawn on a neighbouring file
    Bitboard doubled;      // another own pawn on the file
    Bitboard isProtected;  // an own pawn attacks the pawn or the square in front
    Bitboard frontCovered; // an own pawn attacks the square in front
    Bitboard backward;     // no enemy pawn on the file, none of its own beside it, and
                           // more enemy than own pawns attack the square in front
    Bitboard passed;       // no enemy pawn on the file nor guarding its path to its sixth rank
  };
  // Sums over a side's pawns.
  struct Sums {
    int rows;           // of each pawn, seen from its side (2..9)
    int wingAdvanced;   // pawns off the c-e files on their fourth rank or beyond
    int penalties;      // isolated and doubled pawns
    int protectedRows;  // the rows of the protected pawns
    int backward;       // backward pawns
  };
  Side side[2] = {};
  Sums sums[2] = {};  // over all pawns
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

 private:
  // The structure of these pawns, kept for the next evaluation with the same
  // pawns (most of those in a search).
  const PawnStructure& StructureOf(Bitboard whitePawns, Bitboard blackPawns);

  struct KnownStructure {
    Bitboard whitePawns;
    Bitboard blackPawns;
    PawnStructure structure;
  };
  std::vector<KnownStructure> known_;  // by a hash of the pawns; an empty entry is that of no pawns
};

}  // namespace chess

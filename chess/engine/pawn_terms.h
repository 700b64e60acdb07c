// The evaluation's pawn terms on their own, for the evaluation and its
// tests; not part of what the engine offers the program.
#pragma once

#include "chess/engine/evaluation.h"

namespace chess {

// The pawn terms of the pawns of colour in `which`, scored for their own
// side; development is that side's development count.
int AssessPawns(const Position& position, const PawnStructure& structure, int colour, Bitboard which,
                int development);

}  // namespace chess

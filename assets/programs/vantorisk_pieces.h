// The chess program's twelve piece pictures, drawn from Staunton profiles.
#pragma once

#include "kit/picture.h"

namespace assets::vantorisk {

enum class Piece { Rook, Bishop, Knight, Queen, Pawn, King };

// A 50x50 picture of the piece on a transparent surround.
Picture DrawPiece(Piece piece, bool white);

}  // namespace assets::vantorisk

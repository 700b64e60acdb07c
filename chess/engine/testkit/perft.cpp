#include "chess/engine/testkit/perft.h"

namespace chess {
namespace {

// Own pieces that stand alone between the king of `side` and an enemy rook,
// bishop or queen that moves along that line.
Bitboard PinnedPieces(const Position& pos, int king, int side) {
  const int kingBit = kBitOf[king];
  const Bitboard queens = pos.Pieces(kQueen * -side);
  const Bitboard straight = (pos.Pieces(kRook * -side) | queens) & kStraightLines[kingBit];
  const Bitboard diagonal = (pos.Pieces(kBishop * -side) | queens) & kDiagonalLines[kingBit];
  if ((straight | diagonal) == 0) return 0;
  const Bitboard occupied = pos.Occupied();
  const Bitboard own = pos.ColourPieces(side);
  Bitboard pinned = 0;
  for (int d = 0; d < 8; ++d) {
    const Bitboard ray = kRay[d][kingBit];
    const Bitboard sliders = (d < 4 ? diagonal : straight) & ray;
    if (sliders == 0) continue;
    const Bitboard blockers = ray & occupied;
    const Bitboard first = SquareBit(NearestSquare(blockers, d));
    if ((first & own) == 0 || blockers == first) continue;
    if ((sliders & SquareBit(NearestSquare(blockers & ~first, d))) != 0) pinned |= first;
  }
  return pinned;
}

// Which moves of the current list can leave the mover's king attacked. Out
// of check, a move that is not the king's, not en passant and not a pinned
// piece's opens no line to the king and blocks or takes only.
class Legality {
 public:
  explicit Legality(const Position& pos) {
    const int side = pos.sideToMove;
    king_ = side == kWhite ? pos.whiteKingSquare : pos.blackKingSquare;
    inCheck_ = pos.SquareAttacked(king_, -side) != 0;
    pinned_ = inCheck_ ? 0 : PinnedPieces(pos, king_, side);
  }
  bool NeedsTest(const MoveEntry& m) const {
    return inCheck_ || m.from == king_ || (pinned_ & SquareBit(m.from)) != 0 || (m.captured != 0 && m.enPassant != 0);
  }

 private:
  int king_;
  bool inCheck_;
  Bitboard pinned_;
};

}  // namespace

std::uint64_t Perft(Position& position, int depth) {
  if (depth <= 0) return 1;
  position.GenerateMoves(1);
  const Legality legality(position);
  const int first = position.plyFirstMove[position.ply];
  const int last = position.plyFirstMove[position.ply + 1];
  std::uint64_t nodes = 0;
  for (int i = first; i < last; ++i) {
    const bool test = legality.NeedsTest(position.moveStack[i]);
    if (depth == 1 && !test) {
      ++nodes;
      continue;
    }
    position.PerformMove(i);
    if (!test || !position.MoverInCheck()) nodes += Perft(position, depth - 1);
    position.TakeBackMove(i);
  }
  return nodes;
}

std::uint64_t PerftByMaking(Position& position, int depth) {
  if (depth <= 0) return 1;
  position.GenerateMoves(1);
  const int first = position.plyFirstMove[position.ply];
  const int last = position.plyFirstMove[position.ply + 1];
  std::uint64_t nodes = 0;
  for (int i = first; i < last; ++i) {
    position.PerformMove(i);
    if (!position.MoverInCheck()) nodes += PerftByMaking(position, depth - 1);
    position.TakeBackMove(i);
  }
  return nodes;
}

}  // namespace chess

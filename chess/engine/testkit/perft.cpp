#include "chess/engine/testkit/perft.h"

#include "chess/engine/board.h"

namespace chess {

bool MoverInCheck() {
  return sideToMove == kBlack ? SquareAttacked(whiteKingSquare, kBlack) != 0
                              : SquareAttacked(blackKingSquare, kWhite) != 0;
}

std::uint64_t Perft(int depth) {
  if (depth <= 0) return 1;
  GenerateMoves(1);
  const int first = plyFirstMove[ply];
  const int last = plyFirstMove[ply + 1];
  std::uint64_t nodes = 0;
  for (int i = first; i < last; ++i) {
    PerformMove(i);
    if (!MoverInCheck()) nodes += Perft(depth - 1);
    TakeBackMove(i);
  }
  return nodes;
}

}  // namespace chess

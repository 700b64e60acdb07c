/*
 * Matches the human's from-to pair against the generator's moves at the current ply, makes it, and
 * takes it back when the mover's king is then attacked.
 */
#include "chess/ui/move_input.h"

#include "chess/engine/board.h"

namespace chess::ui {

HumanMoveResult TryHumanMove(int from, int to) {
  GenerateMoves(1);
  for (int i = plyFirstMove[ply]; i < plyFirstMove[ply + 1]; ++i) {
    if (moveStack[i].from != from || moveStack[i].to != to) continue;
    InitPly();
    PerformMove(i);
    // PerformMove handed the move to the other side: the mover is -sideToMove.
    const bool whiteMoved = sideToMove == kBlack;
    const Int16 attacked = whiteMoved ? SquareAttacked(whiteKingSquare, kBlack)
                                      : SquareAttacked(blackKingSquare, kWhite);
    // A result of -1 means the king is attacked; undoing the move lets the same side choose again.
    if (attacked == -1) {
      TakeBackMove(i);
      return HumanMoveResult::LeavesKingAttacked;
    }
    return HumanMoveResult::Made;
  }
  return HumanMoveResult::NotGenerated;
}

}  // namespace chess::ui

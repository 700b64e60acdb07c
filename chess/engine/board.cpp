/*
 * Holds the engine's global position, move stack and per-ply tables, and makes and takes back
 * moves on them. NewGame fills the board and the root (ply 0) entries. PerformMove raises ply and
 * writes that ply's en-passant square and material from the previous ply's, so TakeBackMove only
 * restores the board, king squares, castling flags and square counts and lowers ply. Moves must be
 * taken back in reverse order of making.
 */
#include "chess/engine/board.h"

#include <algorithm>

namespace chess {

Int16 board[kBoardEntries];
Int16 whiteKingSquare;
Int16 blackKingSquare;
Int16 sideToMove = kWhite;
Int16 ply;

MoveEntry moveStack[kMoveStackEntries];
Int16 moveCount;

Int16 plyFirstMove[kPlies];
Int16 enPassantSquare[kPlies];
Int16 lastDestination[kPlies];
Int16 materialBalance[kPlies];
Int16 officerMaterial[kPlies];
Int16 mobility[kPlies];

Int16 squareMoveCount[99];
Int16 hasCastled[3];

SquarePair killerMoves[kPlies][2];
SquarePair principalVariation[kPlies][kPlies];

void NewGame() {
  std::copy(initialBoard.begin(), initialBoard.end(), board);
  whiteKingSquare = kE1;
  blackKingSquare = kE8;
  std::fill(hasCastled, hasCastled + 3, Int16{0});
  // Only a1..h8 are cleared; the evaluation reads these counts for castling rights and
  // development.
  std::fill(squareMoveCount + kA1, squareMoveCount + kH8 + 1, Int16{0});
  enPassantSquare[0] = 0;
  officerMaterial[0] = 6500;
  materialBalance[0] = 0;
  plyFirstMove[0] = 0;
  ply = 0;
  sideToMove = kWhite;
}

void InitPly() {
  if (ply == 0) return;
  // Ply 1's entries become the root's; the board already holds that position.
  enPassantSquare[0] = enPassantSquare[1];
  materialBalance[0] = materialBalance[1];
  officerMaterial[0] = officerMaterial[1];
  ply = 0;
}

void PerformMove(int index) {
  const MoveEntry& m = moveStack[index];
  const int p = ++ply;
  lastDestination[p] = m.to;
  enPassantSquare[p] = 0;
  // Negated because the side to move changes: +100 for White before its move is -100 for Black
  // after it.
  int balance = -materialBalance[p - 1];
  int officers = officerMaterial[p - 1];

  ++squareMoveCount[m.from];
  ++squareMoveCount[m.to];

  if (m.enPassant != 0) {
    // Tested before the pawn moves: a double step passes over an empty square, while an en-passant
    // capture names the taken pawn's square.
    if (board[m.enPassant] == kEmpty) {
      enPassantSquare[p] = m.enPassant;  // a double step
    } else {
      board[m.enPassant] = kEmpty;  // the pawn taken en passant
      balance -= pieceValue[kPawn];
    }
  } else if (m.captured != 0) {
    balance -= pieceValue[m.captured];
    if (pieceValue[m.captured] != pieceValue[kPawn]) officers -= pieceValue[m.captured];
  }

  board[m.to] = board[m.from];
  board[m.from] = kEmpty;

  const int side = sideToMove;
  if (m.promotion != 0) {
    // Promotion types are unsigned; multiplying by side gives the mover's colour.
    board[m.to] = static_cast<Int16>(m.promotion * side);
    balance -= pieceValue[m.promotion] - pieceValue[kPawn];
    officers += pieceValue[m.promotion];
  } else if (m.castling == 1) {
    // King side: with a1 = 21, the king lands on g1 = 27 and the rook goes from h1 = 28 to f1 =
    // 26.
    board[m.to + 1] = kEmpty;
    board[m.to - 1] = static_cast<Int16>(kRook * side);
    // Indexed by colour + 1: 2 for White, 0 for Black.
    hasCastled[side + 1] = -1;
  } else if (m.castling == 2) {
    board[m.to - 2] = kEmpty;
    board[m.to + 1] = static_cast<Int16>(kRook * side);
    hasCastled[side + 1] = -1;
  }

  if (board[m.to] == kKing) {
    whiteKingSquare = m.to;
  } else if (board[m.to] == -kKing) {
    blackKingSquare = m.to;
  }
  materialBalance[p] = static_cast<Int16>(balance);
  officerMaterial[p] = static_cast<Int16>(officers);
  sideToMove = static_cast<Int16>(-side);
}

void TakeBackMove(int index) {
  const MoveEntry& m = moveStack[index];
  const int side = -sideToMove;
  sideToMove = static_cast<Int16>(side);
  // Lowering ply restores the en-passant and material entries, which PerformMove wrote one ply
  // deeper.
  --ply;

  board[m.from] = board[m.to];
  board[m.to] = kEmpty;
  if (m.captured == kPawn && m.enPassant != 0) {
    board[m.enPassant] = static_cast<Int16>(-side);
  } else if (m.captured != 0) {
    board[m.to] = static_cast<Int16>(m.captured * -side);
  }

  --squareMoveCount[m.from];
  --squareMoveCount[m.to];

  if (m.castling == 1) {
    board[m.to + 1] = static_cast<Int16>(kRook * side);
    board[m.to - 1] = kEmpty;
    hasCastled[side + 1] = 0;
  } else if (m.castling == 2) {
    board[m.to - 2] = static_cast<Int16>(kRook * side);
    board[m.to + 1] = kEmpty;
    hasCastled[side + 1] = 0;
  }

  // kPawn is 1, so a pawn of the mover's colour is just side.
  if (m.promotion != 0) board[m.from] = static_cast<Int16>(side);

  if (board[m.from] == kKing) {
    whiteKingSquare = m.from;
  } else if (board[m.from] == -kKing) {
    blackKingSquare = m.from;
  }
}

}  // namespace chess

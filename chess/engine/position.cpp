/*
 * Keeps the board, its per-piece and per-colour square sets, and the per-ply state in step as
 * moves are made and taken back. PerformMove pushes a ply and fills that ply's slots from the
 * previous ones, while TakeBackMove restores only the board, the square sets, the counters and the
 * king squares. TryMove plays a move of the game: it generates, matches by squares, re-roots the
 * ply state, and keeps the move unless the mover's king is left attacked.
 */
#include "chess/engine/position.h"

#include <algorithm>

namespace chess {

void Position::RebuildSquareSets() {
  std::fill(std::begin(pieceSquares_), std::end(pieceSquares_), Bitboard{0});
  std::fill(std::begin(colourSquares_), std::end(colourSquares_), Bitboard{0});
  // The scan runs over the mailbox range, so border entries marked kOffBoard are skipped along
  // with empty squares.
  for (int sq = kA1; sq <= kH8; ++sq) {
    const int piece = board[sq];
    if (piece != kEmpty && piece != kOffBoard) Toggle(piece, SquareBit(sq));
  }
}

void Position::NewGame() {
  std::copy(tables.initialBoard.begin(), tables.initialBoard.end(), board);
  RebuildSquareSets();
  whiteKingSquare = kE1;
  blackKingSquare = kE8;
  // Indexed by side + 1, so entries 0 and 2 hold the two colours.
  std::fill(hasCastled, hasCastled + 3, Int16{0});
  std::fill(squareMoveCount + kA1, squareMoveCount + kH8 + 1, Int16{0});
  enPassantSquare[0] = 0;
  officerMaterial[0] = 6500;
  materialBalance[0] = 0;
  plyFirstMove[0] = 0;
  ply = 0;
  sideToMove = kWhite;
}

void Position::SetUp(const Int16 (&placement)[kBoardEntries], Int16 side) {
  const Tables kept = tables;
  *this = Position{};
  tables = kept;
  std::copy(std::begin(placement), std::end(placement), board);
  RebuildSquareSets();
  whiteKingSquare = static_cast<Int16>(LowestSquare(Pieces(kKing)));
  blackKingSquare = static_cast<Int16>(LowestSquare(Pieces(-kKing)));
  sideToMove = side;
}

void Position::InitPly() {
  if (ply == 0) return;
  // Slot 1 becomes the new root, so after a move made at ply 0 the game's ply returns to 0 instead
  // of growing.
  enPassantSquare[0] = enPassantSquare[1];
  materialBalance[0] = materialBalance[1];
  officerMaterial[0] = officerMaterial[1];
  ply = 0;
}

void Position::PerformMove(int index) {
  const MoveEntry& m = moveStack[index];
  const int p = ++ply;
  lastDestination[p] = m.to;
  enPassantSquare[p] = 0;
  // The balance is kept for the side to move and flips sign each ply; a capture then lowers it for
  // the victim, who moves next.
  int balance = -materialBalance[p - 1];
  int officers = officerMaterial[p - 1];

  // Both squares count, so a rook's home counter also records a capture made there.
  ++squareMoveCount[m.from];
  ++squareMoveCount[m.to];

  if (m.enPassant != 0) {
    // The entry's enPassant square is empty for a double step (the square passed over) and holds
    // the enemy pawn for an en passant capture.
    if (board[m.enPassant] == kEmpty) {
      enPassantSquare[p] = m.enPassant;  // a double step
    } else {
      Toggle(board[m.enPassant], SquareBit(m.enPassant));
      board[m.enPassant] = kEmpty;  // the pawn taken en passant
      balance -= pieceValue[kPawn];
    }
  } else if (m.captured != 0) {
    balance -= pieceValue[m.captured];
    // officerMaterial counts the pieces other than pawns, of both sides.
    if (pieceValue[m.captured] != pieceValue[kPawn]) officers -= pieceValue[m.captured];
    // The victim's bit is cleared before the board is overwritten, while its code is still there.
    Toggle(board[m.to], SquareBit(m.to));
  }

  const int mover = board[m.from];
  board[m.to] = static_cast<Int16>(mover);
  board[m.from] = kEmpty;
  Toggle(mover, SquareBit(m.from) | SquareBit(m.to));

  const int side = sideToMove;
  if (m.promotion != 0) {
    board[m.to] = static_cast<Int16>(m.promotion * side);
    // The pawn's bit just set on the destination is swapped for the promoted piece's.
    Toggle(mover, SquareBit(m.to));
    Toggle(board[m.to], SquareBit(m.to));
    balance -= pieceValue[m.promotion] - pieceValue[kPawn];
    officers += pieceValue[m.promotion];
  } else if (m.castling == 1) {
    // King-side: the king is on k+2 and the rook goes from k+3 to k+1.
    board[m.to + 1] = kEmpty;
    board[m.to - 1] = static_cast<Int16>(kRook * side);
    Toggle(kRook * side, SquareBit(m.to + 1) | SquareBit(m.to - 1));
    hasCastled[side + 1] = -1;
  } else if (m.castling == 2) {
    // Queen-side: the king is on k-2 and the rook goes from k-4 to k-1.
    board[m.to - 2] = kEmpty;
    board[m.to + 1] = static_cast<Int16>(kRook * side);
    Toggle(kRook * side, SquareBit(m.to - 2) | SquareBit(m.to + 1));
    hasCastled[side + 1] = -1;
  }

  // White pieces are positive, so the sign tells which king moved.
  if (board[m.to] == kKing) {
    whiteKingSquare = m.to;
  } else if (board[m.to] == -kKing) {
    blackKingSquare = m.to;
  }
  materialBalance[p] = static_cast<Int16>(balance);
  officerMaterial[p] = static_cast<Int16>(officers);
  sideToMove = static_cast<Int16>(-side);
}

// Material, en passant square and last destination need no undo: they live in per-ply slots, and
// the earlier ply's slots are untouched.
void Position::TakeBackMove(int index) {
  const MoveEntry& m = moveStack[index];
  const int side = -sideToMove;
  sideToMove = static_cast<Int16>(side);
  --ply;

  // For a promotion this is the promoted piece, turned back into a pawn below.
  const int moved = board[m.to];
  board[m.from] = static_cast<Int16>(moved);
  board[m.to] = kEmpty;
  Toggle(moved, SquareBit(m.from) | SquareBit(m.to));
  // A double step also carries enPassant but captures nothing, so the captured test keeps it out.
  if (m.captured == kPawn && m.enPassant != 0) {
    board[m.enPassant] = static_cast<Int16>(-side);
    Toggle(-side, SquareBit(m.enPassant));
  } else if (m.captured != 0) {
    board[m.to] = static_cast<Int16>(m.captured * -side);
    Toggle(board[m.to], SquareBit(m.to));
  }

  --squareMoveCount[m.from];
  --squareMoveCount[m.to];

  if (m.castling == 1) {
    board[m.to + 1] = static_cast<Int16>(kRook * side);
    board[m.to - 1] = kEmpty;
    Toggle(kRook * side, SquareBit(m.to + 1) | SquareBit(m.to - 1));
    hasCastled[side + 1] = 0;
  } else if (m.castling == 2) {
    board[m.to - 2] = static_cast<Int16>(kRook * side);
    board[m.to + 1] = kEmpty;
    Toggle(kRook * side, SquareBit(m.to - 2) | SquareBit(m.to + 1));
    hasCastled[side + 1] = 0;
  }

  if (m.promotion != 0) {
    board[m.from] = static_cast<Int16>(side);  // a pawn again
    Toggle(moved, SquareBit(m.from));
    Toggle(side, SquareBit(m.from));
  }

  if (board[m.from] == kKing) {
    whiteKingSquare = m.from;
  } else if (board[m.from] == -kKing) {
    blackKingSquare = m.from;
  }
}

// PerformMove hands the move to the other side: the mover is -sideToMove.
bool Position::MoverInCheck() const {
  return sideToMove == kBlack ? SquareAttacked(whiteKingSquare, kBlack) != 0
                              : SquareAttacked(blackKingSquare, kWhite) != 0;
}

// Promotions give four entries with the same squares, queen first, so a promotion chosen by
// squares alone is to a queen.
MoveTry Position::TryMove(int from, int to) {
  GenerateMoves(1);
  for (int i = plyFirstMove[ply]; i < plyFirstMove[ply + 1]; ++i) {
    if (moveStack[i].from != from || moveStack[i].to != to) continue;
    // InitPly runs after generation: the entries keep their indices, and PerformMove then leaves
    // the game at ply 1.
    InitPly();
    PerformMove(i);
    if (MoverInCheck()) {
      TakeBackMove(i);
      return MoveTry::LeavesKingAttacked;
    }
    return MoveTry::Made;
  }
  return MoveTry::NotGenerated;
}

}  // namespace chess

#include "chess/engine/board.h"

namespace chess {
namespace {

// Set when a store found the move stack full: the list of this generation
// stops growing.
bool stackFull = false;

// The PV and killer part of a sort key at the current ply.
inline int OrderingBonus(int from, int to) {
  const int p = ply;
  const SquarePair& pv = principalVariation[0][p];
  if (pv.from == from && pv.to == to) return 500;
  const SquarePair& k1 = killerMoves[p][0];
  if (k1.from == from && k1.to == to) return 250;
  const SquarePair& k2 = killerMoves[p][1];
  if (k2.from == from && k2.to == to) return 150;
  return 0;
}

// The next free entry, or nullptr (and stackFull) when all are taken.
inline MoveEntry* NextEntry() {
  if (moveCount >= kMoveStackEntries) {
    stackFull = true;
    return nullptr;
  }
  return &moveStack[moveCount];
}

inline int PieceType(int piece) { return piece < 0 ? -piece : piece; }

// Stores a pawn step or double step; the double step records the square passed over.
inline void StorePawnStep(int from, int to, int passedOver) {
  const int before = moveCount;
  StoreQuietMove(from, to);
  if (moveCount != before) moveStack[before].enPassant = static_cast<Int16>(passedOver);
}

inline void StoreCastling(int from, int to, int castling) {
  const int before = moveCount;
  StoreQuietMove(from, to);
  if (moveCount != before) moveStack[before].castling = static_cast<Int16>(castling);
}

void GenerateWhitePawn(int sq, bool quiet) {
  if (board[sq + 10] == kEmpty) {
    if (sq >= kA7) {
      StorePromotion(sq, sq + 10);
    } else if (quiet) {
      StoreQuietMove(sq, sq + 10);
      if (sq <= kH2 && board[sq + 20] == kEmpty) StorePawnStep(sq, sq + 20, sq + 10);
    }
  }
  for (const int target : {sq + 11, sq + 9}) {
    if (board[target] < 0) {
      if (sq >= kA7) {
        StorePromotion(sq, target);
      } else {
        StoreCapture(sq, target);
      }
    }
  }
}

void GenerateBlackPawn(int sq, bool quiet) {
  if (board[sq - 10] == kEmpty) {
    if (sq <= kH2) {
      StorePromotion(sq, sq - 10);
    } else if (quiet) {
      StoreQuietMove(sq, sq - 10);
      if (sq >= kA7 && board[sq - 20] == kEmpty) StorePawnStep(sq, sq - 20, sq - 10);
    }
  }
  for (const int target : {sq - 11, sq - 9}) {
    const int piece = board[target];
    if (piece >= 1 && piece <= 6) {
      if (sq <= kH2) {
        StorePromotion(sq, target);
      } else {
        StoreCapture(sq, target);
      }
    }
  }
}

void GeneratePiece(int sq, int type, int side, bool quiet) {
  const DirectionRange& range = pieceDirections[type];
  for (int d = range.first; d <= range.last; ++d) {
    const int step = directionOffsets[d];
    int target = sq;
    for (;;) {
      target += step;
      const int piece = board[target];
      if (piece == kEmpty) {
        if (quiet) StoreQuietMove(sq, target);
        if (range.slides == 0) break;
        continue;
      }
      if (piece != kOffBoard && piece * side < 0) StoreCapture(sq, target);
      break;
    }
  }
}

void GenerateEnPassant(int side) {
  const int e = enPassantSquare[ply];
  if (e == 0) return;
  if (side == kWhite) {
    if (board[e - 9] == kPawn) StoreEnPassant(e - 9, e, e - 10);
    if (board[e - 11] == kPawn) StoreEnPassant(e - 11, e, e - 10);
  } else {
    if (board[e + 9] == -kPawn) StoreEnPassant(e + 9, e, e + 10);
    if (board[e + 11] == -kPawn) StoreEnPassant(e + 11, e, e + 10);
  }
}

// One side's castling from its king square k (e1 or e8); the rook counters are
// the only record of a rook having moved or been taken.
void GenerateCastling(int k, int kingSquare, int side) {
  if (squareMoveCount[k] != 0 || kingSquare != k) return;
  const int rook = kRook * side;
  const int enemy = -side;
  if (squareMoveCount[k + 3] == 0 && board[k + 3] == rook && board[k + 1] == kEmpty &&
      board[k + 2] == kEmpty && SquareAttacked(k, enemy) == 0 &&
      SquareAttacked(k + 1, enemy) == 0 && SquareAttacked(k + 2, enemy) == 0) {
    StoreCastling(k, k + 2, 1);
  }
  // The square next to the queen-side rook may be attacked.
  if (squareMoveCount[k - 4] == 0 && board[k - 4] == rook && board[k - 1] == kEmpty &&
      board[k - 2] == kEmpty && board[k - 3] == kEmpty && SquareAttacked(k, enemy) == 0 &&
      SquareAttacked(k - 1, enemy) == 0 && SquareAttacked(k - 2, enemy) == 0) {
    StoreCastling(k, k - 2, 2);
  }
}

}  // namespace

void StoreCapture(int from, int to) {
  const int victim = PieceType(board[to]);
  if (victim == kKing) return;
  MoveEntry* m = NextEntry();
  if (m == nullptr) return;
  const int p = ply;
  int key = pieceValue[victim] - pieceValue[PieceType(board[from])] / 8;
  if (p > 0 && to == lastDestination[p - 1]) key += 300;
  key += OrderingBonus(from, to);
  *m = MoveEntry{static_cast<Int16>(from), static_cast<Int16>(to), static_cast<Int16>(victim),
                 0, 0, 0, static_cast<Int16>(key)};
  ++moveCount;
}

void StoreEnPassant(int from, int to, int pawnSquare) {
  MoveEntry* m = NextEntry();
  if (m == nullptr) return;
  *m = MoveEntry{static_cast<Int16>(from), static_cast<Int16>(to), kPawn, 0, 0,
                 static_cast<Int16>(pawnSquare), 100};
  ++moveCount;
}

void StoreQuietMove(int from, int to) {
  MoveEntry* m = NextEntry();
  if (m == nullptr) return;
  const int piece = board[from] * sideToMove;
  if (piece == kRook || piece == kBishop) mobility[ply] += centreTable[to];
  *m = MoveEntry{static_cast<Int16>(from), static_cast<Int16>(to), 0, 0, 0, 0,
                 static_cast<Int16>(OrderingBonus(from, to))};
  ++moveCount;
}

void StorePromotion(int from, int to) {
  const bool capture = board[to] != kEmpty;
  for (const Int16 piece : {kQueen, kKnight, kBishop, kRook}) {
    const int before = moveCount;
    if (capture) {
      StoreCapture(from, to);
    } else {
      StoreQuietMove(from, to);
    }
    if (moveCount != before) moveStack[before].promotion = piece;
  }
}

bool GenerateMoves(int depthLeft) {
  const int p = ply;
  moveCount = plyFirstMove[p];
  mobility[p] = 0;
  stackFull = false;
  const int side = sideToMove;
  const bool quiet = depthLeft >= 1;

  for (int sq = kA1; sq <= kH8; ++sq) {
    const int piece = board[sq];
    if (piece == kEmpty || piece == kOffBoard || piece * side < 0) continue;
    const int type = piece * side;
    if (type == kPawn) {
      if (side == kWhite) {
        GenerateWhitePawn(sq, quiet);
      } else {
        GenerateBlackPawn(sq, quiet);
      }
    } else {
      GeneratePiece(sq, type, side, quiet);
    }
  }

  GenerateEnPassant(side);
  if (side == kWhite) {
    GenerateCastling(kE1, whiteKingSquare, kWhite);
  } else {
    GenerateCastling(kE8, blackKingSquare, kBlack);
  }
  plyFirstMove[p + 1] = moveCount;
  return !stackFull;
}

Int16 SquareAttacked(int square, int side) {
  if (side == kWhite) {
    if (board[square - 9] == kPawn || board[square - 11] == kPawn) return -1;
  } else {
    if (board[square + 9] == -kPawn || board[square + 11] == -kPawn) return -1;
  }
  const int knight = kKnight * side;
  for (int d = 8; d <= 15; ++d) {
    if (board[square + directionOffsets[d]] == knight) return -1;
  }
  for (int d = 0; d <= 7; ++d) {
    const int step = directionOffsets[d];
    int target = square + step;
    int steps = 1;
    while (board[target] == kEmpty) {
      target += step;
      ++steps;
    }
    const int piece = board[target];
    if (piece == kOffBoard || piece * side < 0) continue;
    const int type = piece * side;
    if (type == kKing) {
      if (steps == 1) return -1;
    } else if (d >= pieceDirections[type].first && d <= pieceDirections[type].last) {
      return -1;
    }
  }
  return 0;
}

}  // namespace chess

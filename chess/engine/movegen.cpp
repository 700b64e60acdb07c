// The pseudo-legal move generator and its ordering keys, and the attack test.
#include "chess/engine/position.h"

#include <utility>

namespace chess {
namespace {

// A move's from and to squares as one number, to compare with the search's memory.
constexpr std::uint32_t Pair(int from, int to) { return static_cast<std::uint32_t>(from) << 16 | static_cast<std::uint32_t>(to); }
constexpr std::uint32_t Pair(const SquarePair& p) { return Pair(p.from, p.to); }

constexpr int PieceType(int piece) { return piece < 0 ? -piece : piece; }

// Memory without a move in it: no square pair of a real move starts on 0.
constexpr MoveOrdering kNoOrdering{};

// One generation of the list of the current ply: the store routines append
// at the next free entry with their keys.
class Generator {
 public:
  Generator(Position& position, const MoveOrdering& ordering)
      : pos_(position),
        board_(position.board),
        ply_(position.ply),
        side_(position.sideToMove),
        count_(position.plyFirstMove[position.ply]),
        principal_(Pair(ordering.principalVariation[0][position.ply])),
        killer1_(Pair(ordering.killerMoves[position.ply][0])),
        killer2_(Pair(ordering.killerMoves[position.ply][1])),
        recapture_(position.ply > 0 ? position.lastDestination[position.ply - 1] : -1) {}

  bool Run(int depthLeft) {
    const bool quiet = depthLeft >= 1;
    for (Bitboard own = pos_.ColourPieces(side_); own != 0; own &= own - 1) {
      const int sq = LowestSquare(own);
      switch (board_[sq] * side_) {
        case kPawn:
          if (side_ == kWhite) {
            Pawn<kWhite>(sq, quiet);
          } else {
            Pawn<kBlack>(sq, quiet);
          }
          break;
        case kRook: Piece<kRook>(sq, quiet); break;
        case kBishop: Piece<kBishop>(sq, quiet); break;
        case kKnight: Piece<kKnight>(sq, quiet); break;
        case kQueen: Piece<kQueen>(sq, quiet); break;
        default: Piece<kKing>(sq, quiet); break;
      }
    }
    EnPassant();
    if (side_ == kWhite) {
      Castling(kE1, pos_.whiteKingSquare);
    } else {
      Castling(kE8, pos_.blackKingSquare);
    }
    pos_.moveCount = static_cast<Int16>(count_);
    pos_.mobility[ply_] = static_cast<Int16>(mobility_);
    pos_.plyFirstMove[ply_ + 1] = static_cast<Int16>(count_);
    return !full_;
  }

 private:
  // Appends an entry at the next free place; nothing once all are taken.
  [[gnu::always_inline]] bool Append(const MoveEntry& entry) {
    if (count_ >= kMoveStackEntries) {
      full_ = true;
      return false;
    }
    pos_.moveStack[count_++] = entry;
    return true;
  }

  // The principal variation's and the killers' part of a key.
  [[gnu::always_inline]] int OrderingBonus(int from, int to) const {
    const std::uint32_t move = Pair(from, to);
    if (move == principal_) return 500;
    if (move == killer1_) return 250;
    if (move == killer2_) return 150;
    return 0;
  }

  // A quiet move, with the square a double step passes over, the castling
  // or the promotion it is; `mobile` for a rook or bishop of the side to move.
  void StoreQuietMove(int from, int to, int enPassant = 0, int castling = 0, int promotion = 0,
                      bool mobile = false) {
    const MoveEntry entry{static_cast<Int16>(from), static_cast<Int16>(to), 0, static_cast<Int16>(promotion),
                          static_cast<Int16>(castling), static_cast<Int16>(enPassant),
                          static_cast<Int16>(OrderingBonus(from, to))};
    if (Append(entry) && mobile) mobility_ += pos_.tables.centreTable[to];
  }

  // Nothing is stored for taking a king.
  void StoreCapture(int from, int to, int promotion = 0) {
    const int victim = PieceType(board_[to]);
    if (victim == kKing) return;
    int key = pieceValue[victim] - pieceValue[PieceType(board_[from])] / 8;
    if (to == recapture_) key += 300;
    key += OrderingBonus(from, to);
    Append(MoveEntry{static_cast<Int16>(from), static_cast<Int16>(to), static_cast<Int16>(victim),
                     static_cast<Int16>(promotion), 0, 0, static_cast<Int16>(key)});
  }

  void StoreEnPassant(int from, int to, int pawnSquare) {
    Append(MoveEntry{static_cast<Int16>(from), static_cast<Int16>(to), kPawn, 0, 0, static_cast<Int16>(pawnSquare),
                     100});
  }

  // Four entries, queen, knight, bishop, rook, all with the same key.
  void StorePromotion(int from, int to) {
    const bool capture = board_[to] != kEmpty;
    for (const Int16 piece : {kQueen, kKnight, kBishop, kRook}) {
      if (capture) {
        StoreCapture(from, to, piece);
      } else {
        StoreQuietMove(from, to, 0, 0, piece);
      }
    }
  }

  // Colour's pawn on sq: its step (a promotion from its seventh rank), the
  // double step from its second, then the captures.
  template <int Colour>
  void Pawn(int sq, bool quiet) {
    constexpr int up = 10 * Colour;
    const bool seventh = Colour == kWhite ? sq >= kA7 : sq <= kH2;
    if (board_[sq + up] == kEmpty) {
      if (seventh) {
        StorePromotion(sq, sq + up);
      } else if (quiet) {
        StoreQuietMove(sq, sq + up);
        const bool second = Colour == kWhite ? sq <= kH2 : sq >= kA7;
        if (second && board_[sq + 2 * up] == kEmpty) StoreQuietMove(sq, sq + 2 * up, sq + up);
      }
    }
    PawnCapture<Colour>(sq, sq + up + Colour, seventh);
    PawnCapture<Colour>(sq, sq + up - Colour, seventh);
  }

  template <int Colour>
  [[gnu::always_inline]] void PawnCapture(int sq, int target, bool seventh) {
    const int piece = board_[target];
    if (piece == kOffBoard || piece * Colour >= 0) return;
    if (seventh) {
      StorePromotion(sq, target);
    } else {
      StoreCapture(sq, target);
    }
  }

  // Any other piece: each direction of its range in table order, each ray outward.
  template <int Type>
  void Piece(int sq, bool quiet) {
    constexpr DirectionRange range = pieceDirections[Type];
    [&]<int... D>(std::integer_sequence<int, D...>) {
      (Ray<Type, directionOffsets[range.first + D]>(sq, quiet), ...);
    }(std::make_integer_sequence<int, range.last - range.first + 1>{});
  }

  template <int Type, int Step>
  void Ray(int sq, bool quiet) {
    constexpr bool slides = pieceDirections[Type].slides != 0;
    constexpr bool mobile = Type == kRook || Type == kBishop;
    int target = sq;
    for (;;) {
      target += Step;
      const int piece = board_[target];
      if (piece == kEmpty) {
        if (quiet) StoreQuietMove(sq, target, 0, 0, 0, mobile);
        if (!slides) break;
        continue;
      }
      if (piece != kOffBoard && piece * side_ < 0) StoreCapture(sq, target);
      break;
    }
  }

  void EnPassant() {
    const int e = pos_.enPassantSquare[ply_];
    if (e == 0) return;
    const int behind = -10 * side_;  // where the pawn that passed over e stands
    for (const int from : {e + behind + side_, e + behind - side_}) {
      if (board_[from] == side_) StoreEnPassant(from, e, e + behind);
    }
  }

  // Castling from king square k (e1 or e8); the rook's square counter is the
  // only record of a rook having moved or been taken.
  void Castling(int k, int kingSquare) {
    const Int16* moved = pos_.squareMoveCount;
    if (moved[k] != 0 || kingSquare != k) return;
    const int rook = kRook * side_;
    const int enemy = -side_;
    if (moved[k + 3] == 0 && board_[k + 3] == rook && board_[k + 1] == kEmpty && board_[k + 2] == kEmpty &&
        pos_.SquareAttacked(k, enemy) == 0 && pos_.SquareAttacked(k + 1, enemy) == 0 &&
        pos_.SquareAttacked(k + 2, enemy) == 0) {
      StoreQuietMove(k, k + 2, 0, 1);
    }
    // The square next to the queen-side rook may be attacked.
    if (moved[k - 4] == 0 && board_[k - 4] == rook && board_[k - 1] == kEmpty && board_[k - 2] == kEmpty &&
        board_[k - 3] == kEmpty && pos_.SquareAttacked(k, enemy) == 0 && pos_.SquareAttacked(k - 1, enemy) == 0 &&
        pos_.SquareAttacked(k - 2, enemy) == 0) {
      StoreQuietMove(k, k - 2, 0, 2);
    }
  }

  Position& pos_;
  const Int16* board_;
  const int ply_;
  const int side_;
  int count_;
  int mobility_ = 0;
  bool full_ = false;
  const std::uint32_t principal_;
  const std::uint32_t killer1_;
  const std::uint32_t killer2_;
  const int recapture_;  // the side to move's own last destination: captures there go on an exchange
};

// The first piece met from `square` along direction d (0..7), or 0.
inline int FirstPieceSquare(Bitboard occupied, int square, int d) {
  const Bitboard blockers = kRay[d][kBitOf[square]] & occupied;
  return blockers == 0 ? 0 : NearestSquare(blockers, d);
}

}  // namespace

bool Position::GenerateMoves(int depthLeft, const MoveOrdering& ordering) {
  return Generator(*this, ordering).Run(depthLeft);
}

bool Position::GenerateMoves(int depthLeft) { return GenerateMoves(depthLeft, kNoOrdering); }

// The same answer as walking each ray from the square to its first piece;
// the sets of the attacking pieces tell at once which rays can matter.
Int16 Position::SquareAttacked(int square, int side) const {
  const int bit = kBitOf[square];
  if ((kPawnAttackers[ColourIndex(side)][bit] & Pieces(kPawn * side)) != 0) return -1;
  if ((kKnightSquares[bit] & Pieces(kKnight * side)) != 0) return -1;
  if ((kKingSquares[bit] & Pieces(kKing * side)) != 0) return -1;
  const Bitboard queens = Pieces(kQueen * side);
  const Bitboard straight = (Pieces(kRook * side) | queens) & kStraightLines[bit];
  const Bitboard diagonal = (Pieces(kBishop * side) | queens) & kDiagonalLines[bit];
  if ((straight | diagonal) == 0) return 0;
  const Bitboard occupied = Occupied();
  if (straight != 0) {
    for (int d = 4; d <= 7; ++d) {
      const int first = FirstPieceSquare(occupied, square, d);
      if (first != 0 && (straight & SquareBit(first)) != 0) return -1;
    }
  }
  if (diagonal != 0) {
    for (int d = 0; d <= 3; ++d) {
      const int first = FirstPieceSquare(occupied, square, d);
      if (first != 0 && (diagonal & SquareBit(first)) != 0) return -1;
    }
  }
  return 0;
}

}  // namespace chess

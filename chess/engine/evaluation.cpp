#include "chess/engine/evaluation.h"

#include <cstdlib>

namespace chess {
namespace {

constexpr int kEndgameBelow = 2700;  // officer material under this is an endgame

// Weights, in the evaluation's units (a pawn is 100 in the material balance).
// Pawns (per pawn; "per row" terms are multiplied by the rank seen from the pawn's side, 2..9).
constexpr int kEarlyWingPawn = 15;         // a pawn off the c-e files on its 4th rank or beyond before development
constexpr int kEndgamePawnPerRow = 4;      // the endgame's placement: further up is better
constexpr int kIsolatedPawn = 12;          // no own pawn on a neighbouring file
constexpr int kIsolatedDoubledPawn = 12;   // ... and another own pawn on its file
constexpr int kDoubledPawn = 15;
constexpr int kBackwardPawn = 10;
constexpr int kBackwardPawnUnderRook = 8;  // ... with an enemy rook on its file
constexpr int kPassedPawnPerRow = 8;       // middle game
constexpr int kPassedProtectedPerRow = 2;  // middle game, defended by a pawn
constexpr int kEndgamePassedPerRow = 16;
constexpr int kPassedOwnRookPerRow = 2;    // endgame, own rook on its file
constexpr int kPassedEnemyRookPerRow = 2;  // endgame, enemy rook on its file
constexpr int kPassedBareBoardPerRow = 8;  // endgame without officers
constexpr int kEndgamePassedProtectedPerRow = 4;
constexpr int kPassedBlockedPerRow = 4;    // endgame, an enemy piece in front and no pawn to chase it

// Kings.
constexpr int kShieldPawnNear = 15;      // own pawn one row in front (middle game)
constexpr int kShieldPawnFar = 6;        // own pawn two rows in front
constexpr int kOpenFileNearKing = 12;    // no enemy pawn but an enemy rook on a file beside the king
constexpr int kCastlingLost = 35;        // not castled, and the king or both rooks have moved
constexpr int kKingCentreMiddleGame = 4; // times the centre table, taken off in the middle game
constexpr int kOpposition = 10;          // endgame kings in opposition, for the side not to move
constexpr int kBareKingsOpposition = 30; // ... with no officers left

// Queens, rooks and bishops.
constexpr int kQueenNearKingPerStep = 2; // after development, each step to the enemy king costs this
constexpr int kEarlyQueen = 15;          // the queen off its first rank before development
constexpr int kDevelopedBeyond = 3;      // development count above which the queen may go out
constexpr int kRookCentreFile = 4;
constexpr int kRookHalfOpenFile = 8;     // no enemy pawn on the file
constexpr int kRookOpenFile = 5;         // ... and no own pawn either
constexpr int kRookBehindLines = 10;     // a rook on the enemy's last two ranks, where its king is
constexpr int kRooksBehindLines = 25;    // ... and a second one there
constexpr int kBishopBlocksPawn = 20;    // on d3 / e3 in front of its own unmoved centre pawn
constexpr int kBishopPair = 15;

// The lazy exit: with officers above kLazyOfficers, a material balance this
// far outside the window stands for the whole score.
constexpr int kLazyOfficers = 700;
constexpr int kLazyMargin = 350;

// Drawn without pawns (officer material of both sides): at most one minor
// piece, two knights, or a minor piece each with the material level.
constexpr int kOneMinorPiece = 350;
constexpr int kTwoKnights = 650;
constexpr int kMinorPieceEach = 700;
constexpr int kLevelMaterial = 99;

// A square seen from the other side of the board: a1 <-> a8, e2 <-> e7.
constexpr int Mirrored(int square) { return 10 * (11 - square / 10) + square % 10; }

// A square of White's half of the board as the Colour side sees it.
template <int Colour>
constexpr int Own(int whiteSquare) { return Colour == kWhite ? whiteSquare : Mirrored(whiteSquare); }

// The rank of a square seen from the Colour side, as a row number 2..9.
template <int Colour>
constexpr int OwnRow(int square) { return Own<Colour>(square) / 10; }

inline bool CentreFile(int file) { return file >= 3 && file <= 5; }

inline int Distance(int a, int b) { return std::abs(a / 10 - b / 10) + std::abs(a % 10 - b % 10); }

// Nearest integer to x / 16, halves to the even neighbour (what the floating
// point rounding of the mobility term gives, done exactly).
inline int RoundSixteenths(int x) {
  int q = x >= 0 ? x / 16 : -((-x + 15) / 16);  // floor
  const int r = x - 16 * q;
  if (r > 8 || (r == 8 && (q & 1) != 0)) ++q;
  return q;
}

// The squares a pawn checks to call itself passed: its own and those ahead
// on its file up to its sixth rank.
constexpr std::array<std::array<Bitboard, 64>, 2> kPassedPath = [] {
  std::array<std::array<Bitboard, 64>, 2> paths{};
  for (int bit = 0; bit < 64; ++bit) {
    const int sq = kSquareOf[bit];
    for (int s = sq; s <= kH6; s += 10) paths[0][bit] |= SquareBit(s);
    for (int s = sq; s >= kA3; s -= 10) paths[1][bit] |= SquareBit(s);
  }
  return paths;
}();

template <typename Visit>
inline void ForEachSquare(Bitboard set, Visit visit) {
  for (; set != 0; set &= set - 1) visit(LowestSquare(set));
}

// One pawn of Colour on sq, scored for its own side.
template <int Colour>
int PawnScore(const Position& pos, const PawnStructure& ps, int sq, int development) {
  constexpr int own = ColourIndex(Colour), enemy = 1 - own;
  constexpr int up = 10 * Colour;
  const int off = pos.officerMaterial[pos.ply];
  const int row = OwnRow<Colour>(sq);
  const int file = sq % 10;
  const int front = sq + up;
  const Bitboard fileMask = kFileMask[file];
  int v;

  if (off > kEndgameBelow) {
    v = (Colour == kWhite ? pos.tables.pawnTableWhite : pos.tables.pawnTableBlack)[sq];
    if (development <= kDevelopedBeyond && row >= 5 && !CentreFile(file)) v -= kEarlyWingPawn;
  } else {
    v = kEndgamePawnPerRow * row;
  }

  const bool doubled = Several(ps.pawns[own] & fileMask);
  if ((ps.pawns[own] & kNeighbourFiles[file]) == 0) {
    v -= kIsolatedPawn;
    if (doubled) v -= kIsolatedDoubledPawn;
  }
  if (doubled) v -= kDoubledPawn;

  // Pawn attacks on the square in front. On the pawn's last rank that square
  // is off the board, where only own pawns beside it on that rank count.
  const int ownAtSquare = ps.Attackers(own, sq);
  int ownAtFront = 0, enemyAtFront = 0;
  if (OnBoard(front)) {
    ownAtFront = ps.Attackers(own, front);
    enemyAtFront = ps.Attackers(enemy, front);
  } else {
    ownAtFront = (pos.board[sq - 1] == kPawn * Colour) + (pos.board[sq + 1] == kPawn * Colour);
  }
  const bool isProtected = ownAtSquare >= 1 || ownAtFront >= 1;
  if (isProtected) v += row;

  if ((ps.pawns[enemy] & fileMask) != 0) return v;

  if (ownAtSquare == 0 && ownAtFront < enemyAtFront) {
    v -= kBackwardPawn;
    if ((ps.rooks[enemy] & fileMask) != 0) v -= kBackwardPawnUnderRook;
    return v;
  }

  // Passed unless an enemy pawn guards its path up to its sixth rank.
  if ((ps.Attacked(enemy) & kPassedPath[own][kBitOf[sq]]) != 0) return v;

  if (off < kEndgameBelow) {
    v += kEndgamePassedPerRow * row;
    if ((ps.rooks[own] & fileMask) != 0) v += kPassedOwnRookPerRow * row;
    if ((ps.rooks[enemy] & fileMask) != 0) v -= kPassedEnemyRookPerRow * row;
    if (off == 0) v += kPassedBareBoardPerRow * row;
    if (isProtected) v += kEndgamePassedProtectedPerRow * row;
    const int blocker = pos.board[front];
    if (blocker != kOffBoard && blocker * Colour < 0 && ownAtFront == 0) v -= kPassedBlockedPerRow * row;
  } else {
    v += kPassedPawnPerRow * row;
    if (isProtected) v += kPassedProtectedPerRow * row;
  }
  return v;
}

// The side's development count: its minor pieces' home squares left, one
// less once it has castled.
template <int Colour>
int Development(const Position& pos) {
  int count = pos.hasCastled[Colour + 1];
  for (const int sq : {kB1, kC1, kF1, kG1}) {
    if (pos.squareMoveCount[Own<Colour>(sq)] >= 1) ++count;
  }
  return count;
}

// Every term of Colour's pieces but the kings' opposition, scored for Colour.
template <int Colour>
int SideScore(const Position& pos, const PawnStructure& ps) {
  constexpr int own = ColourIndex(Colour), enemy = 1 - own;
  constexpr int up = 10 * Colour;
  const int off = pos.officerMaterial[pos.ply];
  const auto& centre = pos.tables.centreTable;
  const int enemyKing = Colour == kWhite ? pos.blackKingSquare : pos.whiteKingSquare;
  const int development = Development<Colour>(pos);
  int s = 0;

  ForEachSquare(pos.Pieces(kKing * Colour), [&](int sq) {
    if (off < kEndgameBelow) {
      s += centre[sq];
      return;
    }
    const Int16* moved = pos.squareMoveCount;
    if (pos.hasCastled[Colour + 1] == 0 &&
        (moved[Own<Colour>(kE1)] >= 1 || (moved[Own<Colour>(kH1)] >= 1 && moved[Own<Colour>(kA1)] >= 1)))
      s -= kCastlingLost;
    s -= kKingCentreMiddleGame * centre[sq];
    // The pawn shield, and open files beside the king.
    const int file = sq % 10;
    for (int k = -1; k <= 1; ++k) {
      if (pos.board[sq + up + k] == kPawn * Colour) s += kShieldPawnNear;
      if (pos.board[sq + 2 * up + k] == kPawn * Colour) s += kShieldPawnFar;
      if ((ps.pawns[enemy] & kFileMask[file + k]) == 0 && (ps.rooks[enemy] & kFileMask[file + k]) != 0)
        s -= kOpenFileNearKing;
    }
  });

  ForEachSquare(pos.Pieces(kQueen * Colour), [&](int sq) {
    if (development > kDevelopedBeyond) {
      s -= kQueenNearKingPerStep * Distance(enemyKing, sq);
    } else if (OwnRow<Colour>(sq) > 2) {
      s -= kEarlyQueen;
    }
  });

  int rooksBehindLines = 0;  // on the enemy's last two ranks
  ForEachSquare(pos.Pieces(kRook * Colour), [&](int sq) {
    if (OwnRow<Colour>(sq) >= 8) ++rooksBehindLines;
    const int file = sq % 10;
    if (CentreFile(file)) s += kRookCentreFile;
    if ((ps.pawns[enemy] & kFileMask[file]) == 0) {
      s += kRookHalfOpenFile;
      if ((ps.pawns[own] & kFileMask[file]) == 0) s += kRookOpenFile;
    }
  });
  if (rooksBehindLines >= 1 && OwnRow<Colour>(enemyKing) >= 8) {
    s += kRookBehindLines;
    if (rooksBehindLines >= 2) s += kRooksBehindLines;
  }

  const Bitboard bishops = pos.Pieces(kBishop * Colour);
  ForEachSquare(bishops, [&](int sq) {
    if ((sq == Own<Colour>(kD3) || sq == Own<Colour>(kE3)) && pos.board[sq - up] == kPawn * Colour)
      s -= kBishopBlocksPawn;
  });
  if (Several(bishops)) s += kBishopPair;

  ForEachSquare(pos.Pieces(kKnight * Colour), [&](int sq) { s += centre[sq] / 2; });

  ForEachSquare(ps.pawns[own], [&](int sq) { s += PawnScore<Colour>(pos, ps, sq, development); });
  return s;
}

// Endgame kings in opposition on a file or a rank: a cost for the side to move.
int Opposition(const Position& pos) {
  const int off = pos.officerMaterial[pos.ply];
  if (off >= kEndgameBelow) return 0;
  int s = 0;
  ForEachSquare(pos.Pieces(kKing), [&](int sq) {
    const int apart = std::abs(sq - pos.blackKingSquare);
    if (apart == 20 || apart == 2) {
      const int o = off == 0 ? kBareKingsOpposition : kOpposition;
      s += pos.sideToMove == kWhite ? -o : o;
    }
  });
  return s;
}

}  // namespace

PawnStructure::PawnStructure(const Position& position) {
  constexpr Bitboard kNotFileA = ~kFileMask[1];
  constexpr Bitboard kNotFileH = ~kFileMask[8];
  for (const int colour : {kWhite, kBlack}) {
    const int c = ColourIndex(colour);
    pawns[c] = position.Pieces(kPawn * colour);
    rooks[c] = position.Pieces(kRook * colour);
  }
  attacksLeft[0] = (pawns[0] & kNotFileA) << 7;   // square + 9
  attacksRight[0] = (pawns[0] & kNotFileH) << 9;  // square + 11
  attacksLeft[1] = (pawns[1] & kNotFileA) >> 9;   // square - 11
  attacksRight[1] = (pawns[1] & kNotFileH) >> 7;  // square - 9
}

int AssessPawn(const Position& position, const PawnStructure& structure, int square, int development) {
  return position.board[square] > 0 ? PawnScore<kWhite>(position, structure, square, development)
                                    : PawnScore<kBlack>(position, structure, square, development);
}

Int16 Evaluation::Assessment(const Position& pos, int alpha, int beta, int side) {
  const int p = pos.ply;
  const int ownKing = side == kWhite ? pos.whiteKingSquare : pos.blackKingSquare;
  const int enemyKing = side == kWhite ? pos.blackKingSquare : pos.whiteKingSquare;
  if (pos.SquareAttacked(enemyKing, side) != 0) return static_cast<Int16>(kKingCaptureScore - p);
  inCheck = pos.SquareAttacked(ownKing, -side);

  const int mat = pos.materialBalance[p];
  const int off = pos.officerMaterial[p];
  if (off > kLazyOfficers && (mat < alpha - kLazyMargin || mat > beta + kLazyMargin)) return static_cast<Int16>(mat);

  if ((pos.Pieces(kPawn) | pos.Pieces(-kPawn)) == 0 &&
      (off <= kOneMinorPiece || off == kTwoKnights || (std::abs(mat) <= kLevelMaterial && off <= kMinorPieceEach)))
    return 0;

  const PawnStructure structure(pos);
  int s = SideScore<kWhite>(pos, structure) - SideScore<kBlack>(pos, structure) + Opposition(pos);
  if (side == kBlack) s = -s;

  // Stale on purpose: mobility[p] holds whatever list was last generated at
  // this depth, not this position's.
  if (p >= 1) s = RoundSixteenths(16 * s - (pos.mobility[p] - pos.mobility[p - 1]));

  return static_cast<Int16>(s + mat);
}

}  // namespace chess

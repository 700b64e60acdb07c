#include "chess/engine/evaluation.h"

#include <cstdlib>

#include "chess/engine/pawn_terms.h"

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
constexpr int OwnRow(int square) { return Colour == kWhite ? square / 10 : 11 - square / 10; }

constexpr Bitboard kCentreFiles = kFileMask[3] | kFileMask[4] | kFileMask[5];
// The files of file f and its neighbours.
constexpr std::array<Bitboard, 10> kFilesAround = [] {
  std::array<Bitboard, 10> masks{};
  for (int f = 1; f <= 8; ++f) masks[f] = kFileMask[f - 1] | kFileMask[f] | kFileMask[f + 1];
  return masks;
}();

inline int Distance(int a, int b) { return std::abs(a / 10 - b / 10) + std::abs(a % 10 - b % 10); }

// Nearest integer to x / 16, halves to the even neighbour (what the floating
// point rounding of the mobility term gives, done exactly).
inline int RoundSixteenths(int x) {
  int q = x >= 0 ? x / 16 : -((-x + 15) / 16);  // floor
  const int r = x - 16 * q;
  if (r > 8 || (r == 8 && (q & 1) != 0)) ++q;
  return q;
}

// The number of squares in a set of a few.
inline int Count(Bitboard set) {
  int n = 0;
  for (; set != 0; set &= set - 1) ++n;
  return n;
}

template <typename Visit>
inline void ForEachSquare(Bitboard set, Visit visit) {
  for (; set != 0; set &= set - 1) visit(LowestSquare(set));
}

// The sum of the rows, seen from the Colour side, of the squares of a set.
template <int Colour>
int RowSum(Bitboard set) {
  int ranks = 0, n = 0;  // ranks counted from 0
  for (; set != 0; set &= set - 1, ++n) ranks += std::countr_zero(set) >> 3;
  return Colour == kWhite ? ranks + 2 * n : 9 * n - ranks;
}

constexpr Bitboard kRank1 = 0xFF, kRank8 = kRank1 << 56;
// The enemy's last two ranks, seen from the Colour side.
template <int Colour>
constexpr Bitboard kEnemyLastRanks = Colour == kWhite ? ~Bitboard{0} << 48 : ~Bitboard{0} >> 48;
constexpr Bitboard kNotFileA = ~kFileMask[1], kNotFileH = ~kFileMask[8];

// One step towards the enemy's side of the board, and back.
template <int Colour>
constexpr Bitboard Ahead(Bitboard set) { return Colour == kWhite ? set << 8 : set >> 8; }
template <int Colour>
constexpr Bitboard Behind(Bitboard set) { return Colour == kWhite ? set >> 8 : set << 8; }

// The set together with every square behind (or ahead of) one of its squares on its file.
template <int Colour>
constexpr Bitboard FillBehind(Bitboard set) {
  if constexpr (Colour == kWhite) {
    set |= set >> 8;
    set |= set >> 16;
    return set | set >> 32;
  } else {
    set |= set << 8;
    set |= set << 16;
    return set | set << 32;
  }
}
template <int Colour>
constexpr Bitboard FillAhead(Bitboard set) { return FillBehind<-Colour>(set); }

// Every square of the files the set touches.
constexpr Bitboard Files(Bitboard set) {
  set |= set >> 32;
  set |= set >> 16;
  set |= set >> 8;
  return (set & 0xFF) * 0x0101010101010101;
}

// Where Colour's pawns advanced past their third rank stand off the c-e files.
template <int Colour>
constexpr Bitboard kWingAdvanced =
    ~kCentreFiles & (Colour == kWhite ? ~Bitboard{0} << 24 : ~Bitboard{0} >> 24);
// Colour's own ranks up to its sixth.
template <int Colour>
constexpr Bitboard kUpToSixth = Colour == kWhite ? ~Bitboard{0} >> 16 : ~Bitboard{0} << 16;

// The squares Colour's pawns attack towards the a-file and towards the h-file.
template <int Colour>
constexpr Bitboard AttacksLeft(Bitboard pawns) {
  return Colour == kWhite ? (pawns & kNotFileA) << 7 : (pawns & kNotFileA) >> 9;
}
template <int Colour>
constexpr Bitboard AttacksRight(Bitboard pawns) {
  return Colour == kWhite ? (pawns & kNotFileH) << 9 : (pawns & kNotFileH) >> 7;
}

// Colour's pawns among the pawns of both sides.
template <int Colour>
PawnStructure::Side Classify(Bitboard own, Bitboard enemy) {
  PawnStructure::Side side{};
  side.pawns = own;
  side.pawnFiles = Files(own);

  const Bitboard neighbourFiles = ((side.pawnFiles & kNotFileH) << 1) | ((side.pawnFiles & kNotFileA) >> 1);
  side.isolated = own & ~neighbourFiles;
  side.doubled = own & (FillAhead<Colour>(Ahead<Colour>(own)) | FillBehind<Colour>(Behind<Colour>(own)));

  // Own and enemy pawns attacking each pawn's square and the square in
  // front, as two sets each (one per attacking direction), so that both
  // counts (0, 1 or 2) are known. A pawn on its last rank has its front off
  // the board, where the own pawns beside it on that rank count.
  const Bitboard ownLeft = AttacksLeft<Colour>(own), ownRight = AttacksRight<Colour>(own);
  const Bitboard lastRank = Colour == kWhite ? kRank8 : kRank1;
  const Bitboard front1 = Behind<Colour>(ownLeft) | (lastRank & (own & kNotFileH) << 1);
  const Bitboard front2 = Behind<Colour>(ownRight) | (lastRank & (own & kNotFileA) >> 1);
  const Bitboard enemyLeft = AttacksLeft<-Colour>(enemy), enemyRight = AttacksRight<-Colour>(enemy);
  const Bitboard enemyFront1 = Behind<Colour>(enemyLeft), enemyFront2 = Behind<Colour>(enemyRight);
  const Bitboard atSquare = ownLeft | ownRight;
  side.frontCovered = front1 | front2;
  side.isProtected = own & (atSquare | side.frontCovered);

  const Bitboard halfOpen = own & ~Files(enemy);
  const Bitboard fewerOwnInFront =
      (~side.frontCovered & (enemyFront1 | enemyFront2)) | ((front1 ^ front2) & enemyFront1 & enemyFront2);
  side.backward = halfOpen & ~atSquare & fewerOwnInFront;
  const Bitboard guardedPaths = FillBehind<Colour>((enemyLeft | enemyRight) & kUpToSixth<Colour>);
  side.passed = halfOpen & ~side.backward & ~guardedPaths;
  return side;
}

template <int Colour>
PawnStructure::Sums SumPawns(const PawnStructure::Side& side, Bitboard which) {
  PawnStructure::Sums sums{};
  sums.rows = RowSum<Colour>(side.pawns & which);
  sums.wingAdvanced = Count(side.pawns & which & kWingAdvanced<Colour>);
  sums.penalties = -kIsolatedPawn * Count(side.isolated & which) -
                   kIsolatedDoubledPawn * Count(side.isolated & side.doubled & which) -
                   kDoubledPawn * Count(side.doubled & which);
  sums.protectedRows = RowSum<Colour>(side.isProtected & which);
  sums.backward = Count(side.backward & which);
  return sums;
}

// The pawns of Colour in `which`, scored for their own side; `sums` are
// those of the same pawns, rookFiles the files of each side's rooks.
template <int Colour>
int PawnScore(const Position& pos, const PawnStructure& ps, const PawnStructure::Sums& sums,
              const Bitboard (&rookFiles)[2], Bitboard which, int development) {
  const PawnStructure::Side& own = ps.side[ColourIndex(Colour)];
  const Bitboard ownRooks = rookFiles[ColourIndex(Colour)], enemyRooks = rookFiles[ColourIndex(-Colour)];
  const int off = pos.officerMaterial[pos.ply];
  int v = 0;

  if (off > kEndgameBelow) {
    const auto& table = Colour == kWhite ? pos.tables.pawnTableWhite : pos.tables.pawnTableBlack;
    ForEachSquare(own.pawns & which, [&](int sq) { v += table[sq]; });
    if (development <= kDevelopedBeyond) v -= kEarlyWingPawn * sums.wingAdvanced;
  } else {
    v += kEndgamePawnPerRow * sums.rows;
  }
  v += sums.penalties + sums.protectedRows;
  v -= kBackwardPawn * sums.backward;
  v -= kBackwardPawnUnderRook * Count(own.backward & which & enemyRooks);

  ForEachSquare(own.passed & which, [&](int sq) {
    const int row = OwnRow<Colour>(sq);
    const Bitboard bit = SquareBit(sq);
    const bool isProtected = (own.isProtected & bit) != 0;
    if (off < kEndgameBelow) {
      v += kEndgamePassedPerRow * row;
      if ((ownRooks & bit) != 0) v += kPassedOwnRookPerRow * row;
      if ((enemyRooks & bit) != 0) v -= kPassedEnemyRookPerRow * row;
      if (off == 0) v += kPassedBareBoardPerRow * row;
      if (isProtected) v += kEndgamePassedProtectedPerRow * row;
      // Blockaded: an enemy piece in front that no own pawn can chase away.
      const int blocker = pos.board[sq + 10 * Colour];
      if (blocker != kOffBoard && blocker * Colour < 0 && (own.frontCovered & bit) == 0)
        v -= kPassedBlockedPerRow * row;
    } else {
      v += kPassedPawnPerRow * row;
      if (isProtected) v += kPassedProtectedPerRow * row;
    }
  });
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
int SideScore(const Position& pos, const PawnStructure& ps, const Bitboard (&rookFiles)[2]) {
  const PawnStructure::Side& own = ps.side[ColourIndex(Colour)];
  const PawnStructure::Side& enemy = ps.side[ColourIndex(-Colour)];
  const Bitboard enemyRookFiles = rookFiles[ColourIndex(-Colour)];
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
    // The pawn shield, and files at the king without enemy pawns but with an enemy rook.
    for (int k = -1; k <= 1; ++k) {
      if (pos.board[sq + up + k] == kPawn * Colour) s += kShieldPawnNear;
      if (pos.board[sq + 2 * up + k] == kPawn * Colour) s += kShieldPawnFar;
    }
    s -= kOpenFileNearKing * Count(enemyRookFiles & ~enemy.pawnFiles & kFilesAround[sq % 10] & kRank1);
  });

  ForEachSquare(pos.Pieces(kQueen * Colour), [&](int sq) {
    if (development > kDevelopedBeyond) {
      s -= kQueenNearKingPerStep * Distance(enemyKing, sq);
    } else if (OwnRow<Colour>(sq) > 2) {
      s -= kEarlyQueen;
    }
  });

  const Bitboard rooks = pos.Pieces(kRook * Colour);
  s += kRookCentreFile * Count(rooks & kCentreFiles);
  s += kRookHalfOpenFile * Count(rooks & ~enemy.pawnFiles);
  s += kRookOpenFile * Count(rooks & ~enemy.pawnFiles & ~own.pawnFiles);
  // Rooks on the enemy's last two ranks, where its king is.
  const int rooksBehindLines = Count(rooks & kEnemyLastRanks<Colour>);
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

  s += PawnScore<Colour>(pos, ps, ps.sums[ColourIndex(Colour)], rookFiles, ~Bitboard{0}, development);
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

PawnStructure::PawnStructure(Bitboard whitePawns, Bitboard blackPawns)
    : side{Classify<kWhite>(whitePawns, blackPawns), Classify<kBlack>(blackPawns, whitePawns)},
      sums{SumPawns<kWhite>(side[0], ~Bitboard{0}), SumPawns<kBlack>(side[1], ~Bitboard{0})} {}

int AssessPawns(const Position& position, const PawnStructure& structure, int colour, Bitboard which,
                int development) {
  const Bitboard rookFiles[2] = {Files(position.Pieces(kRook)), Files(position.Pieces(-kRook))};
  if (colour == kWhite) {
    return PawnScore<kWhite>(position, structure, SumPawns<kWhite>(structure.side[0], which), rookFiles, which,
                             development);
  }
  return PawnScore<kBlack>(position, structure, SumPawns<kBlack>(structure.side[1], which), rookFiles, which,
                           development);
}

const PawnStructure& Evaluation::StructureOf(Bitboard whitePawns, Bitboard blackPawns) {
  constexpr int kKnownBits = 10;
  if (known_.empty()) known_.resize(std::size_t{1} << kKnownBits);
  const Bitboard hash = whitePawns * 0x9E3779B97F4A7C15 ^ blackPawns * 0xC2B2AE3D27D4EB4F;
  KnownStructure& entry = known_[hash >> (64 - kKnownBits)];
  if (entry.whitePawns != whitePawns || entry.blackPawns != blackPawns) {
    entry = KnownStructure{whitePawns, blackPawns, PawnStructure(whitePawns, blackPawns)};
  }
  return entry.structure;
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

  const PawnStructure& structure = StructureOf(pos.Pieces(kPawn), pos.Pieces(-kPawn));
  const Bitboard rookFiles[2] = {Files(pos.Pieces(kRook)), Files(pos.Pieces(-kRook))};
  int s = SideScore<kWhite>(pos, structure, rookFiles) - SideScore<kBlack>(pos, structure, rookFiles) +
          Opposition(pos);
  if (side == kBlack) s = -s;

  // Stale on purpose: mobility[p] holds whatever list was last generated at
  // this depth, not this position's.
  if (p >= 1) s = RoundSixteenths(16 * s - (pos.mobility[p] - pos.mobility[p - 1]));

  return static_cast<Int16>(s + mat);
}

}  // namespace chess

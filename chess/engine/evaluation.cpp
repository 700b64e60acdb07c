#include "chess/engine/evaluation.h"

#include <cstdlib>

namespace chess {

ColourCount pawnAttacks[kBoardEntries];
ColourCount pawnsOnFile[10];
ColourCount rooksOnFile[10];
Int16 inCheck;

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
// The passed pawn test looks up to the sixth rank seen from the pawn's side.
constexpr int kWhitePassedPathEnd = kH6;
constexpr int kBlackPassedPathEnd = kA3;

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

// The pawn terms of both colours, written once from the pawn's own side:
// `up` is its step forward, `own` and `enemy` pick the colour counts.
template <int Colour>
int AssessPawn(int sq, int row, int file, int development) {
  constexpr int up = 10 * Colour;
  auto own = [](const ColourCount& c) { return Colour == kWhite ? c.white : c.black; };
  auto enemy = [](const ColourCount& c) { return Colour == kWhite ? c.black : c.white; };
  const int off = officerMaterial[ply];
  const int front = sq + up;
  int v;

  if (off > kEndgameBelow) {
    v = Colour == kWhite ? pawnTableWhite[sq] : pawnTableBlack[sq];
    if (development <= kDevelopedBeyond && row >= 5 && !CentreFile(file)) v -= kEarlyWingPawn;
  } else {
    v = kEndgamePawnPerRow * row;
  }

  const int onFile = own(pawnsOnFile[file]);
  if (own(pawnsOnFile[file - 1]) == 0 && own(pawnsOnFile[file + 1]) == 0) {
    v -= kIsolatedPawn;
    if (onFile >= 2) v -= kIsolatedDoubledPawn;
  }
  if (onFile >= 2) v -= kDoubledPawn;

  const bool isProtected = own(pawnAttacks[sq]) >= 1 || own(pawnAttacks[front]) >= 1;
  if (isProtected) v += row;

  if (enemy(pawnsOnFile[file]) != 0) return v;

  if (own(pawnAttacks[sq]) == 0 && own(pawnAttacks[front]) < enemy(pawnAttacks[front])) {
    v -= kBackwardPawn;
    if (enemy(rooksOnFile[file]) >= 1) v -= kBackwardPawnUnderRook;
    return v;
  }

  // Passed unless an enemy pawn guards its path up to its sixth rank.
  for (int s = sq; Colour == kWhite ? s <= kWhitePassedPathEnd : s >= kBlackPassedPathEnd; s += up) {
    if (enemy(pawnAttacks[s]) >= 1) return v;
  }

  if (off < kEndgameBelow) {
    v += kEndgamePassedPerRow * row;
    if (own(rooksOnFile[file]) >= 1) v += kPassedOwnRookPerRow * row;
    if (enemy(rooksOnFile[file]) >= 1) v -= kPassedEnemyRookPerRow * row;
    if (off == 0) v += kPassedBareBoardPerRow * row;
    if (isProtected) v += kEndgamePassedProtectedPerRow * row;
    const int blocker = board[front];
    if (blocker != kOffBoard && blocker * Colour < 0 && own(pawnAttacks[front]) == 0)
      v -= kPassedBlockedPerRow * row;
  } else {
    v += kPassedPawnPerRow * row;
    if (isProtected) v += kPassedProtectedPerRow * row;
  }
  return v;
}

// Pawn shield and open files near a king in the middle game, from White's
// point of view; Colour is the king's colour.
template <int Colour>
int KingShelter(int sq, int file) {
  constexpr int up = 10 * Colour;
  int s = 0;
  for (int k = -1; k <= 1; ++k) {
    if (board[sq + up + k] == kPawn * Colour) s += kShieldPawnNear;
    if (board[sq + 2 * up + k] == kPawn * Colour) s += kShieldPawnFar;
    const ColourCount& pawns = pawnsOnFile[file + k];
    const ColourCount& rooks = rooksOnFile[file + k];
    const bool open = Colour == kWhite ? pawns.black == 0 && rooks.black >= 1
                                       : pawns.white == 0 && rooks.white >= 1;
    if (open) s -= kOpenFileNearKing;
  }
  return Colour * s;
}

}  // namespace

int AssessWhitePawn(int square, int row, int file, int development) {
  return AssessPawn<kWhite>(square, row, file, development);
}

int AssessBlackPawn(int square, int row, int file, int development) {
  return AssessPawn<kBlack>(square, 11 - row, file, development);
}

void PawnFileCounts() {
  for (auto& c : pawnAttacks) c = ColourCount{0, 0};
  for (auto& c : pawnsOnFile) c = ColourCount{0, 0};
  for (auto& c : rooksOnFile) c = ColourCount{0, 0};
  for (int sq = kA1; sq <= kH8; ++sq) {
    const int piece = board[sq];
    const int file = sq % 10;
    switch (piece) {
      case kPawn:
        ++pawnAttacks[sq + 9].white;
        ++pawnAttacks[sq + 11].white;
        ++pawnsOnFile[file].white;
        break;
      case -kPawn:
        ++pawnAttacks[sq - 9].black;
        ++pawnAttacks[sq - 11].black;
        ++pawnsOnFile[file].black;
        break;
      case kRook:
        ++rooksOnFile[file].white;
        break;
      case -kRook:
        ++rooksOnFile[file].black;
        break;
      default:
        break;
    }
  }
}

Int16 Assessment(int alpha, int beta, int side) {
  const int p = ply;
  if (side == kWhite) {
    if (SquareAttacked(blackKingSquare, kWhite) != 0) return static_cast<Int16>(kKingCaptureScore - p);
    inCheck = SquareAttacked(whiteKingSquare, kBlack);
  } else {
    if (SquareAttacked(whiteKingSquare, kBlack) != 0) return static_cast<Int16>(kKingCaptureScore - p);
    inCheck = SquareAttacked(blackKingSquare, kWhite);
  }

  const int mat = materialBalance[p];
  const int off = officerMaterial[p];
  if (off > kLazyOfficers && (mat < alpha - kLazyMargin || mat > beta + kLazyMargin)) return static_cast<Int16>(mat);

  PawnFileCounts();

  int s = 0;
  int whiteBishops = 0, blackBishops = 0, pawns = 0;
  int whiteRooksHigh = 0, blackRooksLow = 0;  // on ranks 7-8 and 1-2

  int whiteDevelopment = hasCastled[kWhite + 1];
  int blackDevelopment = hasCastled[kBlack + 1];
  // Development: the minor pieces' home squares left, and castling.
  for (const int sq : {kB1, kC1, kF1, kG1}) {
    if (squareMoveCount[sq] >= 1) ++whiteDevelopment;
    if (squareMoveCount[sq + (kB8 - kB1)] >= 1) ++blackDevelopment;
  }

  const bool endgame = off < kEndgameBelow;
  for (int row = 2; row <= 9; ++row) {
    for (int file = 1; file <= 8; ++file) {
      const int sq = 10 * row + file;
      switch (board[sq]) {
        case kKing:
          if (endgame) {
            s += centreTable[sq];
            const int apart = std::abs(sq - blackKingSquare);
            if (apart == 20 || apart == 2) {
              const int o = off == 0 ? kBareKingsOpposition : kOpposition;
              s += sideToMove == kWhite ? -o : o;
            }
          } else {
            if (hasCastled[kWhite + 1] == 0 &&
                (squareMoveCount[kE1] >= 1 || (squareMoveCount[kH1] >= 1 && squareMoveCount[kA1] >= 1)))
              s -= kCastlingLost;
            s -= kKingCentreMiddleGame * centreTable[sq];
            s += KingShelter<kWhite>(sq, file);
          }
          break;
        case -kKing:
          if (endgame) {
            s -= centreTable[sq];
          } else {
            if (hasCastled[kBlack + 1] == 0 &&
                (squareMoveCount[kE8] >= 1 || (squareMoveCount[kH8] >= 1 && squareMoveCount[kA8] >= 1)))
              s += kCastlingLost;
            s += kKingCentreMiddleGame * centreTable[sq];
            s += KingShelter<kBlack>(sq, file);
          }
          break;
        case kQueen:
          if (whiteDevelopment > kDevelopedBeyond) {
            s -= kQueenNearKingPerStep * Distance(blackKingSquare, sq);
          } else if (sq > kH1) {
            s -= kEarlyQueen;
          }
          break;
        case -kQueen:
          if (blackDevelopment > kDevelopedBeyond) {
            s += kQueenNearKingPerStep * Distance(whiteKingSquare, sq);
          } else if (sq < kA8) {
            s += kEarlyQueen;
          }
          break;
        case kRook:
          if (sq >= kA7) ++whiteRooksHigh;
          if (CentreFile(file)) s += kRookCentreFile;
          if (pawnsOnFile[file].black == 0) {
            s += kRookHalfOpenFile;
            if (pawnsOnFile[file].white == 0) s += kRookOpenFile;
          }
          break;
        case -kRook:
          if (sq <= kH2) ++blackRooksLow;
          if (CentreFile(file)) s -= kRookCentreFile;
          if (pawnsOnFile[file].white == 0) {
            s -= kRookHalfOpenFile;
            if (pawnsOnFile[file].black == 0) s -= kRookOpenFile;
          }
          break;
        case kBishop:
          if ((sq == kD3 || sq == kE3) && board[sq - 10] == kPawn) s -= kBishopBlocksPawn;
          ++whiteBishops;
          break;
        case -kBishop:
          if ((sq == kD6 || sq == kE6) && board[sq + 10] == -kPawn) s += kBishopBlocksPawn;
          ++blackBishops;
          break;
        case kKnight:
          s += centreTable[sq] / 2;
          break;
        case -kKnight:
          s -= centreTable[sq] / 2;
          break;
        case kPawn:
          s += AssessWhitePawn(sq, row, file, whiteDevelopment);
          ++pawns;
          break;
        case -kPawn:
          s -= AssessBlackPawn(sq, row, file, blackDevelopment);
          ++pawns;
          break;
        default:
          break;
      }
    }
  }

  if (pawns == 0 && (off <= kOneMinorPiece || off == kTwoKnights ||
                     (std::abs(materialBalance[p]) <= kLevelMaterial && off <= kMinorPieceEach)))
    return 0;

  if (whiteBishops >= 2) s += kBishopPair;
  if (blackBishops >= 2) s -= kBishopPair;

  if (blackKingSquare >= kA7 && whiteRooksHigh >= 1) {
    s += kRookBehindLines;
    if (whiteRooksHigh >= 2) s += kRooksBehindLines;
  }
  if (whiteKingSquare <= kH2 && blackRooksLow >= 1) {
    s -= kRookBehindLines;
    if (blackRooksLow >= 2) s -= kRooksBehindLines;
  }

  if (side == kBlack) s = -s;

  // Stale on purpose: mobility[p] holds whatever list was last generated at
  // this depth, not this position's.
  if (p >= 1) s = RoundSixteenths(16 * s - (mobility[p] - mobility[p - 1]));

  return static_cast<Int16>(s + mat);
}

}  // namespace chess

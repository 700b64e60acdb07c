#include "chess/engine/evaluation.h"

#include <cstdlib>

namespace chess {

ColourCount pawnAttacks[kBoardEntries];
ColourCount pawnsOnFile[10];
ColourCount rooksOnFile[10];
Int16 inCheck;

namespace {

constexpr int kEndgameBelow = 2700;  // officer material under this is an endgame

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
    if (development <= 3 && row >= 5 && !CentreFile(file)) v -= 15;
  } else {
    v = 4 * row;
  }

  const int onFile = own(pawnsOnFile[file]);
  if (own(pawnsOnFile[file - 1]) == 0 && own(pawnsOnFile[file + 1]) == 0) {
    v -= 12;
    if (onFile >= 2) v -= 12;
  }
  if (onFile >= 2) v -= 15;

  const bool isProtected = own(pawnAttacks[sq]) >= 1 || own(pawnAttacks[front]) >= 1;
  if (isProtected) v += row;

  if (enemy(pawnsOnFile[file]) != 0) return v;

  if (own(pawnAttacks[sq]) == 0 && own(pawnAttacks[front]) < enemy(pawnAttacks[front])) {
    v -= 10;  // backward
    if (enemy(rooksOnFile[file]) >= 1) v -= 8;
    return v;
  }

  // Passed unless an enemy pawn guards its path up to its sixth rank.
  for (int s = sq; Colour == kWhite ? s <= 78 : s >= 41; s += up) {
    if (enemy(pawnAttacks[s]) >= 1) return v;
  }

  if (off < kEndgameBelow) {
    v += 16 * row;
    if (own(rooksOnFile[file]) >= 1) v += 2 * row;
    if (enemy(rooksOnFile[file]) >= 1) v -= 2 * row;
    if (off == 0) v += 8 * row;
    if (isProtected) v += 4 * row;
    const int blocker = board[front];
    if (blocker != kOffBoard && blocker * Colour < 0 && own(pawnAttacks[front]) == 0) v -= 4 * row;
  } else {
    v += 8 * row;
    if (isProtected) v += 2 * row;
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
    if (board[sq + up + k] == kPawn * Colour) s += 15;
    if (board[sq + 2 * up + k] == kPawn * Colour) s += 6;
    const ColourCount& pawns = pawnsOnFile[file + k];
    const ColourCount& rooks = rooksOnFile[file + k];
    const bool open = Colour == kWhite ? pawns.black == 0 && rooks.black >= 1
                                       : pawns.white == 0 && rooks.white >= 1;
    if (open) s -= 12;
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
  for (int sq = 21; sq <= 98; ++sq) {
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
    if (SquareAttacked(blackKingSquare, kWhite) != 0) return static_cast<Int16>(32000 - p);
    inCheck = SquareAttacked(whiteKingSquare, kBlack);
  } else {
    if (SquareAttacked(whiteKingSquare, kBlack) != 0) return static_cast<Int16>(32000 - p);
    inCheck = SquareAttacked(blackKingSquare, kWhite);
  }

  const int mat = materialBalance[p];
  const int off = officerMaterial[p];
  if (off > 700 && (mat < alpha - 350 || mat > beta + 350)) return static_cast<Int16>(mat);

  PawnFileCounts();

  int s = 0;
  int whiteBishops = 0, blackBishops = 0, pawns = 0;
  int whiteRooksHigh = 0, blackRooksLow = 0;  // on ranks 7-8 and 1-2

  int whiteDevelopment = hasCastled[kWhite + 1];
  int blackDevelopment = hasCastled[kBlack + 1];
  for (const int sq : {22, 23, 26, 27}) {
    if (squareMoveCount[sq] >= 1) ++whiteDevelopment;
    if (squareMoveCount[sq + 70] >= 1) ++blackDevelopment;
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
              const int o = off == 0 ? 30 : 10;
              s += sideToMove == kWhite ? -o : o;
            }
          } else {
            if (hasCastled[kWhite + 1] == 0 &&
                (squareMoveCount[25] >= 1 || (squareMoveCount[28] >= 1 && squareMoveCount[21] >= 1)))
              s -= 35;
            s -= 4 * centreTable[sq];
            s += KingShelter<kWhite>(sq, file);
          }
          break;
        case -kKing:
          if (endgame) {
            s -= centreTable[sq];
          } else {
            if (hasCastled[kBlack + 1] == 0 &&
                (squareMoveCount[95] >= 1 || (squareMoveCount[98] >= 1 && squareMoveCount[91] >= 1)))
              s += 35;
            s += 4 * centreTable[sq];
            s += KingShelter<kBlack>(sq, file);
          }
          break;
        case kQueen:
          if (whiteDevelopment > 3) {
            s -= 2 * Distance(blackKingSquare, sq);
          } else if (sq >= 29) {
            s -= 15;
          }
          break;
        case -kQueen:
          if (blackDevelopment > 3) {
            s += 2 * Distance(whiteKingSquare, sq);
          } else if (sq <= 90) {
            s += 15;
          }
          break;
        case kRook:
          if (sq >= 81) ++whiteRooksHigh;
          if (CentreFile(file)) s += 4;
          if (pawnsOnFile[file].black == 0) {
            s += 8;
            if (pawnsOnFile[file].white == 0) s += 5;
          }
          break;
        case -kRook:
          if (sq <= 38) ++blackRooksLow;
          if (CentreFile(file)) s -= 4;
          if (pawnsOnFile[file].white == 0) {
            s -= 8;
            if (pawnsOnFile[file].black == 0) s -= 5;
          }
          break;
        case kBishop:
          if ((sq == 44 || sq == 45) && board[sq - 10] == kPawn) s -= 20;
          ++whiteBishops;
          break;
        case -kBishop:
          if ((sq == 74 || sq == 75) && board[sq + 10] == -kPawn) s += 20;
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

  if (pawns == 0 && (off <= 350 || off == 650 || (std::abs(materialBalance[p]) <= 99 && off <= 700)))
    return 0;

  if (whiteBishops >= 2) s += 15;
  if (blackBishops >= 2) s -= 15;

  if (blackKingSquare >= 81 && whiteRooksHigh >= 1) {
    s += 10;
    if (whiteRooksHigh >= 2) s += 25;
  }
  if (whiteKingSquare <= 38 && blackRooksLow >= 1) {
    s -= 10;
    if (blackRooksLow >= 2) s -= 25;
  }

  if (side == kBlack) s = -s;

  // Stale on purpose: mobility[p] holds whatever list was last generated at
  // this depth, not this position's.
  if (p >= 1) s = RoundSixteenths(16 * s - (mobility[p] - mobility[p - 1]));

  return static_cast<Int16>(s + mat);
}

}  // namespace chess

// The engine's fixed tables: piece values, steps and directions (constants)
// and the board tables the program's data table supplies at start-up.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace chess {

using Int16 = std::int16_t;

// A piece's range of `directionOffsets` and whether it slides along them.
struct DirectionRange {
  Int16 first;
  Int16 last;
  Int16 slides;  // -1 slides any distance, 0 one step only
};

// Indexed by piece type 0..6: empty, pawn, rook, bishop, knight, queen, king.
inline constexpr Int16 pieceValue[7] = {0, 100, 500, 350, 325, 900, 0};

// 0..3 diagonals, 4..7 straight steps, 8..15 knight jumps.
inline constexpr Int16 directionOffsets[16] = {-9, -11, 9,   11,  -1,  10,  1,  -10,
                                               19, 21,  12,  -8,  -19, -21, -12, 8};

inline constexpr DirectionRange pieceDirections[7] = {
    {0, 0, 0},    // none
    {-1, -1, 0},  // pawn: own rules, matches no direction
    {4, 7, -1},   // rook
    {0, 3, -1},   // bishop
    {8, 15, 0},   // knight
    {0, 7, -1},   // queen
    {0, 7, 0},    // king
};

inline constexpr int kInitialBoardEntries = 120;
inline constexpr int kCentreTableEntries = 99;
inline constexpr int kPawnTableEntries = 89;

// The board tables: the standard contents unless read from the program's
// data table. The pawn tables are kept 99 long (the data table holds 89
// entries) so that a pawn standing on the last rank of a hand-made position
// still reads 0.
struct Tables {
  std::array<Int16, 120> initialBoard;
  std::array<Int16, 99> centreTable;
  std::array<Int16, 99> pawnTableWhite;
  std::array<Int16, 99> pawnTableBlack;
};

// The standard contents.
const Tables& StandardTables();

// The numbers of the board tables in data-table order: initialBoard (120),
// centreTable (99), pawnTableWhite (89), pawnTableBlack (89), then the
// trailing 0 that is never read.
std::vector<int> TableNumbers();

// Reads the board tables in data-table order, one number per call; the
// program passes its data table's number reader.
void ReadTables(Tables& tables, const std::function<int()>& readNumber);

}  // namespace chess

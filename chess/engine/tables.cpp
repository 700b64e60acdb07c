/*
 * Builds the standard board tables at compile time, and writes and reads them as one flat list of
 * numbers in data-table order. StartPosition lays out the 120-entry opening board, and OnBoard
 * spreads 8x8 rank rows onto the mailbox indexes for the centre and pawn tables. TableNumbers and
 * ReadTables walk the four tables in the same order and counts, so what one writes the other reads
 * back.
 */
#include "chess/engine/tables.h"

namespace chess {
namespace {

using RankRows = std::array<std::array<Int16, 8>, 8>;  // rank 1 first, files a..h

// Spreads eight rank rows over the 10x12 board indexes (a1 = 21).
template <std::size_t N>
constexpr std::array<Int16, N> OnBoard(const RankRows& rows) {
  std::array<Int16, N> table{};
  for (int rank = 1; rank <= 8; ++rank) {
    for (int file = 1; file <= 8; ++file) {
      const int square = 10 * (rank + 1) + file;
      // The bound keeps a short table short: with N = 99 every square up to h8 (98) fits; rank 1,
      // file 1 lands on 10 * 2 + 1 = 21.
      if (square < static_cast<int>(N)) table[square] = rows[rank - 1][file - 1];
    }
  }
  return table;
}

constexpr std::array<Int16, 120> StartPosition() {
  std::array<Int16, 120> b{};
  // Every entry starts at 100 so the border stays off the board; only the 64 real squares are
  // overwritten below.
  for (auto& entry : b) entry = 100;
  constexpr Int16 officers[8] = {2, 4, 3, 5, 6, 3, 4, 2};
  for (int file = 1; file <= 8; ++file) {
    // For file 5 this puts 6 (the king) on e1 = 25, and -6 on e8 = 95.
    b[20 + file] = officers[file - 1];
    b[30 + file] = 1;
    for (int rank = 3; rank <= 6; ++rank) b[10 * (rank + 1) + file] = 0;
    b[80 + file] = -1;
    b[90 + file] = static_cast<Int16>(-officers[file - 1]);
  }
  return b;
}

constexpr RankRows kCentreRows = {{
    {4, 0, 8, 12, 12, 8, 0, 4},
    {4, 8, 12, 16, 16, 12, 8, 4},
    {8, 12, 16, 20, 20, 16, 12, 8},
    {12, 16, 20, 24, 24, 20, 16, 12},
    {12, 16, 20, 24, 24, 20, 16, 12},
    {8, 12, 16, 20, 20, 16, 12, 8},
    {4, 8, 12, 16, 16, 12, 8, 4},
    {4, 0, 8, 12, 12, 8, 0, 4},
}};

constexpr std::array<Int16, 8> kPawnRank2 = {4, 4, 0, 0, 0, 6, 6, 6};
constexpr std::array<Int16, 8> kPawnRank3 = {6, 6, 8, 8, 8, 4, 6, 6};
constexpr std::array<Int16, 8> kPawnRank4 = {8, 8, 16, 22, 22, 4, 4, 4};
constexpr std::array<Int16, 8> kPawnRank5 = {10, 10, 20, 26, 26, 10, 10, 10};
constexpr std::array<Int16, 8> kPawnRank6 = {12, 12, 22, 28, 28, 14, 14, 14};
constexpr std::array<Int16, 8> kPawnRank7 = {18, 18, 28, 32, 32, 20, 20, 20};
constexpr std::array<Int16, 8> kNone = {};

constexpr RankRows kPawnWhiteRows = {
    {kNone, kPawnRank2, kPawnRank3, kPawnRank4, kPawnRank5, kPawnRank6, kPawnRank7, kNone}};
// The same rows seen from Black's side of the board.
constexpr RankRows kPawnBlackRows = {
    {kNone, kPawnRank7, kPawnRank6, kPawnRank5, kPawnRank4, kPawnRank3, kPawnRank2, kNone}};

constexpr auto kInitialBoard = StartPosition();
constexpr auto kCentre = OnBoard<99>(kCentreRows);
constexpr auto kPawnWhite = OnBoard<99>(kPawnWhiteRows);
constexpr auto kPawnBlack = OnBoard<99>(kPawnBlackRows);

template <std::size_t N>
void Append(std::vector<int>& out, const std::array<Int16, N>& table, int count) {
  for (int i = 0; i < count; ++i) out.push_back(table[i]);
}

}  // namespace

const Tables& StandardTables() {
  static constexpr Tables kStandard{kInitialBoard, kCentre, kPawnWhite, kPawnBlack};
  return kStandard;
}

std::vector<int> TableNumbers() {
  std::vector<int> numbers;
  Append(numbers, kInitialBoard, kInitialBoardEntries);
  Append(numbers, kCentre, kCentreTableEntries);
  // Only the first 89 entries of each pawn table are written, which covers squares up to h7 (88).
  Append(numbers, kPawnWhite, kPawnTableEntries);
  Append(numbers, kPawnBlack, kPawnTableEntries);
  numbers.push_back(0);
  return numbers;
}

void ReadTables(Tables& tables, const std::function<int()>& readNumber) {
  auto read = [&](auto& table, int count) {
    // For the pawn tables only entries 0..88 are read; entries 89..98 keep whatever they held
    // before.
    for (int i = 0; i < count; ++i) table[i] = static_cast<Int16>(readNumber());
  };
  read(tables.initialBoard, kInitialBoardEntries);
  read(tables.centreTable, kCentreTableEntries);
  read(tables.pawnTableWhite, kPawnTableEntries);
  read(tables.pawnTableBlack, kPawnTableEntries);
}

}  // namespace chess

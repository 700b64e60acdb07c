#include "chess/ui/data_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/datatable.h"

namespace chess::ui {
namespace {

// The table as the program reads it: eight menu texts, then initialBoard
// (120), centreTable (99), pawnTableWhite and pawnTableBlack (89 each) and
// a closing 0; checked against the values of the standard start position and
// the published tables, not against the code that writes them.
TEST(ChessDataTable, MenuTextsThenBoardTablesInReadingOrder) {
  plat::core::DataTable table;
  table.Load(ChessDataTable());
  ASSERT_EQ(table.Size(), 8u + 120 + 99 + 89 + 89 + 1);
  for (const char* text : {"&File", "&New Game...#CTRL+O", "-E&xit#CTRL+Q", "*", "&Board", "&Flip...", "*", "!"})
    EXPECT_EQ(table.Next(), text);
  std::vector<int> n;
  while (n.size() < 120 + 99 + 89 + 89 + 1) n.push_back(std::stoi(table.Next().value_or("x")));
  const int* board = n.data();
  const int* centre = board + 120;
  const int* pawnWhite = centre + 99;
  const int* pawnBlack = pawnWhite + 89;

  EXPECT_EQ(std::vector<int>(board + 21, board + 29), (std::vector<int>{2, 4, 3, 5, 6, 3, 4, 2}));
  EXPECT_EQ(std::vector<int>(board + 91, board + 99), (std::vector<int>{-2, -4, -3, -5, -6, -3, -4, -2}));
  for (int sq : {31, 38, 81, 88}) EXPECT_EQ(board[sq], sq < 50 ? 1 : -1) << sq;
  for (int sq : {41, 55, 78}) EXPECT_EQ(board[sq], 0) << sq;
  for (int sq : {0, 19, 20, 29, 30, 99, 100, 119}) EXPECT_EQ(board[sq], 100) << sq;

  EXPECT_EQ(std::vector<int>(centre + 21, centre + 29), (std::vector<int>{4, 0, 8, 12, 12, 8, 0, 4}));
  EXPECT_EQ(std::vector<int>(centre + 61, centre + 69), (std::vector<int>{12, 16, 20, 24, 24, 20, 16, 12}));
  for (int sq : {0, 20, 30, 39, 90}) EXPECT_EQ(centre[sq], 0) << sq;

  EXPECT_EQ(std::vector<int>(pawnWhite + 81, pawnWhite + 89), (std::vector<int>{18, 18, 28, 32, 32, 20, 20, 20}));
  EXPECT_EQ(std::vector<int>(pawnWhite + 31, pawnWhite + 39), (std::vector<int>{4, 4, 0, 0, 0, 6, 6, 6}));
  EXPECT_EQ(pawnWhite[21], 0);
  EXPECT_EQ(std::vector<int>(pawnBlack + 81, pawnBlack + 89), (std::vector<int>{4, 4, 0, 0, 0, 6, 6, 6}));
  EXPECT_EQ(std::vector<int>(pawnBlack + 31, pawnBlack + 39), (std::vector<int>{18, 18, 28, 32, 32, 20, 20, 20}));
  EXPECT_EQ(pawnBlack[21], 0);
  EXPECT_EQ(n.back(), 0);
}

}  // namespace
}  // namespace chess::ui

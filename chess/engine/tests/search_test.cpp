// The search through small positions: mates, positions without a legal
// move, the key that ends the computer's turn, and the pieces the search is
// built from.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "chess/engine/search.h"
#include "engine_test_util.h"

namespace chess {
namespace {

using test::Sq;

// A program around the engine: a typed-key buffer and a text cursor.
struct FakeProgram {
  static inline int keysWaiting = 0;
  static inline int keyChecks = 0;
  static inline int keyArrivesAtCheck = -1;  // a key is typed just before this check
  static inline std::vector<std::pair<int, int>> cursor;
  static inline std::vector<std::string> lines;
  static inline std::pair<int, int> lastLinePlace;

  static bool TakeKey() {
    if (++keyChecks == keyArrivesAtCheck) ++keysWaiting;
    if (keysWaiting == 0) return false;
    --keysWaiting;
    return true;
  }
  static void Locate(int row, int column) { cursor.emplace_back(row, column); }
  static void PrintLine(const char* text) {
    lines.emplace_back(text);
    lastLinePlace = cursor.empty() ? std::pair{1, 1} : cursor.back();
  }
};

class SearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeProgram::keysWaiting = 0;
    FakeProgram::keyChecks = 0;
    FakeProgram::keyArrivesAtCheck = -1;
    FakeProgram::cursor.clear();
    FakeProgram::lines.clear();
    search.host = EngineHost{&FakeProgram::TakeKey, &FakeProgram::Locate, &FakeProgram::PrintLine};
  }

  std::vector<Int16> Board() const { return {pos.board, pos.board + kBoardEntries}; }
  void Load(std::string_view fen) { test::Load(pos, fen); }
  ComputerMoveEnd ComputerMove() { return search.ComputerMove(pos); }

  Position pos;
  Search search;
};

TEST_F(SearchTest, MateInOneIsPlayedAndAnnounced) {
  Load("6k1/5ppp/8/8/8/8/8/4R1K1 w - -");
  EXPECT_EQ(ComputerMove(), ComputerMoveEnd::MoveMade);
  EXPECT_EQ(pos.ply, 1);
  EXPECT_EQ(pos.board[Sq("e8")], kRook);
  EXPECT_EQ(FakeProgram::lines, std::vector<std::string>{" I checkmate in  0  moves   "});
  EXPECT_EQ(FakeProgram::lastLinePlace, (std::pair{18, 51}));

  // Every iteration ran: the cursor visited rows 1 to 4 of column 52 in turn.
  std::vector<int> iterationRows;
  for (const auto& [row, column] : FakeProgram::cursor) {
    if (column == 52) iterationRows.push_back(row);
  }
  EXPECT_EQ(iterationRows, (std::vector<int>{1, 2, 3, 4}));
}

// The checked side may stand pat on its static value inside the null
// window, so this mate in two (Kb6 Kb8 Rh8) stays unseen and unannounced.
TEST_F(SearchTest, StandPatInCheckHidesThisMateInTwo) {
  Load("k7/8/2K5/8/8/8/8/7R w - -");
  ComputerMove();
  EXPECT_EQ(pos.ply, 1);
  EXPECT_TRUE(FakeProgram::lines.empty());
}

TEST_F(SearchTest, NoLegalMoveMeansNoMoveAndNoMessage) {
  for (const char* fen : {"7k/8/8/8/8/8/6q1/5b1K w - -",     // checkmated
                          "7k/8/8/8/8/8/5q2/7K w - -"}) {    // stalemated
    Load(fen);
    const std::vector<Int16> before = Board();
    EXPECT_EQ(ComputerMove(), ComputerMoveEnd::NoLegalMove) << fen;
    EXPECT_EQ(pos.ply, 0) << fen;
    EXPECT_EQ(Board(), before) << fen;
    EXPECT_TRUE(FakeProgram::lines.empty()) << fen;
  }
}

TEST_F(SearchTest, KingAlreadyCapturableIsCheckmate) {
  Load("4k3/8/8/8/8/8/8/4RK2 w - -");
  EXPECT_EQ(ComputerMove(), ComputerMoveEnd::KingCapturable);
  EXPECT_EQ(pos.ply, 0);
  EXPECT_EQ(FakeProgram::lines, std::vector<std::string>{" Checkmate!"});
}

TEST_F(SearchTest, KeyWaitingBeforeTheSearchIsDiscarded) {
  Load("4k3/8/8/3q4/8/8/3R4/4K3 w - -");
  FakeProgram::keysWaiting = 2;
  EXPECT_EQ(ComputerMove(), ComputerMoveEnd::MoveMade);
  EXPECT_EQ(pos.ply, 1);
  EXPECT_EQ(pos.board[Sq("d5")], kRook);  // and it takes the queen
  EXPECT_EQ(FakeProgram::keysWaiting, 0);
}

TEST_F(SearchTest, KeyPressedDuringTheSearchEndsItWithoutAMove) {
  Load("4k3/8/8/3q4/8/8/3R4/4K3 w - -");
  const std::vector<Int16> before = Board();
  FakeProgram::keyArrivesAtCheck = 6;  // the first check empties the buffer
  EXPECT_EQ(ComputerMove(), ComputerMoveEnd::KeyPressed);
  EXPECT_EQ(pos.ply, 0);
  EXPECT_EQ(pos.sideToMove, kWhite);
  EXPECT_EQ(Board(), before);
  EXPECT_EQ(FakeProgram::keyChecks, 6);
  EXPECT_EQ(FakeProgram::keysWaiting, 0);  // the key was taken
}

// After the key, the program may have the best root move found so far made:
// in a later iteration that is the queen capture; before any root move was
// searched there is none.
TEST_F(SearchTest, BestMoveSoFarAfterTheKey) {
  Load("4k3/8/8/3q4/8/8/3R4/4K3 w - -");
  const std::vector<Int16> before = Board();
  FakeProgram::keyArrivesAtCheck = 2;  // before the first root move
  EXPECT_EQ(ComputerMove(), ComputerMoveEnd::KeyPressed);
  EXPECT_FALSE(search.PlayBestMoveSoFar(pos));
  EXPECT_EQ(pos.ply, 0);
  EXPECT_EQ(Board(), before);

  FakeProgram::keyChecks = 0;
  FakeProgram::keyArrivesAtCheck = 2 + pos.plyFirstMove[1] + 3;  // a few moves into iteration 2
  EXPECT_EQ(ComputerMove(), ComputerMoveEnd::KeyPressed);
  ASSERT_TRUE(search.PlayBestMoveSoFar(pos));
  EXPECT_EQ(pos.ply, 1);
  EXPECT_EQ(pos.sideToMove, kBlack);
  EXPECT_EQ(pos.board[Sq("d5")], kRook);
  EXPECT_EQ(FakeProgram::cursor.back(), (std::pair{18, 51}));
  EXPECT_FALSE(search.PlayBestMoveSoFar(pos));  // made once only

  // A search that ended by itself leaves nothing to play.
  Load("4k3/8/8/3q4/8/8/3R4/4K3 w - -");
  EXPECT_EQ(ComputerMove(), ComputerMoveEnd::MoveMade);
  EXPECT_FALSE(search.PlayBestMoveSoFar(pos));
}

TEST_F(SearchTest, OnlyLegalMoveIsPlayed) {
  // Three king moves are generated; only the capture on b2 is legal.
  Load("k7/8/8/8/8/8/1r6/K1r5 w - -");
  ComputerMove();
  ASSERT_EQ(pos.ply, 1);
  EXPECT_EQ(pos.whiteKingSquare, Sq("b2"));
}

TEST_F(SearchTest, KillersAndLineOutliveTheSearchAndNewGame) {
  Load("r1bq1rk1/pppp1ppp/2n2n2/2b1p3/2B1P3/2NP1N2/PPP2PPP/R1BQ1RK1 b - - 0 6");
  ComputerMove();
  const SquarePair killer = search.ordering.killerMoves[2][0];
  const SquarePair expected = search.ordering.principalVariation[0][1];
  EXPECT_NE(killer.from, 0);
  EXPECT_NE(expected.from, 0);
  pos.NewGame();
  search.NewSearch();
  EXPECT_EQ(search.ordering.killerMoves[2][0].from, killer.from);
  EXPECT_EQ(search.ordering.principalVariation[0][1].to, expected.to);
}

// A side with no pseudo-legal move at all: king a8 walled in by its own
// pawns, which cannot move either.
TEST_F(SearchTest, NodeWithoutAnyMoveIsMateOrStalemate) {
  search.maxPly = 4;
  Load("KP6/PPn5/8/8/8/8/8/7k w - -");  // in check from the knight
  pos.GenerateMoves(1);
  ASSERT_EQ(pos.plyFirstMove[1], 0);
  EXPECT_EQ(search.AlphaBeta(pos, -32000, 32000, 1), -(32000 - 1));

  Load("KP6/PP6/8/8/8/8/2n5/7k w - -");
  EXPECT_EQ(search.AlphaBeta(pos, -32000, 32000, 1), 0);
}

TEST_F(SearchTest, FullMoveStackLeavesTheNodeUnexpanded) {
  Load("4k3/8/8/3q4/8/8/3R4/4K3 w - -");
  search.maxPly = 4;
  const Int16 atRest = search.evaluation.Assessment(pos, -32000, 32000, kWhite);
  EXPECT_GT(search.AlphaBeta(pos, -32000, 32000, 1), atRest + 500);  // it sees Rxd5

  pos.plyFirstMove[0] = kMoveStackEntries - 3;
  EXPECT_EQ(search.AlphaBeta(pos, -32000, 32000, 1), atRest);
}

TEST_F(SearchTest, NextMoveTakesHighestKeyFirstLowestIndexOnTies) {
  pos.NewGame();
  pos.plyFirstMove[0] = 0;
  pos.plyFirstMove[1] = 4;
  const Int16 keys[] = {5, 9, 9, -12};
  for (int i = 0; i < 4; ++i) pos.moveStack[i].sortKey = keys[i];
  std::vector<int> order;
  for (int m = Search::NextMove(pos); m >= 0; m = Search::NextMove(pos)) order.push_back(m);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 3}));
  EXPECT_TRUE(std::all_of(pos.moveStack, pos.moveStack + 4, [](const MoveEntry& m) { return m.sortKey == kTried; }));
}

TEST_F(SearchTest, CopyPrincipalVariationTakesTheLineBelowUpToItsEnd) {
  pos.NewGame();
  pos.ply = 2;
  pos.moveStack[7].from = 31;
  pos.moveStack[7].to = 41;
  search.ordering.principalVariation[3][3] = SquarePair{81, 71};
  search.ordering.principalVariation[3][4] = SquarePair{32, 42};
  search.ordering.principalVariation[3][5] = SquarePair{0, 0};
  search.ordering.principalVariation[3][6] = SquarePair{55, 66};  // beyond the end: not copied
  search.ordering.principalVariation[2][6] = SquarePair{0, 0};
  search.CopyPrincipalVariation(pos, 7);
  EXPECT_EQ(search.ordering.principalVariation[2][2].from, 31);
  EXPECT_EQ(search.ordering.principalVariation[2][3].from, 81);
  EXPECT_EQ(search.ordering.principalVariation[2][4].to, 42);
  EXPECT_EQ(search.ordering.principalVariation[2][5].from, 0);
  EXPECT_EQ(search.ordering.principalVariation[2][6].from, 0);
}

}  // namespace
}  // namespace chess

// The search through small positions: mates, positions without a legal
// move, the key that ends the computer's turn, and the pieces the search is
// built from.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "chess/engine/board.h"
#include "chess/engine/evaluation.h"
#include "chess/engine/host.h"
#include "chess/engine/search.h"
#include "engine_test_util.h"

namespace chess {
namespace {

using test::Load;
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

class Search : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeProgram::keysWaiting = 0;
    FakeProgram::keyChecks = 0;
    FakeProgram::keyArrivesAtCheck = -1;
    FakeProgram::cursor.clear();
    FakeProgram::lines.clear();
    host = EngineHost{&FakeProgram::TakeKey, &FakeProgram::Locate, &FakeProgram::PrintLine};
  }
  void TearDown() override { host = EngineHost{}; }

  static std::vector<Int16> Board() { return {board, board + kBoardEntries}; }
};

TEST_F(Search, MateInOneIsPlayedAndAnnounced) {
  Load("6k1/5ppp/8/8/8/8/8/4R1K1 w - -");
  EXPECT_EQ(ComputerMove(), ComputerMoveEnd::MoveMade);
  EXPECT_EQ(ply, 1);
  EXPECT_EQ(board[Sq("e8")], kRook);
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
TEST_F(Search, StandPatInCheckHidesThisMateInTwo) {
  Load("k7/8/2K5/8/8/8/8/7R w - -");
  ComputerMove();
  EXPECT_EQ(ply, 1);
  EXPECT_TRUE(FakeProgram::lines.empty());
}

TEST_F(Search, NoLegalMoveMeansNoMoveAndNoMessage) {
  for (const char* fen : {"7k/8/8/8/8/8/6q1/5b1K w - -",     // checkmated
                          "7k/8/8/8/8/8/5q2/7K w - -"}) {    // stalemated
    Load(fen);
    const std::vector<Int16> before = Board();
    EXPECT_EQ(ComputerMove(), ComputerMoveEnd::NoLegalMove) << fen;
    EXPECT_EQ(ply, 0) << fen;
    EXPECT_EQ(Board(), before) << fen;
    EXPECT_TRUE(FakeProgram::lines.empty()) << fen;
  }
}

TEST_F(Search, KingAlreadyCapturableIsCheckmate) {
  Load("4k3/8/8/8/8/8/8/4RK2 w - -");
  EXPECT_EQ(ComputerMove(), ComputerMoveEnd::KingCapturable);
  EXPECT_EQ(ply, 0);
  EXPECT_EQ(FakeProgram::lines, std::vector<std::string>{" Checkmate!"});
}

TEST_F(Search, KeyWaitingBeforeTheSearchIsDiscarded) {
  Load("4k3/8/8/3q4/8/8/3R4/4K3 w - -");
  FakeProgram::keysWaiting = 2;
  EXPECT_EQ(ComputerMove(), ComputerMoveEnd::MoveMade);
  EXPECT_EQ(ply, 1);
  EXPECT_EQ(board[Sq("d5")], kRook);  // and it takes the queen
  EXPECT_EQ(FakeProgram::keysWaiting, 0);
}

TEST_F(Search, KeyPressedDuringTheSearchEndsItWithoutAMove) {
  Load("4k3/8/8/3q4/8/8/3R4/4K3 w - -");
  const std::vector<Int16> before = Board();
  FakeProgram::keyArrivesAtCheck = 6;  // the first check empties the buffer
  EXPECT_EQ(ComputerMove(), ComputerMoveEnd::KeyPressed);
  EXPECT_EQ(ply, 0);
  EXPECT_EQ(sideToMove, kWhite);
  EXPECT_EQ(Board(), before);
  EXPECT_EQ(FakeProgram::keyChecks, 6);
  EXPECT_EQ(FakeProgram::keysWaiting, 0);  // the key was taken
}

// After the key, the program may have the best root move found so far made:
// in a later iteration that is the queen capture; before any root move was
// searched there is none.
TEST_F(Search, BestMoveSoFarAfterTheKey) {
  Load("4k3/8/8/3q4/8/8/3R4/4K3 w - -");
  const std::vector<Int16> before = Board();
  FakeProgram::keyArrivesAtCheck = 2;  // before the first root move
  EXPECT_EQ(ComputerMove(), ComputerMoveEnd::KeyPressed);
  EXPECT_FALSE(PlayBestMoveSoFar());
  EXPECT_EQ(ply, 0);
  EXPECT_EQ(Board(), before);

  FakeProgram::keyChecks = 0;
  FakeProgram::keyArrivesAtCheck = 2 + plyFirstMove[1] + 3;  // a few moves into iteration 2
  EXPECT_EQ(ComputerMove(), ComputerMoveEnd::KeyPressed);
  ASSERT_TRUE(PlayBestMoveSoFar());
  EXPECT_EQ(ply, 1);
  EXPECT_EQ(sideToMove, kBlack);
  EXPECT_EQ(board[Sq("d5")], kRook);
  EXPECT_EQ(FakeProgram::cursor.back(), (std::pair{18, 51}));
  EXPECT_FALSE(PlayBestMoveSoFar());  // made once only

  // A search that ended by itself leaves nothing to play.
  Load("4k3/8/8/3q4/8/8/3R4/4K3 w - -");
  EXPECT_EQ(ComputerMove(), ComputerMoveEnd::MoveMade);
  EXPECT_FALSE(PlayBestMoveSoFar());
}

TEST_F(Search, OnlyLegalMoveIsPlayed) {
  // Three king moves are generated; only the capture on b2 is legal.
  Load("k7/8/8/8/8/8/1r6/K1r5 w - -");
  ComputerMove();
  ASSERT_EQ(ply, 1);
  EXPECT_EQ(whiteKingSquare, Sq("b2"));
}

TEST_F(Search, KillersAndLineOutliveTheSearchAndNewGame) {
  Load("r1bq1rk1/pppp1ppp/2n2n2/2b1p3/2B1P3/2NP1N2/PPP2PPP/R1BQ1RK1 b - - 0 6");
  ComputerMove();
  const SquarePair killer = killerMoves[2][0];
  const SquarePair expected = principalVariation[0][1];
  EXPECT_NE(killer.from, 0);
  EXPECT_NE(expected.from, 0);
  NewGame();
  EXPECT_EQ(killerMoves[2][0].from, killer.from);
  EXPECT_EQ(principalVariation[0][1].to, expected.to);
}

// A side with no pseudo-legal move at all: king a8 walled in by its own
// pawns, which cannot move either.
TEST_F(Search, NodeWithoutAnyMoveIsMateOrStalemate) {
  maxPly = 4;
  Load("KP6/PPn5/8/8/8/8/8/7k w - -");  // in check from the knight
  GenerateMoves(1);
  ASSERT_EQ(plyFirstMove[1], 0);
  EXPECT_EQ(AlphaBeta(-32000, 32000, 1), -(32000 - 1));

  Load("KP6/PP6/8/8/8/8/2n5/7k w - -");
  EXPECT_EQ(AlphaBeta(-32000, 32000, 1), 0);
}

TEST_F(Search, FullMoveStackLeavesTheNodeUnexpanded) {
  Load("4k3/8/8/3q4/8/8/3R4/4K3 w - -");
  maxPly = 4;
  const Int16 atRest = Assessment(-32000, 32000, kWhite);
  EXPECT_GT(AlphaBeta(-32000, 32000, 1), atRest + 500);  // it sees Rxd5

  plyFirstMove[0] = kMoveStackEntries - 3;
  EXPECT_EQ(AlphaBeta(-32000, 32000, 1), atRest);
}

TEST_F(Search, NextMoveTakesHighestKeyFirstLowestIndexOnTies) {
  NewGame();
  plyFirstMove[0] = 0;
  plyFirstMove[1] = 4;
  const Int16 keys[] = {5, 9, 9, -12};
  for (int i = 0; i < 4; ++i) moveStack[i].sortKey = keys[i];
  std::vector<int> order;
  for (int m = NextMove(); m >= 0; m = NextMove()) order.push_back(m);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 3}));
  EXPECT_TRUE(std::all_of(moveStack, moveStack + 4, [](const MoveEntry& m) { return m.sortKey == kTried; }));
}

TEST_F(Search, CopyPrincipalVariationTakesTheLineBelowUpToItsEnd) {
  NewGame();
  ply = 2;
  moveStack[7].from = 31;
  moveStack[7].to = 41;
  principalVariation[3][3] = SquarePair{81, 71};
  principalVariation[3][4] = SquarePair{32, 42};
  principalVariation[3][5] = SquarePair{0, 0};
  principalVariation[3][6] = SquarePair{55, 66};  // beyond the end: not copied
  principalVariation[2][6] = SquarePair{0, 0};
  CopyPrincipalVariation(7);
  EXPECT_EQ(principalVariation[2][2].from, 31);
  EXPECT_EQ(principalVariation[2][3].from, 81);
  EXPECT_EQ(principalVariation[2][4].to, 42);
  EXPECT_EQ(principalVariation[2][5].from, 0);
  EXPECT_EQ(principalVariation[2][6].from, 0);
}

}  // namespace
}  // namespace chess

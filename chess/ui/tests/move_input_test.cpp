/*
 * Checks TryHumanMove on positions loaded from FEN: which moves are made, refused after being
 * made, or never generated, what a chosen square then holds, whose turn follows, and that refused
 * moves leave the position intact and two humans' moves chain from ply 1.
 */
#include "chess/ui/move_input.h"

#include <gtest/gtest.h>

#include <string>

#include "chess/engine/board.h"
#include "chess/engine/testkit/fen.h"

namespace chess::ui {
namespace {

// Board index of a square name: "e2" gives 10 * (1 + 2) + 5 = 35, the same 10 * (rank + 1) + file
// that ClickedSquare returns.
constexpr int Sq(const char* name) { return 10 * (name[1] - '1' + 2) + (name[0] - 'a' + 1); }

struct MoveCase {
  const char* what;
  const char* fen;
  const char* from;
  const char* to;
  HumanMoveResult result;
  const char* square;  // a square to look at afterwards
  int piece;           // what it then holds
};

TEST(ChessHumanMove, MatchedMadeOrRefused) {
  const MoveCase cases[] = {
      {"pawn double step", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2", "e4",
       HumanMoveResult::Made, "e4", kPawn},
      {"no generated move", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2", "e5",
       HumanMoveResult::NotGenerated, "e2", kPawn},
      {"pinned knight", "4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1", "e2", "c3", HumanMoveResult::LeavesKingAttacked,
       "e2", kKnight},
      {"king into check", "4k3/8/8/8/8/8/r7/4K3 w - - 0 1", "e1", "e2", HumanMoveResult::LeavesKingAttacked,
       "e1", kKing},
      {"castling through an attacked square", "4kr2/8/8/8/8/8/8/4K2R w K - 0 1", "e1", "g1",
       HumanMoveResult::NotGenerated, "h1", kRook},
      {"castling king side", "4k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1", "g1", HumanMoveResult::Made, "f1", kRook},
      {"castling queen side, black", "r3k3/8/8/8/8/8/8/4K3 b q - 0 1", "e8", "c8", HumanMoveResult::Made, "d8",
       -kRook},
      {"en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5", "d6", HumanMoveResult::Made, "d5", kEmpty},
      {"promotion becomes a queen", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7", "a8", HumanMoveResult::Made, "a8",
       kQueen},
      {"capturing promotion, black", "4k3/8/8/8/8/8/7p/4K1N1 b - - 0 1", "h2", "g1", HumanMoveResult::Made, "g1",
       -kQueen},
  };
  // Each case loads its own position, so no case depends on the one before.
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    ASSERT_TRUE(LoadFen(c.fen, &error)) << error;
    // The side to move before the try; a made move must pass the turn, and every other result
    // keeps it.
    const Int16 mover = sideToMove;
    EXPECT_EQ(TryHumanMove(Sq(c.from), Sq(c.to)), c.result);
    EXPECT_EQ(board[Sq(c.square)], c.piece);
    if (c.result == HumanMoveResult::Made) {
      EXPECT_EQ(sideToMove, -mover);
      EXPECT_EQ(ply, 1);
    } else {
      EXPECT_EQ(sideToMove, mover);  // the same side chooses again
    }
  }
}

// A refused knight move is taken back in full: every board entry and the white king's square match
// the earlier copy, so a legal king move then succeeds.
TEST(ChessHumanMove, RefusedMoveLeavesThePositionForTheNextTry) {
  ASSERT_TRUE(LoadFen("4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1"));
  Int16 before[kBoardEntries];
  std::copy(std::begin(board), std::end(board), before);
  EXPECT_EQ(TryHumanMove(Sq("e2"), Sq("c3")), HumanMoveResult::LeavesKingAttacked);
  EXPECT_TRUE(std::equal(std::begin(board), std::end(board), before));
  EXPECT_EQ(whiteKingSquare, Sq("e1"));
  EXPECT_EQ(TryHumanMove(Sq("e1"), Sq("d2")), HumanMoveResult::Made);
  EXPECT_EQ(whiteKingSquare, Sq("d2"));
}

TEST(ChessHumanMove, TwoHumansAlternateFromPlyOne) {
  // In two-player mode each move is made from the position the last one
  // left at ply 1; en passant must still be seen there.
  NewGame();
  EXPECT_EQ(TryHumanMove(Sq("e2"), Sq("e4")), HumanMoveResult::Made);
  EXPECT_EQ(TryHumanMove(Sq("a7"), Sq("a6")), HumanMoveResult::Made);
  EXPECT_EQ(TryHumanMove(Sq("e4"), Sq("e5")), HumanMoveResult::Made);
  EXPECT_EQ(TryHumanMove(Sq("d7"), Sq("d5")), HumanMoveResult::Made);
  // The a6 reply puts White's pawn on e5 before d7-d5, so e5-d6 is made only if that double step
  // is seen as allowing en passant at ply 1.
  EXPECT_EQ(TryHumanMove(Sq("e5"), Sq("d6")), HumanMoveResult::Made);
  EXPECT_EQ(board[Sq("d5")], kEmpty);
  EXPECT_EQ(board[Sq("d6")], kPawn);
}

}  // namespace
}  // namespace chess::ui

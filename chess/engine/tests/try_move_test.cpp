// A human's move on the position: matched against the generated moves,
// made, and refused when it leaves the mover's king attacked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "chess/engine/position.h"
#include "chess/engine/testkit/fen.h"
#include "engine_test_util.h"

namespace chess {
namespace {

using test::Sq;

struct MoveCase {
  const char* what;
  const char* fen;
  const char* from;
  const char* to;
  MoveTry result;
  const char* square;  // a square to look at afterwards
  int piece;           // what it then holds
};

TEST(TryMove, MatchedMadeOrRefused) {
  const MoveCase cases[] = {
      {"pawn double step", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2", "e4",
       MoveTry::Made, "e4", kPawn},
      {"no generated move", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2", "e5",
       MoveTry::NotGenerated, "e2", kPawn},
      {"pinned knight", "4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1", "e2", "c3", MoveTry::LeavesKingAttacked,
       "e2", kKnight},
      {"king into check", "4k3/8/8/8/8/8/r7/4K3 w - - 0 1", "e1", "e2", MoveTry::LeavesKingAttacked,
       "e1", kKing},
      {"castling through an attacked square", "4kr2/8/8/8/8/8/8/4K2R w K - 0 1", "e1", "g1",
       MoveTry::NotGenerated, "h1", kRook},
      {"castling king side", "4k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1", "g1", MoveTry::Made, "f1", kRook},
      {"castling queen side, black", "r3k3/8/8/8/8/8/8/4K3 b q - 0 1", "e8", "c8", MoveTry::Made, "d8",
       -kRook},
      {"en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5", "d6", MoveTry::Made, "d5", kEmpty},
      {"promotion becomes a queen", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7", "a8", MoveTry::Made, "a8",
       kQueen},
      {"capturing promotion, black", "4k3/8/8/8/8/8/7p/4K1N1 b - - 0 1", "h2", "g1", MoveTry::Made, "g1",
       -kQueen},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    Position pos;
    test::Load(pos, c.fen);
    const Int16 mover = pos.sideToMove;
    EXPECT_EQ(pos.TryMove(Sq(c.from), Sq(c.to)), c.result);
    EXPECT_EQ(pos.board[Sq(c.square)], c.piece);
    if (c.result == MoveTry::Made) {
      EXPECT_EQ(pos.sideToMove, -mover);
      EXPECT_EQ(pos.ply, 1);
    } else {
      EXPECT_EQ(pos.sideToMove, mover);  // the same side chooses again
    }
  }
}

TEST(TryMove, RefusedMoveLeavesThePositionForTheNextTry) {
  Position pos;
  test::Load(pos, "4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1");
  Int16 before[kBoardEntries];
  std::copy(std::begin(pos.board), std::end(pos.board), before);
  EXPECT_EQ(pos.TryMove(Sq("e2"), Sq("c3")), MoveTry::LeavesKingAttacked);
  EXPECT_TRUE(std::equal(std::begin(pos.board), std::end(pos.board), before));
  EXPECT_EQ(pos.whiteKingSquare, Sq("e1"));
  EXPECT_EQ(pos.TryMove(Sq("e1"), Sq("d2")), MoveTry::Made);
  EXPECT_EQ(pos.whiteKingSquare, Sq("d2"));
}

TEST(TryMove, TwoHumansAlternateFromPlyOne) {
  // In two-player mode each move is made from the position the last one
  // left at ply 1; en passant must still be seen there.
  Position pos;
  pos.NewGame();
  EXPECT_EQ(pos.TryMove(Sq("e2"), Sq("e4")), MoveTry::Made);
  EXPECT_EQ(pos.TryMove(Sq("a7"), Sq("a6")), MoveTry::Made);
  EXPECT_EQ(pos.TryMove(Sq("e4"), Sq("e5")), MoveTry::Made);
  EXPECT_EQ(pos.TryMove(Sq("d7"), Sq("d5")), MoveTry::Made);
  EXPECT_EQ(pos.TryMove(Sq("e5"), Sq("d6")), MoveTry::Made);
  EXPECT_EQ(pos.board[Sq("d5")], kEmpty);
  EXPECT_EQ(pos.board[Sq("d6")], kPawn);
}

}  // namespace
}  // namespace chess

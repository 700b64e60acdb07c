// What perft cannot see: the order and keys of the stored moves, the fields
// the make routine relies on, castling through the move counters, the
// mobility sum and a full move stack.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "chess/engine/board.h"
#include "engine_test_util.h"

namespace chess {
namespace {

using test::CurrentList;
using test::Find;
using test::Load;
using test::Sq;

std::vector<std::pair<int, int>> FromTo() {
  std::vector<std::pair<int, int>> moves;
  for (const MoveEntry& m : CurrentList()) moves.emplace_back(m.from, m.to);
  return moves;
}

TEST(GenerateMoves, StartPositionInSquareOrderAndNoneWithoutDepth) {
  NewGame();
  GenerateMoves(1);
  std::vector<std::pair<int, int>> expected = {{Sq("b1"), Sq("a3")}, {Sq("b1"), Sq("c3")},
                                               {Sq("g1"), Sq("f3")}, {Sq("g1"), Sq("h3")}};
  for (int file = 1; file <= 8; ++file) {
    expected.emplace_back(30 + file, 40 + file);
    expected.emplace_back(30 + file, 50 + file);
  }
  EXPECT_EQ(FromTo(), expected);
  EXPECT_EQ(materialBalance[0], 0);
  EXPECT_EQ(officerMaterial[0], 6500);

  GenerateMoves(0);
  EXPECT_TRUE(CurrentList().empty());
}

TEST(GenerateMoves, DoubleStepCarriesThePassedSquareForOneReply) {
  Load("4k3/3p4/8/4P3/8/8/8/4K3 b - -");
  GenerateMoves(1);
  const int single = Find(Sq("d7"), Sq("d6"));
  const int twice = Find(Sq("d7"), Sq("d5"));
  ASSERT_EQ(twice, single + 1);
  EXPECT_EQ(moveStack[single].enPassant, 0);
  EXPECT_EQ(moveStack[twice].enPassant, Sq("d6"));

  PerformMove(twice);
  EXPECT_EQ(enPassantSquare[ply], Sq("d6"));
  GenerateMoves(0);  // the en-passant capture comes also without quiet moves
  const int capture = Find(Sq("e5"), Sq("d6"));
  ASSERT_GE(capture, 0);
  EXPECT_EQ(moveStack[capture].captured, kPawn);
  EXPECT_EQ(moveStack[capture].enPassant, Sq("d5"));
  EXPECT_EQ(moveStack[capture].sortKey, 100);

  const int balance = materialBalance[ply];
  const int officers = officerMaterial[ply];
  PerformMove(capture);
  EXPECT_EQ(board[Sq("d5")], kEmpty);
  EXPECT_EQ(board[Sq("d6")], kPawn);
  EXPECT_EQ(materialBalance[ply], -balance - 100);
  EXPECT_EQ(officerMaterial[ply], officers);
  TakeBackMove(capture);
  EXPECT_EQ(board[Sq("d5")], -kPawn);
  EXPECT_EQ(board[Sq("d6")], kEmpty);

  // Any other reply ends the chance.
  GenerateMoves(1);
  PerformMove(Find(Sq("e1"), Sq("e2")));
  EXPECT_EQ(enPassantSquare[ply], 0);
}

TEST(GenerateMoves, PromotionsQueenKnightBishopRookEvenWithoutDepth) {
  Load("3r3k/4P3/8/8/8/8/8/K7 w - -");
  GenerateMoves(0);
  const std::vector<MoveEntry> list = CurrentList();
  ASSERT_EQ(list.size(), 8u);  // e8 straight, then d8 with capture
  const Int16 order[] = {kQueen, kKnight, kBishop, kRook};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list[i].to, Sq("e8"));
    EXPECT_EQ(list[i].promotion, order[i]);
    EXPECT_EQ(list[i].sortKey, 0);
    EXPECT_EQ(list[4 + i].to, Sq("d8"));
    EXPECT_EQ(list[4 + i].promotion, order[i]);
    EXPECT_EQ(list[4 + i].captured, kRook);
    EXPECT_EQ(list[4 + i].sortKey, 500 - 12);
  }

  const int balance = materialBalance[0];
  PerformMove(plyFirstMove[0] + 5);  // exd8=N
  EXPECT_EQ(board[Sq("d8")], kKnight);
  EXPECT_EQ(materialBalance[1], -(balance + 500 + 325 - 100));
  EXPECT_EQ(officerMaterial[1], 500 - 500 + 325);
  TakeBackMove(plyFirstMove[0] + 5);
  EXPECT_EQ(board[Sq("e7")], kPawn);
  EXPECT_EQ(board[Sq("d8")], -kRook);
}

TEST(GenerateMoves, CastlingMovesTheRookAndTakesBackWhole) {
  Load("r3k2r/8/8/8/8/8/8/R3K2R w KQkq -");
  GenerateMoves(1);
  const int shortCastle = Find(Sq("e1"), Sq("g1"));
  const int longCastle = Find(Sq("e1"), Sq("c1"));
  ASSERT_GE(shortCastle, 0);
  ASSERT_GE(longCastle, 0);
  EXPECT_EQ(moveStack[shortCastle].castling, 1);
  EXPECT_EQ(moveStack[longCastle].castling, 2);
  // Castling comes last in the list.
  EXPECT_EQ(longCastle, plyFirstMove[1] - 1);

  PerformMove(shortCastle);
  EXPECT_EQ(board[Sq("g1")], kKing);
  EXPECT_EQ(board[Sq("f1")], kRook);
  EXPECT_EQ(board[Sq("h1")], kEmpty);
  EXPECT_EQ(whiteKingSquare, Sq("g1"));
  EXPECT_EQ(hasCastled[2], -1);
  EXPECT_EQ(squareMoveCount[Sq("h1")], 0);  // the rook's squares keep their counters
  TakeBackMove(shortCastle);
  EXPECT_EQ(board[Sq("e1")], kKing);
  EXPECT_EQ(board[Sq("h1")], kRook);
  EXPECT_EQ(board[Sq("f1")], kEmpty);
  EXPECT_EQ(hasCastled[2], 0);

  PerformMove(longCastle);
  EXPECT_EQ(board[Sq("c1")], kKing);
  EXPECT_EQ(board[Sq("d1")], kRook);
  EXPECT_EQ(board[Sq("a1")], kEmpty);
}

struct CastlingCase {
  const char* fen;
  bool kingSide;
  bool queenSide;
};

class CastlingRights : public ::testing::TestWithParam<CastlingCase> {};

TEST_P(CastlingRights, FollowsCountersAndAttacks) {
  Load(GetParam().fen);
  GenerateMoves(0);  // castling is offered also in the capture-only lists
  EXPECT_EQ(Find(Sq("e1"), Sq("g1")) >= 0, GetParam().kingSide);
  EXPECT_EQ(Find(Sq("e1"), Sq("c1")) >= 0, GetParam().queenSide);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CastlingRights,
    ::testing::Values(CastlingCase{"4k3/8/8/8/8/8/8/R3K2R w KQ -", true, true},
                      CastlingCase{"4k3/8/8/8/8/8/8/R3K2R w K -", true, false},
                      CastlingCase{"4k3/8/8/8/8/8/8/R3K2R w - -", false, false},
                      CastlingCase{"4k3/8/8/8/8/8/8/R3K1NR w KQ -", false, true},   // blocked
                      CastlingCase{"4k3/8/8/8/8/8/8/R3K2B w KQ -", false, true},    // no rook
                      CastlingCase{"4k3/8/8/8/4r3/8/8/R3K2R w KQ -", false, false}, // in check
                      CastlingCase{"4k3/8/8/8/5r2/8/8/R3K2R w KQ -", false, true},  // f1 attacked
                      CastlingCase{"4k3/8/8/8/1r6/8/8/R3K2R w KQ -", true, true},   // b1 may be
                      CastlingCase{"4k3/8/8/8/6r1/8/8/R3K2R w KQ -", false, true},  // g1 attacked
                      CastlingCase{"4k3/8/8/8/3r4/8/8/R3K2R w KQ -", true, false},  // d1 attacked
                      CastlingCase{"4k3/8/8/8/2r5/8/8/R3K2R w KQ -", true, false}   // c1 attacked
                      ));

TEST(GenerateMoves, ARookThatLeftAndCameBackBlocksCastling) {
  Load("4k3/8/8/8/8/8/8/R3K2R w KQ -");
  GenerateMoves(1);
  PerformMove(Find(Sq("h1"), Sq("h2")));
  GenerateMoves(1);
  PerformMove(Find(Sq("e8"), Sq("d8")));
  GenerateMoves(1);
  PerformMove(Find(Sq("h2"), Sq("h1")));
  GenerateMoves(1);
  PerformMove(Find(Sq("d8"), Sq("e8")));
  GenerateMoves(1);
  EXPECT_LT(Find(Sq("e1"), Sq("g1")), 0);
  EXPECT_GE(Find(Sq("e1"), Sq("c1")), 0);
}

TEST(GenerateMoves, KnightInTheCornerAndRaysStopAtTheEdge) {
  Load("7k/8/8/8/8/8/8/N6K w - -");
  GenerateMoves(1);
  std::vector<std::pair<int, int>> knight;
  for (const auto& [from, to] : FromTo()) {
    if (from == Sq("a1")) knight.emplace_back(from, to);
  }
  EXPECT_EQ(knight, (std::vector<std::pair<int, int>>{{Sq("a1"), Sq("b3")}, {Sq("a1"), Sq("c2")}}));
}

TEST(StoreCapture, KeysByVictimAndAttackerNeverAKing) {
  Load("4k3/8/8/3q4/2P5/8/8/3QK3 w - -");
  GenerateMoves(1);
  EXPECT_EQ(moveStack[Find(Sq("c4"), Sq("d5"))].sortKey, 900 - 12);
  EXPECT_EQ(moveStack[Find(Sq("d1"), Sq("d5"))].sortKey, 900 - 112);

  Load("4k3/8/8/8/8/8/8/4RK2 w - -");
  GenerateMoves(1);
  EXPECT_LT(Find(Sq("e1"), Sq("e8")), 0);
}

TEST(SortKeys, RecaptureBonusPrincipalVariationAndKillers) {
  Load("3qk3/8/8/3p4/4P3/2N5/8/4K3 w - -");
  GenerateMoves(1);
  PerformMove(Find(Sq("e4"), Sq("d5")));  // ply 1: exd5
  GenerateMoves(1);
  // At ply 1 the own previous move is unknown: no bonus.
  EXPECT_EQ(moveStack[Find(Sq("d8"), Sq("d5"))].sortKey, 100 - 112);
  PerformMove(Find(Sq("d8"), Sq("d5")));  // ply 2: Qxd5

  principalVariation[0][2] = SquarePair{static_cast<Int16>(Sq("c3")), static_cast<Int16>(Sq("a4"))};
  killerMoves[2][0] = SquarePair{static_cast<Int16>(Sq("c3")), static_cast<Int16>(Sq("b5"))};
  killerMoves[2][1] = SquarePair{static_cast<Int16>(Sq("c3")), static_cast<Int16>(Sq("e2"))};
  GenerateMoves(1);
  // Nxd5 continues the exchange on White's own last square.
  EXPECT_EQ(moveStack[Find(Sq("c3"), Sq("d5"))].sortKey, 900 - 40 + 300);
  EXPECT_EQ(moveStack[Find(Sq("c3"), Sq("a4"))].sortKey, 500);
  EXPECT_EQ(moveStack[Find(Sq("c3"), Sq("b5"))].sortKey, 250);
  EXPECT_EQ(moveStack[Find(Sq("c3"), Sq("e2"))].sortKey, 150);
  EXPECT_EQ(moveStack[Find(Sq("c3"), Sq("b1"))].sortKey, 0);

  // The same memory raises a capture as well.
  principalVariation[0][2] = SquarePair{static_cast<Int16>(Sq("c3")), static_cast<Int16>(Sq("d5"))};
  GenerateMoves(1);
  EXPECT_EQ(moveStack[Find(Sq("c3"), Sq("d5"))].sortKey, 900 - 40 + 300 + 500);
}

TEST(GenerateMoves, MobilitySumsRookAndBishopQuietTargets) {
  Load("4k3/8/8/8/8/8/8/R3KB2 w - -");
  GenerateMoves(1);
  int expected = 0;
  for (const MoveEntry& m : CurrentList()) {
    if (m.from == Sq("a1") || m.from == Sq("f1")) expected += centreTable[m.to];
  }
  EXPECT_GT(expected, 0);
  EXPECT_EQ(mobility[0], expected);
  GenerateMoves(0);
  EXPECT_EQ(mobility[0], 0);
}

TEST(GenerateMoves, FullMoveStackCutsTheListShort) {
  NewGame();
  plyFirstMove[0] = kMoveStackEntries - 5;
  EXPECT_FALSE(GenerateMoves(1));
  EXPECT_EQ(moveCount, kMoveStackEntries);
  EXPECT_EQ(plyFirstMove[1], kMoveStackEntries);
  EXPECT_EQ(moveStack[kMoveStackEntries - 1].from, Sq("a2"));  // the first five, in order
  EXPECT_EQ(moveStack[kMoveStackEntries - 1].to, Sq("a3"));

  plyFirstMove[0] = 0;
  EXPECT_TRUE(GenerateMoves(1));
}

TEST(SquareAttacked, KingsPawnsKnightsAndRays) {
  Load("8/8/8/3k4/8/1N6/4P3/R3K3 w - -");
  struct Case {
    const char* square;
    int side;
    Int16 expected;
  } cases[] = {
      {"d4", kBlack, -1},  // next to the black king
      {"d3", kBlack, 0},   // two away in line with it
      {"d3", kWhite, -1},  // pawn e2
      {"f3", kWhite, -1},  // pawn e2
      {"e3", kWhite, 0},   // straight ahead of the pawn
      {"d4", kWhite, -1},  // knight b3
      {"b5", kWhite, 0},   // in line with the knight, which never attacks along a ray
      {"a8", kWhite, -1},  // rook a1 along the file
      {"b1", kWhite, -1},  // rook a1 along the rank
      {"h1", kWhite, 0},   // the rook's ray stops at the king, three steps away
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SquareAttacked(Sq(c.square), c.side), c.expected) << c.square;
  }
}

}  // namespace
}  // namespace chess

// What perft cannot see: the order and keys of the stored moves, the fields
// the make routine relies on, castling through the move counters, the
// mobility sum and a full move stack.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "chess/engine/position.h"
#include "engine_test_util.h"

namespace chess {
namespace {

using test::CurrentList;
using test::Find;
using test::Load;
using test::Sq;

// Checks GenerateMoves, PerformMove, TakeBackMove and SquareAttacked on small positions. It looks
// at what perft counts cannot show: the order of the list, sort keys, the fields a move entry
// carries, the incremental material and the mobility sum. Each test loads a position, generates
// the list of the current ply and then finds moves by from and to squares in that list. It makes a
// move by its index into moveStack, so Find and PerformMove are only valid after a GenerateMoves
// at the same ply. Capture-only lists (depth 0) are checked beside full ones, and the move stack
// is driven to its limit.
std::vector<std::pair<int, int>> FromTo(const Position& pos) {
  std::vector<std::pair<int, int>> moves;
  for (const MoveEntry& m : CurrentList(pos)) moves.emplace_back(m.from, m.to);
  return moves;
}

TEST(GenerateMoves, StartPositionInSquareOrderAndNoneWithoutDepth) {
  Position pos;
  pos.NewGame();
  pos.GenerateMoves(1);
  std::vector<std::pair<int, int>> expected = {{Sq("b1"), Sq("a3")}, {Sq("b1"), Sq("c3")},
                                               {Sq("g1"), Sq("f3")}, {Sq("g1"), Sq("h3")}};
  // Rank-2 squares are 30 + file (a2 = 31); each pawn gives its single step to 40 + file, then its
  // double step to 50 + file.
  for (int file = 1; file <= 8; ++file) {
    expected.emplace_back(30 + file, 40 + file);
    expected.emplace_back(30 + file, 50 + file);
  }
  EXPECT_EQ(FromTo(pos), expected);
  EXPECT_EQ(pos.materialBalance[0], 0);
  // 6500 is the non-pawn material of both sides together.
  EXPECT_EQ(pos.officerMaterial[0], 6500);

  // At the start no capture exists, so a depth-0 list is empty.
  pos.GenerateMoves(0);
  EXPECT_TRUE(CurrentList(pos).empty());
}

TEST(GenerateMoves, DoubleStepCarriesThePassedSquareForOneReply) {
  Position pos;
  Load(pos, "4k3/3p4/8/4P3/8/8/8/4K3 b - -");
  pos.GenerateMoves(1);
  const int single = Find(pos, Sq("d7"), Sq("d6"));
  const int twice = Find(pos, Sq("d7"), Sq("d5"));
  // The double step is stored right after the single step, and only it carries the passed-over
  // square.
  ASSERT_EQ(twice, single + 1);
  EXPECT_EQ(pos.moveStack[single].enPassant, 0);
  EXPECT_EQ(pos.moveStack[twice].enPassant, Sq("d6"));

  pos.PerformMove(twice);
  EXPECT_EQ(pos.enPassantSquare[pos.ply], Sq("d6"));
  pos.GenerateMoves(0);  // the en-passant capture comes also without quiet moves
  const int capture = Find(pos, Sq("e5"), Sq("d6"));
  ASSERT_GE(capture, 0);
  EXPECT_EQ(pos.moveStack[capture].captured, kPawn);
  // For an en-passant capture the field holds the square of the pawn taken (d5), not the target
  // square.
  EXPECT_EQ(pos.moveStack[capture].enPassant, Sq("d5"));
  // The key is the victim's 100 alone, with no attacker term, unlike the pawn captures below that
  // lose 12.
  EXPECT_EQ(pos.moveStack[capture].sortKey, 100);

  const int balance = pos.materialBalance[pos.ply];
  const int officers = pos.officerMaterial[pos.ply];
  pos.PerformMove(capture);
  EXPECT_EQ(pos.board[Sq("d5")], kEmpty);
  EXPECT_EQ(pos.board[Sq("d6")], kPawn);
  // Balance is kept from the side to move's view, so after White's gain of 100 it is negated for
  // Black: -(balance + 100).
  EXPECT_EQ(pos.materialBalance[pos.ply], -balance - 100);
  EXPECT_EQ(pos.officerMaterial[pos.ply], officers);
  pos.TakeBackMove(capture);
  EXPECT_EQ(pos.board[Sq("d5")], -kPawn);
  EXPECT_EQ(pos.board[Sq("d6")], kEmpty);

  // Any other reply ends the chance.
  pos.GenerateMoves(1);
  // The list was regenerated with depth 1 because the capture-only list made before holds no king
  // step.
  pos.PerformMove(Find(pos, Sq("e1"), Sq("e2")));
  EXPECT_EQ(pos.enPassantSquare[pos.ply], 0);
}

TEST(GenerateMoves, PromotionsQueenKnightBishopRookEvenWithoutDepth) {
  Position pos;
  Load(pos, "3r3k/4P3/8/8/8/8/8/K7 w - -");
  pos.GenerateMoves(0);
  const std::vector<MoveEntry> list = CurrentList(pos);
  ASSERT_EQ(list.size(), 8u);  // e8 straight, then d8 with capture
  // Each target gets the four promotions in this order: queen, knight, bishop, rook.
  const Int16 order[] = {kQueen, kKnight, kBishop, kRook};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list[i].to, Sq("e8"));
    EXPECT_EQ(list[i].promotion, order[i]);
    EXPECT_EQ(list[i].sortKey, 0);
    EXPECT_EQ(list[4 + i].to, Sq("d8"));
    EXPECT_EQ(list[4 + i].promotion, order[i]);
    EXPECT_EQ(list[4 + i].captured, kRook);
    // A capturing promotion keys like a pawn capture: victim 500 less 12 for the pawn.
    EXPECT_EQ(list[4 + i].sortKey, 500 - 12);
  }

  const int balance = pos.materialBalance[0];
  // Entry 5 is the second of the d8 group, so it promotes to a knight.
  pos.PerformMove(pos.plyFirstMove[0] + 5);  // exd8=N
  EXPECT_EQ(pos.board[Sq("d8")], kKnight);
  // White gains the rook (500) and a knight (325) and loses its pawn (100); at ply 1 Black is to
  // move, so the sum appears negated.
  EXPECT_EQ(pos.materialBalance[1], -(balance + 500 + 325 - 100));
  // Officers start at the black rook's 500 here; the rook goes and the new knight's 325 comes in.
  EXPECT_EQ(pos.officerMaterial[1], 500 - 500 + 325);
  pos.TakeBackMove(pos.plyFirstMove[0] + 5);
  // Taking back restores a pawn on e7, not the knight, and the captured rook on d8.
  EXPECT_EQ(pos.board[Sq("e7")], kPawn);
  EXPECT_EQ(pos.board[Sq("d8")], -kRook);
}

TEST(GenerateMoves, CastlingMovesTheRookAndTakesBackWhole) {
  Position pos;
  Load(pos, "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -");
  pos.GenerateMoves(1);
  const int shortCastle = Find(pos, Sq("e1"), Sq("g1"));
  const int longCastle = Find(pos, Sq("e1"), Sq("c1"));
  ASSERT_GE(shortCastle, 0);
  ASSERT_GE(longCastle, 0);
  // The castling field tells the make routine which rook to move: 1 for the king side, 2 for the
  // queen side.
  EXPECT_EQ(pos.moveStack[shortCastle].castling, 1);
  EXPECT_EQ(pos.moveStack[longCastle].castling, 2);
  // Castling comes last in the list.
  EXPECT_EQ(longCastle, pos.plyFirstMove[1] - 1);

  pos.PerformMove(shortCastle);
  EXPECT_EQ(pos.board[Sq("g1")], kKing);
  EXPECT_EQ(pos.board[Sq("f1")], kRook);
  EXPECT_EQ(pos.board[Sq("h1")], kEmpty);
  EXPECT_EQ(pos.whiteKingSquare, Sq("g1"));
  // hasCastled[2] records White's castling as -1 and returns to 0 on take back.
  EXPECT_EQ(pos.hasCastled[2], -1);
  EXPECT_EQ(pos.squareMoveCount[Sq("h1")], 0);  // the rook's squares keep their counters
  pos.TakeBackMove(shortCastle);
  EXPECT_EQ(pos.board[Sq("e1")], kKing);
  EXPECT_EQ(pos.board[Sq("h1")], kRook);
  EXPECT_EQ(pos.board[Sq("f1")], kEmpty);
  EXPECT_EQ(pos.hasCastled[2], 0);

  // After the take back, long castling can be made from the same list and moves the a1 rook to d1.
  pos.PerformMove(longCastle);
  EXPECT_EQ(pos.board[Sq("c1")], kKing);
  EXPECT_EQ(pos.board[Sq("d1")], kRook);
  EXPECT_EQ(pos.board[Sq("a1")], kEmpty);
}

struct CastlingCase {
  const char* fen;
  bool kingSide;
  bool queenSide;
};

class CastlingRights : public ::testing::TestWithParam<CastlingCase> {};

TEST_P(CastlingRights, FollowsCountersAndAttacks) {
  Position pos;
  Load(pos, GetParam().fen);
  pos.GenerateMoves(0);  // castling is offered also in the capture-only lists
  EXPECT_EQ(Find(pos, Sq("e1"), Sq("g1")) >= 0, GetParam().kingSide);
  EXPECT_EQ(Find(pos, Sq("e1"), Sq("c1")) >= 0, GetParam().queenSide);
}

// Rights come from the counters set by LoadFen. A blocker or a missing rook stops castling on that
// side, and a check stops both. An attack on a square the king crosses or lands on also stops that
// side. b1 is crossed only by the rook, so an attack on it leaves long castling offered.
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
  Position pos;
  Load(pos, "4k3/8/8/8/8/8/8/R3K2R w KQ -");
  pos.GenerateMoves(1);
  // The rook's trip h1-h2-h1 leaves h1's counter nonzero, so short castling goes though the rook
  // stands on h1 again; the black king's steps only pass the move.
  pos.PerformMove(Find(pos, Sq("h1"), Sq("h2")));
  pos.GenerateMoves(1);
  pos.PerformMove(Find(pos, Sq("e8"), Sq("d8")));
  pos.GenerateMoves(1);
  pos.PerformMove(Find(pos, Sq("h2"), Sq("h1")));
  pos.GenerateMoves(1);
  pos.PerformMove(Find(pos, Sq("d8"), Sq("e8")));
  pos.GenerateMoves(1);
  EXPECT_LT(Find(pos, Sq("e1"), Sq("g1")), 0);
  EXPECT_GE(Find(pos, Sq("e1"), Sq("c1")), 0);
}

TEST(GenerateMoves, KnightInTheCornerAndRaysStopAtTheEdge) {
  Position pos;
  Load(pos, "7k/8/8/8/8/8/8/N6K w - -");
  pos.GenerateMoves(1);
  std::vector<std::pair<int, int>> knight;
  for (const auto& [from, to] : FromTo(pos)) {
    if (from == Sq("a1")) knight.emplace_back(from, to);
  }
  // The other six jumps from a1 land on off-board entries of the table and are dropped; b3 before
  // c2 is the generator's own order.
  EXPECT_EQ(knight, (std::vector<std::pair<int, int>>{{Sq("a1"), Sq("b3")}, {Sq("a1"), Sq("c2")}}));
}

TEST(StoreCapture, KeysByVictimAndAttackerNeverAKing) {
  Position pos;
  Load(pos, "4k3/8/8/3q4/2P5/8/8/3QK3 w - -");
  pos.GenerateMoves(1);
  // The key is the victim's value less an attacker term: 12 for a pawn, 112 for a queen, so the
  // cheaper attacker comes first.
  EXPECT_EQ(pos.moveStack[Find(pos, Sq("c4"), Sq("d5"))].sortKey, 900 - 12);
  EXPECT_EQ(pos.moveStack[Find(pos, Sq("d1"), Sq("d5"))].sortKey, 900 - 112);

  Load(pos, "4k3/8/8/8/8/8/8/4RK2 w - -");
  pos.GenerateMoves(1);
  // The rook on e1 sees the black king on e8, yet no capture of a king is stored.
  EXPECT_LT(Find(pos, Sq("e1"), Sq("e8")), 0);
}

TEST(SortKeys, RecaptureBonusPrincipalVariationAndKillers) {
  Position pos;
  Load(pos, "3qk3/8/8/3p4/4P3/2N5/8/4K3 w - -");
  pos.GenerateMoves(1);
  pos.PerformMove(Find(pos, Sq("e4"), Sq("d5")));  // ply 1: exd5
  pos.GenerateMoves(1);
  // At ply 1 the own previous move is unknown: no bonus.
  EXPECT_EQ(pos.moveStack[Find(pos, Sq("d8"), Sq("d5"))].sortKey, 100 - 112);
  pos.PerformMove(Find(pos, Sq("d8"), Sq("d5")));  // ply 2: Qxd5

  MoveOrdering ordering{};
  // The principal variation and killer slots are indexed by ply, here ply 2, the ply whose list is
  // generated next.
  ordering.principalVariation[0][2] = SquarePair{static_cast<Int16>(Sq("c3")), static_cast<Int16>(Sq("a4"))};
  ordering.killerMoves[2][0] = SquarePair{static_cast<Int16>(Sq("c3")), static_cast<Int16>(Sq("b5"))};
  ordering.killerMoves[2][1] = SquarePair{static_cast<Int16>(Sq("c3")), static_cast<Int16>(Sq("e2"))};
  pos.GenerateMoves(1, ordering);
  // Nxd5 continues the exchange on White's own last square.
  EXPECT_EQ(pos.moveStack[Find(pos, Sq("c3"), Sq("d5"))].sortKey, 900 - 40 + 300);
  // Ordering bonuses for quiet moves: principal variation 500, first killer 250, second killer
  // 150, anything else 0.
  EXPECT_EQ(pos.moveStack[Find(pos, Sq("c3"), Sq("a4"))].sortKey, 500);
  EXPECT_EQ(pos.moveStack[Find(pos, Sq("c3"), Sq("b5"))].sortKey, 250);
  EXPECT_EQ(pos.moveStack[Find(pos, Sq("c3"), Sq("e2"))].sortKey, 150);
  EXPECT_EQ(pos.moveStack[Find(pos, Sq("c3"), Sq("b1"))].sortKey, 0);

  // The same memory raises a capture as well.
  ordering.principalVariation[0][2] = SquarePair{static_cast<Int16>(Sq("c3")), static_cast<Int16>(Sq("d5"))};
  pos.GenerateMoves(1, ordering);
  // The principal-variation bonus adds 500 on top of the capture key and the recapture bonus.
  EXPECT_EQ(pos.moveStack[Find(pos, Sq("c3"), Sq("d5"))].sortKey, 900 - 40 + 300 + 500);
}

TEST(GenerateMoves, MobilitySumsRookAndBishopQuietTargets) {
  Position pos;
  Load(pos, "4k3/8/8/8/8/8/8/R3KB2 w - -");
  pos.GenerateMoves(1);
  int expected = 0;
  for (const MoveEntry& m : CurrentList(pos)) {
    // Only the rook's and bishop's quiet targets count, each weighted by centreTable; the king's
    // moves add nothing.
    if (m.from == Sq("a1") || m.from == Sq("f1")) expected += pos.tables.centreTable[m.to];
  }
  // A nonzero sum makes sure the equality below is not met by an empty count.
  EXPECT_GT(expected, 0);
  EXPECT_EQ(pos.mobility[0], expected);
  pos.GenerateMoves(0);
  // A capture-only list leaves mobility at 0.
  EXPECT_EQ(pos.mobility[0], 0);
}

TEST(GenerateMoves, FullMoveStackCutsTheListShort) {
  Position pos;
  pos.NewGame();
  // Only five entries are left free; in the order of the first test these are b1-a3, b1-c3, g1-f3,
  // g1-h3 and a2-a3.
  pos.plyFirstMove[0] = kMoveStackEntries - 5;
  // GenerateMoves reports a full stack by returning false and keeps the moves that fit.
  EXPECT_FALSE(pos.GenerateMoves(1));
  EXPECT_EQ(pos.moveCount, kMoveStackEntries);
  EXPECT_EQ(pos.plyFirstMove[1], kMoveStackEntries);
  EXPECT_EQ(pos.moveStack[kMoveStackEntries - 1].from, Sq("a2"));  // the first five, in order
  EXPECT_EQ(pos.moveStack[kMoveStackEntries - 1].to, Sq("a3"));

  pos.plyFirstMove[0] = 0;
  EXPECT_TRUE(pos.GenerateMoves(1));
}

TEST(SquareAttacked, KingsPawnsKnightsAndRays) {
  Position pos;
  Load(pos, "8/8/8/3k4/8/1N6/4P3/R3K3 w - -");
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
  // The side is the attacking colour; the result is -1 when attacked and 0 when not, as the cases
  // expect.
  for (const Case& c : cases) {
    EXPECT_EQ(pos.SquareAttacked(Sq(c.square), c.side), c.expected) << c.square;
  }
}

}  // namespace
}  // namespace chess

// The evaluation on small positions whose scores can be worked out by hand,
// and on pairs of positions that differ in one term only.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chess/engine/board.h"
#include "chess/engine/evaluation.h"
#include "engine_test_util.h"

namespace chess {
namespace {

using test::Load;
using test::Sq;

constexpr int kFull = 32000;

int Score(const char* fen) {
  Load(fen);
  return Assessment(-kFull, kFull, sideToMove);
}

TEST(Assessment, StartPositionIsLevelForBothSides) {
  NewGame();
  EXPECT_EQ(Assessment(-kFull, kFull, kWhite), 0);
  sideToMove = kBlack;
  EXPECT_EQ(Assessment(-kFull, kFull, kBlack), 0);
}

TEST(Assessment, LonePassedPawnOnTheSeventhWithoutPieces) {
  // Kings 4 - 4; pawn 4R + 16R + 8R (R = 8) less 12 isolated; 100 material.
  EXPECT_EQ(Score("7k/P7/8/8/8/8/8/K7 w - -"), 312);
  EXPECT_EQ(Score("7k/P7/8/8/8/8/8/K7 b - -"), -312);
}

struct DrawCase {
  const char* fen;
  bool draw;
};

class MaterialDraws : public ::testing::TestWithParam<DrawCase> {};

TEST_P(MaterialDraws, ScoreZeroOnlyWhenTheRuleHolds) {
  const int score = Score(GetParam().fen);
  if (GetParam().draw) {
    EXPECT_EQ(score, 0);
  } else {
    EXPECT_NE(score, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaterialDraws,
    ::testing::Values(DrawCase{"7k/8/8/8/8/8/8/KN6 w - -", true},     // knight: 325
                      DrawCase{"7k/8/8/8/8/8/8/KNN5 w - -", true},    // two knights: 650
                      DrawCase{"7k/8/8/8/8/8/8/KB6 b - -", true},     // bishop: 350
                      DrawCase{"7k/8/8/8/8/8/8/KB5n w - -", true},    // 675, balance 25
                      DrawCase{"7k/8/8/8/8/8/8/KR6 w - -", false},    // rook: 500
                      DrawCase{"7k/8/8/8/8/8/8/KBB5 w - -", false},   // 700 but balance 700
                      DrawCase{"7k/8/8/8/8/8/8/KR5b w - -", false},   // 850
                      DrawCase{"7k/8/8/8/8/8/P7/KN6 w - -", false}));  // a pawn is left

TEST(Assessment, LazyExitOnlyWithOfficersAndOutsideTheMargin) {
  // White a queen up, its knight on f3 worth 8 more.
  Load("rnb1kbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R w KQkq -");
  EXPECT_EQ(Assessment(-kFull, kFull, kWhite), 908);
  EXPECT_EQ(Assessment(-100, 100, kWhite), 900);
  EXPECT_EQ(Assessment(400, 549, kWhite), 900);  // 900 > 549 + 350
  EXPECT_EQ(Assessment(400, 550, kWhite), 908);  // 900 is not above 900
  sideToMove = kBlack;
  materialBalance[0] = -900;
  EXPECT_EQ(Assessment(-549, 0, kBlack), -900);

  // 500 of officers: no lazy exit. Rook on an empty a-file 8 + 5, kings on
  // e1 and e8 cancel.
  Load("4k3/8/8/8/8/8/8/R3K3 w - -");
  EXPECT_EQ(Assessment(-100, 100, kWhite), 513);
}

TEST(Assessment, KingCaptureScoreLeavesInCheckAlone) {
  Load("4k3/8/8/8/8/8/8/4RK2 w - -");
  inCheck = 7;
  EXPECT_EQ(Assessment(-kFull, kFull, kWhite), 32000);
  EXPECT_EQ(inCheck, 7);

  Load("4k3/8/8/8/8/8/8/4rK2 w - -");
  Assessment(-kFull, kFull, kWhite);
  EXPECT_EQ(inCheck, -1);
  Load("4k3/8/8/8/8/8/r7/5K2 w - -");
  Assessment(-kFull, kFull, kWhite);
  EXPECT_EQ(inCheck, 0);
}

// The opposition term is the only one that depends on who is to move, so the
// two scores of one position add up to twice its cost.
TEST(Assessment, KingOppositionCostsTheSideToMove) {
  struct Case {
    const char* placement;
    int cost;
  } cases[] = {
      {"8/p7/4k3/8/4K3/8/P7/8", 30},      // on a file, no officers
      {"8/p7/8/8/4K1k1/8/P7/8", 30},      // on a rank
      {"8/p7/5k2/8/4K3/8/P7/8", 0},       // diagonal: no term
      {"8/p7/4k3/8/4K3/8/P7/n6N", 10},    // with officers left
  };
  for (const Case& c : cases) {
    const int whiteToMove = Score((std::string(c.placement) + " w - -").c_str());
    const int blackToMove = Score((std::string(c.placement) + " b - -").c_str());
    EXPECT_EQ(whiteToMove + blackToMove, -2 * c.cost) << c.placement;
  }
}

TEST(Assessment, TermsSeenAsDifferencesBetweenTwoPositions) {
  struct Case {
    const char* with;
    const char* without;
    int difference;
    const char* term;
  } cases[] = {
      // Rook files; the pawns' own terms do not depend on the rook here.
      {"k7/5p2/8/8/8/8/6P1/K6R w - -", "k7/5p2/8/8/8/8/6P1/K4R2 w - -", 13, "rook, file without pawns"},
      {"k7/5p2/8/8/8/8/6P1/K5R1 w - -", "k7/5p2/8/8/8/8/6P1/K4R2 w - -", 8, "rook, only own pawns"},
      {"k7/5p2/8/8/8/8/6P1/K3R3 w - -", "k7/5p2/8/8/8/8/6P1/K4R2 w - -", 17, "rook, open centre file"},
      // Knight on d4 (12) against a1 (2).
      {"7k/7p/8/8/3N4/8/7P/7K w - -", "7k/7p/8/8/8/8/7P/N6K w - -", 10, "knight centre"},
      // Rooks on the seventh with the black king on its last two ranks.
      {"6k1/R7/8/8/8/8/p7/K7 w - -", "6k1/8/8/8/8/R7/p7/K7 w - -", 10, "rook on the seventh"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Score(c.with) - Score(c.without), c.difference) << c.term;
  }
}

TEST(Assessment, KingThatMovedWithoutCastlingInTheMiddleGame) {
  NewGame();
  const int before = Assessment(-kFull, kFull, kWhite);
  squareMoveCount[25] = 2;  // the king went out and came back
  EXPECT_EQ(Assessment(-kFull, kFull, kWhite), before - 35);
  hasCastled[2] = -1;  // castled kings are not punished (development drops by one too)
  EXPECT_EQ(Assessment(-kFull, kFull, kWhite), before);
}

TEST(Assessment, MobilityChangeRoundsHalvesToEven) {
  Load("7k/P7/8/8/8/8/8/K7 w - -");
  GenerateMoves(1);
  PerformMove(test::Find(Sq("a1"), Sq("b1")));  // ply 1, Black to move
  mobility[0] = mobility[1] = 0;
  const int base = Assessment(-kFull, kFull, kBlack);
  const int material = materialBalance[1];
  for (const int change : {16, -16, 8, -8, 24, 40, 3, -13}) {
    mobility[1] = static_cast<Int16>(change);
    const double exact = (base - material) - change / 16.0;
    EXPECT_EQ(Assessment(-kFull, kFull, kBlack), std::nearbyint(exact) + material) << change;
  }
}

struct PawnCase {
  const char* fen;
  const char* square;
  int development;
  int expected;
  const char* what;
};

class PawnTerms : public ::testing::TestWithParam<PawnCase> {};

TEST_P(PawnTerms, ScoreOfOnePawn) {
  const PawnCase& c = GetParam();
  Load(c.fen);
  PawnFileCounts();
  const int sq = Sq(c.square);
  const int score = board[sq] > 0 ? AssessWhitePawn(sq, sq / 10, sq % 10, c.development)
                                  : AssessBlackPawn(sq, sq / 10, sq % 10, c.development);
  EXPECT_EQ(score, c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PawnTerms,
    ::testing::Values(
        PawnCase{"7k/P7/8/8/8/8/8/K7 w - -", "a7", 0, 212, "passed, no officers: 32 - 12 + 128 + 64"},
        PawnCase{"4k3/p7/8/8/8/8/8/4K3 w - -", "a7", 0, 72, "black passed, mirrored: 12 - 12 + 48 + 24"},
        PawnCase{"4k3/8/8/8/8/8/P7/4K3 w - -", "a2", 0, 72, "white passed on its second rank"},
        PawnCase{"4k3/8/8/8/P7/P7/8/4K3 w - -", "a4", 0, 101,
                 "doubled and isolated, passed: 20 - 24 - 15 + 80 + 40"},
        PawnCase{"3rk3/8/8/8/4p3/8/3P4/4K3 w - -", "d2", 0, -18,
                 "backward under a rook: 12 - 12 - 10 - 8"},
        PawnCase{"4k3/8/8/8/4p3/8/3P4/4K3 w - -", "d2", 0, -10, "backward: 12 - 12 - 10"},
        PawnCase{"4k3/8/8/3P4/8/8/8/3RK3 w - -", "d5", 0, 120,
                 "passed with own rook behind: 24 - 12 + 96 + 12"},
        PawnCase{"4k3/8/3n4/3P4/8/8/8/3RK3 w - -", "d5", 0, 96, "passed and blockaded: 120 - 24"},
        PawnCase{"rnbqkbnr/pppppppp/8/8/P7/8/1PPPPPPP/RNBQKBNR b KQkq -", "a4", 0, -7,
                 "middle game, wing pawn early: table 8 - 15"},
        PawnCase{"rnbqkbnr/pppppppp/8/8/P7/8/1PPPPPPP/RNBQKBNR b KQkq -", "a4", 4, 8,
                 "middle game, developed: table 8"}),
    [](const ::testing::TestParamInfo<PawnCase>& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace chess

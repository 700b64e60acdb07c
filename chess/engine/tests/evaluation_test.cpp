// The evaluation on small positions whose scores can be worked out by hand,
// and on pairs of positions that differ in one term only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <string>

#include "chess/engine/evaluation.h"
#include "chess/engine/pawn_terms.h"
#include "chess/engine/testkit/computer_move_suite.h"
#include "engine_test_util.h"

namespace chess {
namespace {

using test::Load;
using test::Sq;

constexpr int kFull = 32000;

// A position and its evaluation.
struct Scored {
  Position pos;
  Evaluation eval;
  int Assess(int alpha, int beta, int side) { return eval.Assessment(pos, alpha, beta, side); }
  int Full() { return Assess(-kFull, kFull, pos.sideToMove); }
};

int Score(const char* fen) {
  Scored s;
  Load(s.pos, fen);
  return s.Full();
}

TEST(Assessment, StartPositionIsLevelForBothSides) {
  Scored s;
  s.pos.NewGame();
  EXPECT_EQ(s.Assess(-kFull, kFull, kWhite), 0);
  s.pos.sideToMove = kBlack;
  EXPECT_EQ(s.Assess(-kFull, kFull, kBlack), 0);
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
  Scored s;
  // White a queen up, its knight on f3 worth 8 more.
  Load(s.pos, "rnb1kbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R w KQkq -");
  EXPECT_EQ(s.Assess(-kFull, kFull, kWhite), 908);
  EXPECT_EQ(s.Assess(-100, 100, kWhite), 900);
  EXPECT_EQ(s.Assess(400, 549, kWhite), 900);  // 900 > 549 + 350
  EXPECT_EQ(s.Assess(400, 550, kWhite), 908);  // 900 is not above 900
  s.pos.sideToMove = kBlack;
  s.pos.materialBalance[0] = -900;
  EXPECT_EQ(s.Assess(-549, 0, kBlack), -900);

  // 500 of officers: no lazy exit. Rook on an empty a-file 8 + 5, kings on
  // e1 and e8 cancel.
  Load(s.pos, "4k3/8/8/8/8/8/8/R3K3 w - -");
  EXPECT_EQ(s.Assess(-100, 100, kWhite), 513);
}

TEST(Assessment, KingCaptureScoreLeavesInCheckAlone) {
  Scored s;
  Load(s.pos, "4k3/8/8/8/8/8/8/4RK2 w - -");
  s.eval.inCheck = 7;
  EXPECT_EQ(s.Assess(-kFull, kFull, kWhite), 32000);
  EXPECT_EQ(s.eval.inCheck, 7);

  Load(s.pos, "4k3/8/8/8/8/8/8/4rK2 w - -");
  s.Assess(-kFull, kFull, kWhite);
  EXPECT_EQ(s.eval.inCheck, -1);
  Load(s.pos, "4k3/8/8/8/8/8/r7/5K2 w - -");
  s.Assess(-kFull, kFull, kWhite);
  EXPECT_EQ(s.eval.inCheck, 0);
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
  Scored s;
  s.pos.NewGame();
  const int before = s.Assess(-kFull, kFull, kWhite);
  s.pos.squareMoveCount[25] = 2;  // the king went out and came back
  EXPECT_EQ(s.Assess(-kFull, kFull, kWhite), before - 35);
  s.pos.hasCastled[2] = -1;  // castled kings are not punished (development drops by one too)
  EXPECT_EQ(s.Assess(-kFull, kFull, kWhite), before);
}

TEST(Assessment, MobilityChangeRoundsHalvesToEven) {
  Scored s;
  Load(s.pos, "7k/P7/8/8/8/8/8/K7 w - -");
  s.pos.GenerateMoves(1);
  s.pos.PerformMove(test::Find(s.pos, Sq("a1"), Sq("b1")));  // ply 1, Black to move
  s.pos.mobility[0] = s.pos.mobility[1] = 0;
  const int base = s.Assess(-kFull, kFull, kBlack);
  const int material = s.pos.materialBalance[1];
  for (const int change : {16, -16, 8, -8, 24, 40, 3, -13}) {
    s.pos.mobility[1] = static_cast<Int16>(change);
    const double exact = (base - material) - change / 16.0;
    EXPECT_EQ(s.Assess(-kFull, kFull, kBlack), std::nearbyint(exact) + material) << change;
  }
}

// The same position with the colours exchanged and the board turned over.
std::string ColoursExchanged(const std::string& fen) {
  std::istringstream in(fen);
  std::string placement, side, castling = "-", passant = "-";
  in >> placement >> side >> castling >> passant;
  std::vector<std::string> ranks;
  std::istringstream rows(placement);
  for (std::string rank; std::getline(rows, rank, '/');) ranks.insert(ranks.begin(), rank);
  auto swapCase = [](std::string text) {
    for (char& c : text) c = std::isupper(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c))
                                                                         : static_cast<char>(std::toupper(c));
    return text;
  };
  std::string turned;
  for (const std::string& rank : ranks) turned += (turned.empty() ? "" : "/") + swapCase(rank);
  if (passant != "-") passant[1] = passant[1] == '3' ? '6' : '3';
  return turned + (side == "w" ? " b " : " w ") + (castling == "-" ? "-" : swapCase(castling)) + " " + passant;
}

// White and Black are scored by one rule: a position and its colour-exchanged
// image score the same for the side to move, whatever the window.
TEST(Assessment, ColoursExchangedScoreTheSame) {
  std::vector<std::string> fens;
  for (const ComputerMoveCase& c : kComputerMoveSuite) fens.emplace_back(c.fen);
  for (const ComputerMoveCase& c : kComputerMoveEndgames) fens.emplace_back(c.fen);
  fens.emplace_back("r2q1rk1/1P3ppp/2n5/3pP3/1b6/2N2N2/P4PPP/R2QK2R w KQ d6");  // passed, backward, pinned
  fens.emplace_back("4k3/8/3n4/3P4/8/8/8/3RK3 w - -");
  for (const std::string& fen : fens) {
    SCOPED_TRACE(fen);
    for (const int window : {kFull, 60}) {
      Scored a, b;
      Load(a.pos, fen);
      Load(b.pos, ColoursExchanged(fen));
      EXPECT_EQ(a.Assess(-window, window, a.pos.sideToMove), b.Assess(-window, window, b.pos.sideToMove));
      EXPECT_EQ(a.eval.inCheck, b.eval.inCheck);
    }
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
  Scored s;
  const PawnCase& c = GetParam();
  Load(s.pos, c.fen);
  const int sq = Sq(c.square);
  const int colour = s.pos.board[sq] > 0 ? kWhite : kBlack;
  EXPECT_EQ(AssessPawns(s.pos, PawnStructure(s.pos.Pieces(kPawn), s.pos.Pieces(-kPawn)), colour, SquareBit(sq), c.development), c.expected) << c.what;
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

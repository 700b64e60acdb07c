// Make and take back over random playouts: every move made and taken back
// must restore the whole position, and the incremental material must match
// a count from the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "chess/engine/board.h"
#include "chess/engine/testkit/fen.h"
#include "chess/engine/testkit/perft.h"
#include "engine_test_util.h"

namespace chess {
namespace {

using test::Load;

struct Snapshot {
  std::vector<Int16> boardCopy, counters, castled, perPly;
  Int16 whiteKing, blackKing, side, atPly;

  static Snapshot Take() {
    Snapshot s;
    s.boardCopy.assign(board, board + kBoardEntries);
    s.counters.assign(squareMoveCount, squareMoveCount + 99);
    s.castled.assign(hasCastled, hasCastled + 3);
    for (int p = 0; p <= ply; ++p) {
      s.perPly.insert(s.perPly.end(), {materialBalance[p], officerMaterial[p], enPassantSquare[p]});
    }
    s.whiteKing = whiteKingSquare;
    s.blackKing = blackKingSquare;
    s.side = sideToMove;
    s.atPly = ply;
    return s;
  }
  bool operator==(const Snapshot&) const = default;
};

// The incremental material and the king squares agree with the board.
void ExpectMaterialMatchesBoard() {
  const Material counted = MaterialOnBoard();
  EXPECT_EQ(materialBalance[ply], counted.balance);
  EXPECT_EQ(officerMaterial[ply], counted.officers);
  int kings = 0;
  for (int sq = 21; sq <= 98; ++sq) {
    if (board[sq] == kKing || board[sq] == -kKing) {
      ++kings;
      EXPECT_EQ(sq, board[sq] > 0 ? whiteKingSquare : blackKingSquare);
    }
  }
  EXPECT_EQ(kings, 2);
}

std::vector<int> LegalMoves() {
  std::vector<int> legal;
  for (int i = plyFirstMove[ply]; i < plyFirstMove[ply + 1]; ++i) {
    PerformMove(i);
    if (!MoverInCheck()) legal.push_back(i);
    TakeBackMove(i);
  }
  return legal;
}

// Walks one random line down to `depth` plies, making and taking back every
// generated move on the way, then takes the line back.
void Playout(std::mt19937& rng, int depth) {
  const Snapshot root = Snapshot::Take();
  std::vector<int> line;
  for (int d = 0; d < depth; ++d) {
    // Capture-only lists now and then, as in the quiescence search.
    GenerateMoves(rng() % 4 == 0 ? 0 : 1);
    const Snapshot here = Snapshot::Take();
    for (int i = plyFirstMove[ply]; i < plyFirstMove[ply + 1]; ++i) {
      PerformMove(i);
      ExpectMaterialMatchesBoard();
      TakeBackMove(i);
      ASSERT_TRUE(Snapshot::Take() == here) << "move " << moveStack[i].from << "-" << moveStack[i].to;
    }
    const std::vector<int> legal = LegalMoves();
    if (legal.empty()) break;
    line.push_back(legal[rng() % legal.size()]);
    PerformMove(line.back());
  }
  for (auto it = line.rbegin(); it != line.rend(); ++it) TakeBackMove(*it);
  ASSERT_TRUE(Snapshot::Take() == root);
}

TEST(MakeTakeBack, RestoresEverythingOverRandomGames) {
  const char* const starts[] = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
  };
  std::mt19937 rng(20240611);
  for (const char* fen : starts) {
    Load(fen);
    // A game of real moves (each made at ply 0, then InitPly), with a
    // random search line explored before each.
    for (int move = 0; move < 60; ++move) {
      Playout(rng, 1 + static_cast<int>(rng() % 12));
      if (HasFatalFailure()) return;
      GenerateMoves(1);
      const std::vector<int> legal = LegalMoves();
      if (legal.empty()) break;
      PerformMove(legal[rng() % legal.size()]);
      InitPly();
      ExpectMaterialMatchesBoard();
    }
  }
}

}  // namespace
}  // namespace chess

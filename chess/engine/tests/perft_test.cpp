// Perft counts against the published figures: move generation, make, take
// back and the attack test together; and the quick count, which makes a
// move only where it can be illegal, against making every move.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "chess/engine/testkit/fen.h"
#include "chess/engine/testkit/perft.h"
#include "engine_test_util.h"

namespace chess {
namespace {

struct PerftCase {
  const char* name;
  const char* fen;
  std::vector<std::uint64_t> counts;  // depth 1, 2, ...
};

class PerftTest : public ::testing::TestWithParam<PerftCase> {};

TEST_P(PerftTest, MatchesKnownCounts) {
  const PerftCase& c = GetParam();
  Position position;
  ASSERT_TRUE(LoadFen(position, c.fen));
  for (std::size_t depth = 1; depth <= c.counts.size(); ++depth) {
    EXPECT_EQ(Perft(position, static_cast<int>(depth)), c.counts[depth - 1]) << "depth " << depth;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Positions, PerftTest,
    ::testing::Values(
        PerftCase{"Start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
                  {20, 400, 8902, 197281}},
        // Castling both ways, en passant, promotions and pins.
        PerftCase{"Kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
                  {48, 2039, 97862}},
        // En passant that would expose the king along the rank.
        PerftCase{"RookEndgame", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
                  {14, 191, 2812, 43238, 674624}},
        // Promotions with and without capture, castling rights partly gone.
        PerftCase{"Promotions", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
                  {6, 264, 9467}}),
    [](const ::testing::TestParamInfo<PerftCase>& info) { return std::string(info.param.name); });

// Positions where the shortcuts of the quick count could go wrong: pinned
// pieces moving along and off their line, en passant that uncovers the king,
// checks and double checks, and hand-made boards the loader takes (pawns on
// the last ranks, the side not to move in check).
TEST(Perft, QuickCountEqualsMakingEveryMove) {
  const char* const fens[] = {
      "4k3/8/8/KPp4r/8/8/8/8 w - c6",         // en passant along the king's rank
      "4k3/8/8/8/1b6/8/3P4/4K3 w - -",        // pawn pinned on a diagonal
      "4k3/8/8/8/8/2b5/3P4/4K3 w - -",        // ... which may take the pinner
      "4k3/4r3/8/8/8/8/4R3/4K3 w - -",        // rook pinned on a file, moving along it
      "4k3/8/8/q7/8/8/3B4/4K3 w - -",         // bishop pinned, may take the queen
      "4k3/8/8/8/8/5n2/4r3/4K3 w - -",        // double check
      "4k3/8/8/1b6/8/8/4r3/R3K2R w KQ -",     // in check: no castling
      "r3k2r/8/8/8/8/8/8/R3K2R b KQkq -",
      "4k3/4b3/8/2Pp4/8/K7/8/8 w - d6",       // en passant along the pinning diagonal
      "PPPPkPPP/8/8/8/8/8/8/ppppKppp w - -",  // pawns on the last ranks
      "4k3/8/8/8/8/8/8/r3K3 b - -",           // the side not to move is in check
      "3qk3/8/8/8/8/8/3P4/3K4 w - -",         // pawn pinned on the king's file, may step
  };
  for (const char* fen : fens) {
    SCOPED_TRACE(fen);
    Position position;
    test::Load(position, fen);
    for (int depth = 1; depth <= 3; ++depth) EXPECT_EQ(Perft(position, depth), PerftByMaking(position, depth));
  }

  // And along random games, whatever positions they reach.
  std::mt19937 rng(7);
  for (const char* fen : {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
                          "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
                          "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -"}) {
    Position position;
    test::Load(position, fen);
    for (int move = 0; move < 60; ++move) {
      SCOPED_TRACE(move);
      ASSERT_EQ(Perft(position, 2), PerftByMaking(position, 2));
      std::vector<int> legal;
      position.GenerateMoves(1);
      for (int i = position.plyFirstMove[0]; i < position.plyFirstMove[1]; ++i) {
        position.PerformMove(i);
        if (!position.MoverInCheck()) legal.push_back(i);
        position.TakeBackMove(i);
      }
      if (legal.empty()) break;
      position.PerformMove(legal[rng() % legal.size()]);
      position.InitPly();
    }
  }
}

}  // namespace
}  // namespace chess

// Perft counts against the published figures: move generation, make, take
// back and the attack test together.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "chess/engine/testkit/fen.h"
#include "chess/engine/testkit/perft.h"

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
  ASSERT_TRUE(LoadFen(c.fen));
  for (std::size_t depth = 1; depth <= c.counts.size(); ++depth) {
    EXPECT_EQ(Perft(static_cast<int>(depth)), c.counts[depth - 1]) << "depth " << depth;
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

}  // namespace
}  // namespace chess

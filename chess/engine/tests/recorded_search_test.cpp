// The computer's move on the recorded positions and game: the same move,
// score and number of searched nodes as when they were recorded. Any change
// to generation, ordering keys, evaluation or search shows here.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "chess/engine/board.h"
#include "chess/engine/search.h"
#include "chess/engine/testkit/computer_move_suite.h"
#include "chess/engine/testkit/fen.h"
#include "engine_test_util.h"

namespace chess {
namespace {

// The move made, or "" when the search made none.
std::string Searched(ComputerMoveEnd end) { return end == ComputerMoveEnd::MoveMade ? MoveText(moveStack[0]) : ""; }

TEST(RecordedSearch, PositionsGiveTheRecordedMoveScoreAndNodes) {
  for (const auto list : {std::span<const ComputerMoveCase>(kComputerMoveSuite),
                          std::span<const ComputerMoveCase>(kComputerMoveEndgames)}) {
    for (const ComputerMoveCase& c : list) {
      SCOPED_TRACE(c.fen);
      test::Load(c.fen);
      EXPECT_EQ(Searched(ComputerMove()), c.move);
      EXPECT_EQ(lastSearch.value, c.score);
      EXPECT_EQ(lastSearch.nodes, c.nodes);
    }
  }
}

TEST(RecordedSearch, SelfPlayGameFollowsTheRecord) {
  NewGame();
  NewSearch();
  int moveNumber = 0;
  for (const GameMove& m : kComputerSelfPlay) {
    SCOPED_TRACE(++moveNumber);
    ASSERT_EQ(Searched(ComputerMove()), m.move);
    EXPECT_EQ(lastSearch.value, m.score);
    EXPECT_EQ(lastSearch.nodes, m.nodes);
  }
}

}  // namespace
}  // namespace chess

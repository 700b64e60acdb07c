// The computer's move on the recorded positions and game: the same move,
// score and number of searched nodes as when they were recorded. Any change
// to generation, ordering keys, evaluation or search shows here.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "chess/engine/search.h"
#include "chess/engine/testkit/computer_move_suite.h"
#include "chess/engine/testkit/fen.h"
#include "engine_test_util.h"

namespace chess {
namespace {

// The move made, or "" when the search made none.
std::string Searched(Search& search, Position& position) {
  return search.ComputerMove(position) == ComputerMoveEnd::MoveMade ? MoveText(position.moveStack[0]) : "";
}

TEST(RecordedSearch, PositionsGiveTheRecordedMoveScoreAndNodes) {
  for (const auto list : {std::span<const ComputerMoveCase>(kComputerMoveSuite),
                          std::span<const ComputerMoveCase>(kComputerMoveEndgames)}) {
    for (const ComputerMoveCase& c : list) {
      SCOPED_TRACE(c.fen);
      Position position;
      Search search;
      test::Load(position, c.fen);
      EXPECT_EQ(Searched(search, position), c.move);
      EXPECT_EQ(search.lastSearch.value, c.score);
      EXPECT_EQ(search.lastSearch.nodes, c.nodes);
    }
  }
}

TEST(RecordedSearch, SelfPlayGameFollowsTheRecord) {
  Position position;
  Search search;
  position.NewGame();
  int moveNumber = 0;
  for (const GameMove& m : kComputerSelfPlay) {
    SCOPED_TRACE(++moveNumber);
    ASSERT_EQ(Searched(search, position), m.move);
    EXPECT_EQ(search.lastSearch.value, m.score);
    EXPECT_EQ(search.lastSearch.nodes, m.nodes);
  }
}

}  // namespace
}  // namespace chess

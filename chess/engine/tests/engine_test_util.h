// Small helpers shared by the engine tests.
#pragma once

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "chess/engine/position.h"
#include "chess/engine/testkit/fen.h"

namespace chess::test {

// "e4" -> 55.
constexpr int Sq(std::string_view name) { return 10 * (name[1] - '0' + 1) + (name[0] - 'a' + 1); }

inline void Load(Position& position, std::string_view fen) {
  std::string error;
  ASSERT_TRUE(LoadFen(position, fen, &error)) << error;
}

// The list of the current ply.
inline std::vector<MoveEntry> CurrentList(const Position& position) {
  const int p = position.ply;
  return {position.moveStack + position.plyFirstMove[p], position.moveStack + position.plyFirstMove[p + 1]};
}

// Index of the first entry of the current list from -> to, or -1.
inline int Find(const Position& position, int from, int to) {
  const int p = position.ply;
  for (int i = position.plyFirstMove[p]; i < position.plyFirstMove[p + 1]; ++i) {
    if (position.moveStack[i].from == from && position.moveStack[i].to == to) return i;
  }
  return -1;
}

}  // namespace chess::test

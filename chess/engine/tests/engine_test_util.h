// Small helpers shared by the engine tests.
#pragma once

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "chess/engine/board.h"
#include "chess/engine/testkit/fen.h"

namespace chess::test {

// "e4" -> 55.
constexpr int Sq(std::string_view name) { return 10 * (name[1] - '0' + 1) + (name[0] - 'a' + 1); }

inline void Load(std::string_view fen) {
  std::string error;
  ASSERT_TRUE(LoadFen(fen, &error)) << error;
}

// The list of the current ply.
inline std::vector<MoveEntry> CurrentList() {
  std::vector<MoveEntry> list;
  for (int i = plyFirstMove[ply]; i < plyFirstMove[ply + 1]; ++i) list.push_back(moveStack[i]);
  return list;
}

// Index of the first entry of the current list from -> to, or -1.
inline int Find(int from, int to) {
  for (int i = plyFirstMove[ply]; i < plyFirstMove[ply + 1]; ++i) {
    if (moveStack[i].from == from && moveStack[i].to == to) return i;
  }
  return -1;
}

}  // namespace chess::test

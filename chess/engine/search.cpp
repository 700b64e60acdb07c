#include "chess/engine/search.h"

#include <algorithm>
#include <cstdio>

namespace chess {
namespace {

// The search window's bound: no score goes beyond taking the king at once.
constexpr int kInfinity = kKingCaptureScore;
// A root move answered by the capture of the computer's own king scores
// -kKingLost; a root value below that means no root move was any better.
constexpr int kKingLost = kKingCaptureScore - 2;
// Root values above this are a forced mate, announced in
// (kKingLost - value) / 2 moves.
constexpr int kMateAnnounced = kKingCaptureScore - 11;

// The moves of the current ply's list in NextMove's order. The first pick
// scans the list as NextMove does; a node that needs another is likely to
// try them all, so the rest are then put in that order at once: highest key
// first, the lowest index among equal keys, each marked tried when picked.
// The list stays as it is meanwhile: the searches below keep to the entries
// after it.
class MovePicker {
 public:
  explicit MovePicker(Position& position)
      : pos_(position), first_(position.plyFirstMove[position.ply]), last_(position.plyFirstMove[position.ply + 1]) {}

  int Next() {
    if (picks_ < kScans) {
      ++picks_;
      return Search::NextMove(pos_);
    }
    if (picks_ == kScans) {
      ++picks_;
      Order();
    }
    if (next_ == count_) return -1;
    const int m = order_[next_++];
    pos_.moveStack[m].sortKey = kTried;
    return m;
  }

 private:
  static constexpr int kScans = 1;

  void Order() {
    const MoveEntry* list = pos_.moveStack;
    for (int i = first_; i < last_; ++i) {
      const int key = list[i].sortKey;
      if (key <= kTried) continue;
      int at = count_++;
      for (; at > 0 && list[order_[at - 1]].sortKey < key; --at) order_[at] = order_[at - 1];
      order_[at] = static_cast<Int16>(i);
    }
  }

  Position& pos_;
  const int first_;
  const int last_;
  int picks_ = 0;
  int next_ = 0;
  int count_ = 0;
  Int16 order_[kMoveStackEntries];
};

}  // namespace

bool Search::TakeKey() { return host.takeKey != nullptr && host.takeKey(); }

void Search::Locate(int row, int column) {
  if (host.locate != nullptr) host.locate(row, column);
}

void Search::PrintLine(const char* text) {
  if (host.printLine != nullptr) host.printLine(text);
}

// Only moves the text cursor, down column 56, one row per move of the root line.
void Search::ShowVariation() {
  for (int k = 0; k < kPlies && ordering.principalVariation[0][k].from != 0; ++k) Locate(k + 1, 56);
}

int Search::SearchRootMove(Position& position, int index, int alpha, int beta, int depth) {
  ordering.principalVariation[0][0].from = 0;
  position.PerformMove(index);
  const int v = -AlphaBeta(position, -beta, -alpha, depth - 1);
  position.TakeBackMove(index);
  return v;
}

// Makes entry 0 of the root list, the best move found, and announces a
// forced mate, n printed as the program prints numbers, with a blank before
// a non-negative one and one after.
void Search::MakeRootBest(Position& position, int value) {
  Locate(18, 51);
  position.PerformMove(0);
  if (value > kMateAnnounced) {
    const int n = (kKingLost - value) / 2;
    char text[48];
    std::snprintf(text, sizeof text, " I checkmate in %s%d  moves   ", n >= 0 ? " " : "", n);
    PrintLine(text);
  }
}

int Search::NextMove(Position& position) {
  MoveEntry* const list = position.moveStack;
  int chosen = -1;
  int bestKey = kTried;
  const int last = position.plyFirstMove[position.ply + 1];
  for (int i = position.plyFirstMove[position.ply]; i < last; ++i) {
    if (list[i].sortKey > bestKey) {
      bestKey = list[i].sortKey;
      chosen = i;
    }
  }
  if (chosen >= 0) list[chosen].sortKey = kTried;
  return chosen;
}

void Search::CopyPrincipalVariation(const Position& position, int index) {
  const int p = position.ply;
  auto& line = ordering.principalVariation;
  line[p][p] = SquarePair{position.moveStack[index].from, position.moveStack[index].to};
  for (int column = p + 1; column < kPlies; ++column) {
    line[p][column] = line[p + 1][column];
    if (line[p][column].from == 0) break;
  }
}

Int16 Search::AlphaBeta(Position& position, int alpha, int beta, int depthLeft) {
  ++lastSearch.nodes;
  const int p = position.ply;
  ordering.principalVariation[p][p].from = 0;
  const int value = evaluation.Assessment(position, alpha, beta, position.sideToMove);
  const int check = evaluation.inCheck;

  if (check == -1 && p + depthLeft <= maxPly) {
    ++depthLeft;
  } else if (p > 1 && p + depthLeft < maxPly && position.lastDestination[p] == position.lastDestination[p - 1] &&
             alpha - 150 <= value && value <= beta + 150) {
    ++depthLeft;  // a recapture on the same square
  }

  if (p > 18 || value == kInfinity - p || depthLeft < -5) return static_cast<Int16>(value);
  // Stand-pat cut-off, also when in check.
  if (depthLeft + check <= 1 && value >= beta) return static_cast<Int16>(value);

  // A full move stack leaves the node unexpanded.
  if (!position.GenerateMoves(depthLeft, ordering)) return static_cast<Int16>(value);

  // Standing pat sets the floor but does not raise alpha.
  int best = depthLeft < 1 ? value : -kInfinity;
  MovePicker picker(position);
  int m = picker.Next();
  bool cutOff = false;
  while (m >= 0) {
    position.PerformMove(m);
    const int v = -AlphaBeta(position, -beta, -alpha, depthLeft - 1);
    position.TakeBackMove(m);
    if (v > best) {
      best = v;
      if (v >= beta) {
        if (depthLeft >= 1) CopyPrincipalVariation(position, m);
        cutOff = true;
        break;
      }
      if (v > alpha) {
        if (depthLeft >= 1) CopyPrincipalVariation(position, m);
        alpha = v;
      }
    }
    m = picker.Next();
  }

  if (cutOff) {
    SquarePair (&killers)[2] = ordering.killerMoves[p];
    killers[1] = killers[0];
    killers[0] = SquarePair{position.moveStack[m].from, position.moveStack[m].to};
  }

  const int mated = -(kInfinity - (p + 1));
  // Every move lost the king, or (at a full-width node) there was no move at all.
  if (best == mated || (depthLeft >= 1 && best == -kInfinity)) {
    return static_cast<Int16>(check == -1 ? mated : 0);
  }
  return static_cast<Int16>(best);
}

ComputerMoveEnd Search::ComputerMove(Position& position) {
  position.InitPly();
  rootBestKnown_ = false;
  lastSearch = SearchRecord{};
  while (TakeKey()) {
  }

  if (evaluation.Assessment(position, -kInfinity, kInfinity, position.sideToMove) == kInfinity) {
    PrintLine(" Checkmate!");
    return ComputerMoveEnd::KingCapturable;
  }

  position.GenerateMoves(1, ordering);
  const int rootMoves = position.plyFirstMove[1];
  int alpha = -kInfinity;
  int beta = kInfinity;
  for (int depth = 1; depth <= computingDepth; ++depth) {
    if (depth > 1) {
      beta = alpha + 100;
      alpha = alpha - 100;
    }
    maxPly = static_cast<Int16>(depth + 3);
    Locate(depth, 52);

    for (int i = 0; i < rootMoves; ++i) {
      if (TakeKey()) return ComputerMoveEnd::KeyPressed;
      int v = SearchRootMove(position, i, alpha, beta, depth);
      if (i == 0) {
        if (v < alpha) {
          alpha = -kInfinity;
          beta = v;
          v = SearchRootMove(position, i, alpha, beta, depth);
        } else if (v >= beta) {
          alpha = v;
          beta = kInfinity;
          v = SearchRootMove(position, i, alpha, beta, depth);
        }
        alpha = v;
        beta = alpha + 1;
        rootBestKnown_ = true;
        rootBestValue_ = v;
        CopyPrincipalVariation(position, 0);
        ShowVariation();
      } else if (v > alpha) {
        const int old = alpha;
        alpha = v;
        beta = kInfinity;
        v = SearchRootMove(position, i, alpha, beta, depth);
        if (v > old) {
          alpha = v;
          beta = alpha + 1;
          CopyPrincipalVariation(position, i);
          ShowVariation();
          std::rotate(position.moveStack, position.moveStack + i, position.moveStack + i + 1);
          rootBestKnown_ = true;
          rootBestValue_ = v;
        }
      }
    }
  }

  lastSearch.value = static_cast<Int16>(alpha);
  if (alpha < -kKingLost) return ComputerMoveEnd::NoLegalMove;
  MakeRootBest(position, alpha);
  return ComputerMoveEnd::MoveMade;
}

bool Search::PlayBestMoveSoFar(Position& position) {
  // A value below -kKingLost means every root move searched so far loses the king.
  if (!rootBestKnown_ || rootBestValue_ < -kKingLost || position.ply != 0) return false;
  rootBestKnown_ = false;
  MakeRootBest(position, rootBestValue_);
  return true;
}

}  // namespace chess

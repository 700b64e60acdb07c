#include "chess/engine/search.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "chess/engine/evaluation.h"
#include "chess/engine/host.h"

namespace chess {

Int16 computingDepth = kGameDepth;
Int16 maxPly;
SearchRecord lastSearch;

namespace {

// The search window's bound: no score goes beyond taking the king at once.
constexpr int kInfinity = kKingCaptureScore;
// A root move answered by the capture of the computer's own king scores
// -kKingLost; a root value below that means no root move was any better.
constexpr int kKingLost = kKingCaptureScore - 2;
// Root values above this are a forced mate, announced in
// (kKingLost - value) / 2 moves.
constexpr int kMateAnnounced = kKingCaptureScore - 11;

bool TakeKey() { return host.takeKey != nullptr && host.takeKey(); }

void Locate(int row, int column) {
  if (host.locate != nullptr) host.locate(row, column);
}

void PrintLine(const std::string& text) {
  if (host.printLine != nullptr) host.printLine(text.c_str());
}

// Only moves the text cursor, down column 56, one row per move of the root line.
void ShowVariation() {
  for (int k = 0; k < kPlies && principalVariation[0][k].from != 0; ++k) Locate(k + 1, 56);
}

int SearchRootMove(int index, int alpha, int beta, int depth) {
  principalVariation[0][0].from = 0;
  PerformMove(index);
  const int v = -AlphaBeta(-beta, -alpha, depth - 1);
  TakeBackMove(index);
  return v;
}

// The mate announcement; n printed as the program prints numbers, with a
// blank before a non-negative one and one after.
std::string MateMessage(int n) {
  char text[48];
  std::snprintf(text, sizeof text, " I checkmate in %s%d  moves   ", n >= 0 ? " " : "", n);
  return text;
}

// What the root search has found so far in the current ComputerMove call: the
// value of entry 0 of the root list, once a root move has been searched.
bool rootBestKnown = false;
int rootBestValue = 0;

void NoteRootBest(int value) {
  rootBestKnown = true;
  rootBestValue = value;
}

// Makes entry 0 of the root list, the best move found, and announces a forced
// mate.
void MakeRootBest(int value) {
  Locate(18, 51);
  PerformMove(0);
  if (value > kMateAnnounced) PrintLine(MateMessage((kKingLost - value) / 2));
}

}  // namespace

void NewSearch() { computingDepth = kGameDepth; }

int NextMove() {
  int chosen = -1;
  int bestKey = kTried;
  const int last = plyFirstMove[ply + 1];
  for (int i = plyFirstMove[ply]; i < last; ++i) {
    if (moveStack[i].sortKey > bestKey) {
      bestKey = moveStack[i].sortKey;
      chosen = i;
    }
  }
  if (chosen >= 0) moveStack[chosen].sortKey = kTried;
  return chosen;
}

void CopyPrincipalVariation(int index) {
  const int p = ply;
  principalVariation[p][p] = SquarePair{moveStack[index].from, moveStack[index].to};
  for (int column = p + 1; column < kPlies; ++column) {
    principalVariation[p][column] = principalVariation[p + 1][column];
    if (principalVariation[p][column].from == 0) break;
  }
}

Int16 AlphaBeta(int alpha, int beta, int depthLeft) {
  ++lastSearch.nodes;
  const int p = ply;
  principalVariation[p][p].from = 0;
  const int value = Assessment(alpha, beta, sideToMove);
  const int check = inCheck;

  if (check == -1 && p + depthLeft <= maxPly) {
    ++depthLeft;
  } else if (p > 1 && p + depthLeft < maxPly && lastDestination[p] == lastDestination[p - 1] &&
             alpha - 150 <= value && value <= beta + 150) {
    ++depthLeft;  // a recapture on the same square
  }

  if (p > 18 || value == kInfinity - p || depthLeft < -5) return static_cast<Int16>(value);
  // Stand-pat cut-off, also when in check.
  if (depthLeft + check <= 1 && value >= beta) return static_cast<Int16>(value);

  // A full move stack leaves the node unexpanded.
  if (!GenerateMoves(depthLeft)) return static_cast<Int16>(value);

  // Standing pat sets the floor but does not raise alpha.
  int best = depthLeft < 1 ? value : -kInfinity;
  int m = NextMove();
  bool cutOff = false;
  while (m >= 0) {
    PerformMove(m);
    const int v = -AlphaBeta(-beta, -alpha, depthLeft - 1);
    TakeBackMove(m);
    if (v > best) {
      best = v;
      if (v >= beta) {
        if (depthLeft >= 1) CopyPrincipalVariation(m);
        cutOff = true;
        break;
      }
      if (v > alpha) {
        if (depthLeft >= 1) CopyPrincipalVariation(m);
        alpha = v;
      }
    }
    m = NextMove();
  }

  if (cutOff) {
    killerMoves[p][1] = killerMoves[p][0];
    killerMoves[p][0] = SquarePair{moveStack[m].from, moveStack[m].to};
  }

  const int mated = -(kInfinity - (p + 1));
  // Every move lost the king, or (at a full-width node) there was no move at all.
  if (best == mated || (depthLeft >= 1 && best == -kInfinity)) {
    return static_cast<Int16>(check == -1 ? mated : 0);
  }
  return static_cast<Int16>(best);
}

ComputerMoveEnd ComputerMove() {
  InitPly();
  rootBestKnown = false;
  lastSearch = SearchRecord{0, 0};
  while (TakeKey()) {
  }

  if (Assessment(-kInfinity, kInfinity, sideToMove) == kInfinity) {
    PrintLine(" Checkmate!");
    return ComputerMoveEnd::KingCapturable;
  }

  GenerateMoves(1);
  const int rootMoves = plyFirstMove[1];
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
      int v = SearchRootMove(i, alpha, beta, depth);
      if (i == 0) {
        if (v < alpha) {
          alpha = -kInfinity;
          beta = v;
          v = SearchRootMove(i, alpha, beta, depth);
        } else if (v >= beta) {
          alpha = v;
          beta = kInfinity;
          v = SearchRootMove(i, alpha, beta, depth);
        }
        alpha = v;
        beta = alpha + 1;
        NoteRootBest(v);
        CopyPrincipalVariation(0);
        ShowVariation();
      } else if (v > alpha) {
        const int old = alpha;
        alpha = v;
        beta = kInfinity;
        v = SearchRootMove(i, alpha, beta, depth);
        if (v > old) {
          alpha = v;
          beta = alpha + 1;
          CopyPrincipalVariation(i);
          ShowVariation();
          std::rotate(moveStack, moveStack + i, moveStack + i + 1);
          NoteRootBest(v);
        }
      }
    }
  }

  lastSearch.value = static_cast<Int16>(alpha);
  if (alpha < -kKingLost) return ComputerMoveEnd::NoLegalMove;
  MakeRootBest(alpha);
  return ComputerMoveEnd::MoveMade;
}

bool PlayBestMoveSoFar() {
  // A value below -kKingLost means every root move searched so far loses the king.
  if (!rootBestKnown || rootBestValue < -kKingLost || ply != 0) return false;
  rootBestKnown = false;
  MakeRootBest(rootBestValue);
  return true;
}

}  // namespace chess

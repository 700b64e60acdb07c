// The computer's move: iterative deepening at the root with an aspiration
// window and null-window tests of the later root moves, over a negamax
// alpha-beta search with check and recapture extensions, quiescence, killer
// moves and a triangular principal variation.
#pragma once

#include <cstdint>

#include "chess/engine/evaluation.h"
#include "chess/engine/host.h"
#include "chess/engine/position.h"

namespace chess {

inline constexpr Int16 kGameDepth = 4;

// How a call of ComputerMove ended.
enum class ComputerMoveEnd {
  MoveMade,        // the best move is made (ply 1)
  KeyPressed,      // a key typed during the search ended it (the key is taken)
  NoLegalMove,     // the computer is checkmated or stalemated
  KingCapturable,  // the enemy king can already be taken: " Checkmate!" printed
};

// What the last ComputerMove call did: the AlphaBeta calls it made and the
// value of the root move it ended with.
struct SearchRecord {
  std::uint64_t nodes = 0;
  Int16 value = 0;
};

// The search's state over a game: its depth, its memory of good moves
// (which outlives each search and each new game), the evaluation, and the
// hooks to the program. It works on a position the caller passes.
class Search {
 public:
  EngineHost host;
  Int16 computingDepth = kGameDepth;  // root iterations
  Int16 maxPly = 0;                   // extension limit, iteration + 3
  MoveOrdering ordering = {};
  Evaluation evaluation;
  SearchRecord lastSearch;

  // The search's part of a new game (the position's is NewGame).
  void NewSearch() { computingDepth = kGameDepth; }

  // Searches the position for its side to move and makes the chosen move.
  // A key waiting in the typed-key buffer when the call starts is
  // discarded; one typed during the search ends it without a move (ply 0,
  // position as before). A forced mate is announced with " I checkmate in n
  // moves".
  ComputerMoveEnd ComputerMove(Position& position);

  // After ComputerMove was ended by a key: makes the best root move the
  // interrupted search had found (as ComputerMove would have made it) and
  // returns true; false, with nothing made, when it had not yet searched a
  // root move or every one it searched lets the king be taken.
  bool PlayBestMoveSoFar(Position& position);

  // Score of the position at its ply for the side to move.
  Int16 AlphaBeta(Position& position, int alpha, int beta, int depthLeft);

  // Index of the untried move of the current ply with the highest key (the
  // first of equal keys), marked tried; -1 when none is left.
  static int NextMove(Position& position);

  // Puts moveStack[index] at (ply, ply) of the principal variation, followed
  // by the line of ply + 1.
  void CopyPrincipalVariation(const Position& position, int index);

 private:
  int SearchRootMove(Position& position, int index, int alpha, int beta, int depth);
  void MakeRootBest(Position& position, int value);
  void ShowVariation();
  bool TakeKey();
  void Locate(int row, int column);
  void PrintLine(const char* text);

  // The value of entry 0 of the root list, once a root move of the current
  // ComputerMove call has been searched.
  bool rootBestKnown_ = false;
  int rootBestValue_ = 0;
};

}  // namespace chess

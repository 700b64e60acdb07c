// The chess engine, as the chess program uses it.
//
//   tables.h      constant tables and the board tables of the data table
//                 (TableNumbers / ReadTables)
//   position.h    Position: the board, the move stack, GenerateMoves,
//                 SquareAttacked, PerformMove / TakeBackMove, NewGame,
//                 InitPly, and TryMove for a human's move
//   bitboards.h   the sets of squares the position keeps beside its board
//   evaluation.h  Evaluation: Assessment
//   search.h      Search: ComputerMove and the search beneath it
//   host.h        the hooks the program sets: typed-key buffer, text cursor
//
// Typical use by the program, which owns one Engine:
//   engine.search.host = {takeKey, locate, printLine};            // at start-up
//   ReadTables(engine.position.tables, readNumber);               // optional
//   engine.position.NewGame(); engine.search.NewSearch();
//   human move: engine.position.TryMove(from, to) makes it or says why not.
//   computer move: engine.search.ComputerMove(engine.position) makes the
//     move or tells why it made none; after a key ended it,
//     PlayBestMoveSoFar(engine.position) makes the best move found.
// Nothing is global: two engines are two independent games.
#pragma once

#include "chess/engine/evaluation.h"
#include "chess/engine/host.h"
#include "chess/engine/position.h"
#include "chess/engine/search.h"
#include "chess/engine/tables.h"

namespace chess {

// One game: its position and the search that plays in it.
struct Engine {
  Position position;
  Search search;
};

}  // namespace chess

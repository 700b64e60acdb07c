// The chess engine, as the chess program uses it.
//
//   tables.h      constant tables and the board tables of the data table
//                 (TableNumbers / ReadTables)
//   board.h       the position, the move stack, GenerateMoves, SquareAttacked,
//                 PerformMove / TakeBackMove, NewGame, InitPly
//   evaluation.h  Assessment
//   search.h      NewSearch, ComputerMove (and the search beneath it)
//   host.h        the hooks the program sets: typed-key buffer, text cursor
//
// Typical use by the program:
//   chess::host = {takeKey, locate, printLine};   // once, at start-up
//   chess::ReadTables(readNumber);                // optional: tables from the data table
//   chess::NewGame(); chess::NewSearch();
//   human move: InitPly(); GenerateMoves(1); find the entry in
//     moveStack[plyFirstMove[ply] .. plyFirstMove[ply + 1] - 1];
//     PerformMove(i); if the mover's king is attacked (SquareAttacked), TakeBackMove(i).
//   computer move: ComputerMove() makes the move or tells why it made none;
//     after a key ended it, PlayBestMoveSoFar() makes the best move found.
// Everything is global state on one thread; one engine, one game.
#pragma once

#include "chess/engine/board.h"
#include "chess/engine/evaluation.h"
#include "chess/engine/host.h"
#include "chess/engine/search.h"
#include "chess/engine/tables.h"

// The engine's position and move machinery: the 10x12 mailbox board, the
// move stack with one list per ply, the pseudo-legal move generator with its
// ordering keys, the attack test, and making and taking back a move.
//
// All of it is global state shared by the evaluation, the search and the
// program's human-move input; every number is a 16-bit signed integer.
#pragma once

#include <cstdint>

#include "chess/engine/squares.h"
#include "chess/engine/tables.h"

namespace chess {

// Square of file f (1..8) and rank r (1..8): 10 * (r + 1) + f; a1 = 21, h8 = 98.
// Off-board entries hold kOffBoard; pieces are their type, signed by colour.
inline constexpr Int16 kOffBoard = 100;
inline constexpr Int16 kEmpty = 0, kPawn = 1, kRook = 2, kBishop = 3, kKnight = 4, kQueen = 5,
                       kKing = 6;
inline constexpr Int16 kWhite = 1, kBlack = -1;

inline constexpr int kBoardEntries = 120;
inline constexpr int kMoveStackEntries = 1001;
inline constexpr int kPlies = 20;  // per-ply tables, ply 0..19

struct MoveEntry {
  Int16 from;
  Int16 to;
  Int16 captured;   // type 1..5 taken (1 for en passant), 0 for none
  Int16 promotion;  // type 2..5 a pawn becomes, 0 for none
  Int16 castling;   // 0 none, 1 king side, 2 queen side
  Int16 enPassant;  // double step: square passed over; en-passant capture: pawn taken
  Int16 sortKey;    // higher first; kTried once chosen
};

struct SquarePair {
  Int16 from;
  Int16 to;
};

// Position.
extern Int16 board[kBoardEntries];
extern Int16 whiteKingSquare;
extern Int16 blackKingSquare;
extern Int16 sideToMove;  // kWhite or kBlack
extern Int16 ply;         // 0..19 below the root (the position after the last real move)

// Move stack: the moves of ply p are moveStack[plyFirstMove[p]] ..
// moveStack[plyFirstMove[p + 1] - 1]; the root list starts at 0.
extern MoveEntry moveStack[kMoveStackEntries];
extern Int16 moveCount;  // next free entry

// Per ply.
extern Int16 plyFirstMove[kPlies];
extern Int16 enPassantSquare[kPlies];   // square passed over by the move leading here, or 0
extern Int16 lastDestination[kPlies];   // to square of the move leading here; [0] stays 0
extern Int16 materialBalance[kPlies];   // side to move's material minus the opponent's
extern Int16 officerMaterial[kPlies];   // rooks, bishops, knights and queens of both sides
extern Int16 mobility[kPlies];          // centre values of the quiet rook and bishop moves
                                        // of the list last generated at this ply

// Per square and colour.
extern Int16 squareMoveCount[99];  // made moves that started or ended on the square
extern Int16 hasCastled[3];        // by colour + 1: -1 once that side castled

// Move-ordering memory, kept by the search and never cleared.
extern SquarePair killerMoves[kPlies][2];
extern SquarePair principalVariation[kPlies][kPlies];  // (row, column); row 0 is the root line

// Sets up a new game. The caller (the program) sets its own view of the board.
void NewGame();

// Makes the position reached by the last made move the root (ply 0).
void InitPly();

// Stores the side to move's moves as the list of the current ply; quiet moves
// only when depthLeft >= 1 (captures, promotions, en passant and castling
// always). Returns false when the move stack filled up and the list was cut
// short (a search node then is not expanded).
bool GenerateMoves(int depthLeft);

// -1 when a piece of colour side attacks square, else 0.
Int16 SquareAttacked(int square, int side);

// Append one entry (four for a promotion) at moveCount with its sort key.
void StoreCapture(int from, int to);
void StoreEnPassant(int from, int to, int pawnSquare);
void StoreQuietMove(int from, int to);
void StorePromotion(int from, int to);

// Makes moveStack[index] and moves one ply down; TakeBackMove undoes it and
// must be given the same index with no other move made in between.
void PerformMove(int index);
void TakeBackMove(int index);

}  // namespace chess

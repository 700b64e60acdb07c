// The engine's position and move machinery: the 10x12 mailbox board, the
// move stack with one list per ply, the pseudo-legal move generator with its
// ordering keys, the attack test, and making and taking back a move.
//
// One Position is one game; the program owns it and hands it to the search.
// Every number is a 16-bit signed integer.
#pragma once

#include <cstdint>

#include "chess/engine/bitboards.h"
#include "chess/engine/squares.h"
#include "chess/engine/tables.h"

namespace chess {

// Square of file f (1..8) and rank r (1..8): 10 * (r + 1) + f; a1 = 21, h8 = 98.
// Off-board entries hold kOffBoard; pieces are their type, signed by colour.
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

inline constexpr Int16 kTried = -32000;

struct SquarePair {
  Int16 from;
  Int16 to;
};

// The search's memory of good moves, which raises their sort keys: killers
// by ply and the principal variation, whose row 0 is the line found at the
// root. Kept by the search and never cleared.
struct MoveOrdering {
  SquarePair killerMoves[kPlies][2];
  SquarePair principalVariation[kPlies][kPlies];  // (row, column)
};

// How a human's move from -> to went (TryMove).
enum class MoveTry {
  NotGenerated,        // no generated move goes from -> to
  LeavesKingAttacked,  // made, found illegal and taken back
  Made,                // the move stands; the position is at ply 1
};

class Position {
 public:
  // The board tables: the standard ones unless the program read its own.
  Tables tables = StandardTables();

  // The board. Change it only through NewGame, SetUp and the moves: the
  // position keeps a set of squares per piece beside it.
  Int16 board[kBoardEntries] = {};
  Int16 whiteKingSquare = 0;
  Int16 blackKingSquare = 0;
  Int16 sideToMove = kWhite;
  Int16 ply = 0;  // 0..19 below the root (the position after the last real move)

  // Move stack: the moves of ply p are moveStack[plyFirstMove[p]] ..
  // moveStack[plyFirstMove[p + 1] - 1]; the root list starts at 0.
  MoveEntry moveStack[kMoveStackEntries] = {};
  Int16 moveCount = 0;  // next free entry

  // Per ply.
  Int16 plyFirstMove[kPlies] = {};
  Int16 enPassantSquare[kPlies] = {};   // square passed over by the move leading here, or 0
  Int16 lastDestination[kPlies] = {};   // to square of the move leading here; [0] stays 0
  Int16 materialBalance[kPlies] = {};   // side to move's material minus the opponent's
  Int16 officerMaterial[kPlies] = {};   // rooks, bishops, knights and queens of both sides
  Int16 mobility[kPlies] = {};          // centre values of the quiet rook and bishop moves
                                        // of the list last generated at this ply

  // Per square and colour.
  Int16 squareMoveCount[99] = {};  // made moves that started or ended on the square
  Int16 hasCastled[3] = {};        // by colour + 1: -1 once that side castled

  // Sets up a new game from tables.initialBoard.
  void NewGame();

  // A position of the caller's: the board (120 entries, 100 on every
  // off-board one, one king of each colour) and the side to move, at ply 0
  // with every other entry 0; the caller sets what else it knows (move
  // counters, en passant, material).
  void SetUp(const Int16 (&placement)[kBoardEntries], Int16 side);

  // Makes the position reached by the last made move the root (ply 0).
  void InitPly();

  // Stores the side to move's moves as the list of the current ply; quiet
  // moves only when depthLeft >= 1 (captures, promotions, en passant and
  // castling always). The keys read the search's memory. Returns false when
  // the move stack filled up and the list was cut short (a search node then
  // is not expanded).
  bool GenerateMoves(int depthLeft, const MoveOrdering& ordering);
  // The same with keys from captures alone, for callers without a search.
  bool GenerateMoves(int depthLeft);

  // -1 when a piece of colour side attacks square (on the board), else 0.
  Int16 SquareAttacked(int square, int side) const;

  // Makes moveStack[index] and moves one ply down; TakeBackMove undoes it and
  // must be given the same index with no other move made in between.
  void PerformMove(int index);
  void TakeBackMove(int index);

  // A human's move: the first generated move from -> to is made as the real
  // move (InitPly first) and taken back again when it leaves the mover's
  // king attacked. Promotions are stored queen first, so a pawn reaching the
  // last rank becomes a queen.
  MoveTry TryMove(int from, int to);
  // True when the side that just moved left its own king attacked.
  bool MoverInCheck() const;

  // The squares holding a piece (-6..6, not 0), of a colour, and all of them.
  Bitboard Pieces(int piece) const { return pieceSquares_[piece + 6]; }
  Bitboard ColourPieces(int colour) const { return colourSquares_[ColourIndex(colour)]; }
  Bitboard Occupied() const { return colourSquares_[0] | colourSquares_[1]; }

 private:
  void RebuildSquareSets();
  void Toggle(int piece, Bitboard squares) {
    pieceSquares_[piece + 6] ^= squares;
    colourSquares_[ColourIndex(piece)] ^= squares;
  }

  Bitboard pieceSquares_[13] = {};  // by piece + 6
  Bitboard colourSquares_[2] = {};  // by ColourIndex
};

}  // namespace chess

// Where things are on the chess window: the 50-pixel board grid (playing
// area x 20..419, y 50..449), the piece pictures, the selected-square label
// and the New Game box. Pure arithmetic, no drawing.
#pragma once

#include <string>

namespace chess::ui {

inline constexpr int kSquarePixels = 50;
inline constexpr int kGridLeft = 20;     // x of file a (unflipped)
inline constexpr int kGridBottom = 450;  // one below the lowest pixel row of rank 1 (unflipped)

// "a" .. "h" for file 1 .. 8, "" for any other value.
std::string SquareName(int file);

// Board index 10 * (rank + 1) + file of the square under a click, or 0 when
// the click falls outside the 8x8 grid. `flipped`: Black at the bottom.
int ClickedSquare(int x, int y, bool flipped);

struct Point {
  int x;
  int y;
};

// Top-left corner of the piece picture on file f, rank r; flipX and flipY
// are 50 when the board is flipped, 0 otherwise.
Point PiecePosition(int file, int rank, int flipX, int flipY);

// Index into the twelve piece pictures (white R B N Q P K, then black) of a
// board entry; -1 for an empty or off-board entry.
int PiecePicture(int piece);

// The New Game box: a filled box with the three choices in a row of
// 50-pixel cells, each shown by pawn pictures drawn at its cell's top-left
// corner: White, Black, and both (a white pawn with a black one
// kBothPawnsShift pixels to its right).
enum class SideChoice { None = 0, White = 1, Black = 2, Both = 3 };  // the cell's column
inline constexpr int kNewGameBoxLeft = 200, kNewGameBoxTop = 100, kNewGameBoxRight = 400, kNewGameBoxBottom = 300;
inline constexpr Point kNewGameFirstChoice{210, 150};  // the White cell's top-left corner
inline constexpr int kBothPawnsShift = 10;
// Top-left corner of a choice's cell (None: the cell before White's).
Point NewGameChoiceCell(SideChoice choice);
// The choice whose cell holds a click, or None.
SideChoice NewGameChoice(int x, int y);

}  // namespace chess::ui

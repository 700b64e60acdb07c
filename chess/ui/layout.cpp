#include "chess/ui/layout.h"

namespace chess::ui {
namespace {

// Floor of a / b for b > 0: a click left of or above the grid must not round
// towards the grid's first square.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Picture index by piece type 0..6 (empty, pawn, rook, bishop, knight, queen, king).
constexpr int kPictureOfType[7] = {-1, 4, 0, 1, 2, 3, 5};

}  // namespace

std::string SquareName(int file) {
  if (file < 1 || file > 8) return {};
  return std::string(1, static_cast<char>('a' + file - 1));
}

int ClickedSquare(int x, int y, bool flipped) {
  int column = FloorDiv(x - kGridLeft, kSquarePixels);
  int row = FloorDiv(kGridBottom - y, kSquarePixels);
  int file = flipped ? 8 - column : 1 + column;
  int rank = flipped ? 8 - row : 1 + row;
  if (file < 1 || file > 8 || rank < 1 || rank > 8) return 0;
  return 10 * (rank + 1) + file;
}

Point PiecePosition(int file, int rank, int flipX, int flipY) {
  return {kSquarePixels * (file - 1) + kGridLeft + flipY * (9 - 2 * file),
          kGridBottom - kSquarePixels * rank + flipX * (2 * rank - 9)};
}

int PiecePicture(int piece) {
  if (piece == 0 || piece < -6 || piece > 6) return -1;
  int index = kPictureOfType[piece > 0 ? piece : -piece];
  return piece > 0 ? index : index + 6;
}

Point NewGameChoiceCell(SideChoice choice) {
  const int column = static_cast<int>(choice);  // White 1, Black 2, Both 3
  return {kNewGameFirstChoice.x + (column - 1) * kSquarePixels, kNewGameFirstChoice.y};
}

SideChoice NewGameChoice(int x, int y) {
  int column = 1 + FloorDiv(x - kNewGameFirstChoice.x, kSquarePixels);
  int row = 1 + FloorDiv(y - kNewGameFirstChoice.y, kSquarePixels);
  if (row != 1) return SideChoice::None;
  switch (column) {
    case 1: return SideChoice::White;
    case 2: return SideChoice::Black;
    case 3: return SideChoice::Both;
    default: return SideChoice::None;
  }
}

}  // namespace chess::ui

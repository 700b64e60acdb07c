#include "chess/ui/layout.h"

#include <gtest/gtest.h>

namespace chess::ui {
namespace {

struct ClickCase {
  int x;
  int y;
  bool flipped;
  int square;  // 0: ignored
};

TEST(ChessLayout, ClickBecomesSquareWithFloorAndFlip) {
  const ClickCase cases[] = {
      {20, 449, false, 21},   // a1, bottom-left pixel
      {419, 51, false, 98},   // h8
      {20, 400, false, 31},   // the top row of rank 1's picture counts as rank 2
      {69, 401, false, 21},
      {70, 401, false, 22},   // b1
      {19, 449, false, 0},    // left of the grid: floor, not truncation towards a
      {420, 300, false, 0},   // right of the grid
      {100, 451, false, 0},   // below: floor again
      {100, 51, false, 92},   // b8
      {100, 50, false, 0},    // the grid counts from 450 - y: y 50 is past rank 8
      {20, 449, true, 98},    // flipped: h8 at the bottom-left
      {419, 51, true, 21},    // flipped: a1 at the top-right
      {19, 449, true, 0},
      {420, 51, true, 0},
  };
  for (const ClickCase& c : cases) {
    EXPECT_EQ(ClickedSquare(c.x, c.y, c.flipped), c.square) << c.x << "," << c.y << " flipped " << c.flipped;
  }
}

TEST(ChessLayout, PiecePositionsAndClicksAgree) {
  EXPECT_EQ(PiecePosition(1, 1, 0, 0).x, 20);
  EXPECT_EQ(PiecePosition(1, 1, 0, 0).y, 400);
  EXPECT_EQ(PiecePosition(8, 8, 0, 0).x, 370);
  EXPECT_EQ(PiecePosition(8, 8, 0, 0).y, 50);
  EXPECT_EQ(PiecePosition(1, 1, 50, 50).x, 370);
  EXPECT_EQ(PiecePosition(1, 1, 50, 50).y, 50);
  EXPECT_EQ(PiecePosition(8, 8, 50, 50).x, 20);
  EXPECT_EQ(PiecePosition(8, 8, 50, 50).y, 400);
  // A click in the middle of every drawn piece selects that piece's square.
  for (int flip : {0, 50}) {
    for (int rank = 1; rank <= 8; ++rank) {
      for (int file = 1; file <= 8; ++file) {
        const Point p = PiecePosition(file, rank, flip, flip);
        EXPECT_EQ(ClickedSquare(p.x + 25, p.y + 25, flip != 0), 10 * (rank + 1) + file);
      }
    }
  }
}

TEST(ChessLayout, SquareNamesAndPictures) {
  EXPECT_EQ(SquareName(1), "a");
  EXPECT_EQ(SquareName(8), "h");
  EXPECT_EQ(SquareName(0), "");
  EXPECT_EQ(SquareName(9), "");
  // Pictures: white rook, bishop, knight, queen, pawn, king, then black.
  const int types[] = {2, 3, 4, 5, 1, 6};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(PiecePicture(types[i]), i);
    EXPECT_EQ(PiecePicture(-types[i]), i + 6);
  }
  EXPECT_EQ(PiecePicture(0), -1);
  EXPECT_EQ(PiecePicture(100), -1);
}

TEST(ChessLayout, NewGameBoxChoices) {
  struct Case {
    int x, y;
    SideChoice choice;
  };
  const Case cases[] = {
      {210, 150, SideChoice::White}, {259, 199, SideChoice::White}, {260, 150, SideChoice::Black},
      {309, 175, SideChoice::Black}, {310, 150, SideChoice::Both},  {359, 199, SideChoice::Both},
      {360, 150, SideChoice::None},  {209, 150, SideChoice::None},  {210, 149, SideChoice::None},
      {210, 200, SideChoice::None},  {300, 250, SideChoice::None},
  };
  for (const Case& c : cases) EXPECT_EQ(NewGameChoice(c.x, c.y), c.choice) << c.x << "," << c.y;
}

}  // namespace
}  // namespace chess::ui

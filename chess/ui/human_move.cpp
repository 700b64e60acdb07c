// The human's turn: clicks on the board become a move; between clicks the
// menu bar is polled and its commands carried out.
#include "chess/ui/data_table.h"
#include "chess/ui/layout.h"
#include "chess/ui/program.h"
#include "menubar/menubar.h"
#include "platform/v1.h"

namespace chess::ui {
namespace {

constexpr int kLabelX = 500;
constexpr int kLabelY = 100;

void ShowSquareName(int square) {
  const int file = square % 10;
  const int rank = square / 10 - 1;
  plat::v1::DrawText(kLabelX, kLabelY, SquareName(file) + plat::v1::NumberToText(rank));
}

// Twelve blanks would leave a black box on the marble until the next
// redraw: the background's own pixels go back instead, through the same
// stretch that DrawBoard gives it.
void EraseSquareName() {
  constexpr int kRight = kLabelX + 12 * 8 - 1, kBottom = kLabelY + 15;
  const int w = plat::v1::ImageWidth(backgroundImage), h = plat::v1::ImageHeight(backgroundImage);
  plat::v1::PutImage(backgroundImage, kLabelX, kLabelY, kRight, kBottom, kLabelX * w / 640, kLabelY * h / 480,
                     (kRight + 1) * w / 640 - 1, (kBottom + 1) * h / 480 - 1);
}

// The New Game box: the three choices as pawns, White, Black and both; it
// waits for a click on one of them and cannot be cancelled.
void NewGameBox() {
  plat::v1::DrawLine(kNewGameBoxLeft, kNewGameBoxTop, kNewGameBoxRight, kNewGameBoxBottom,
                     plat::v1::Rgb32(252, 232, 131), plat::v1::LineKind::FilledBox);
  const Point white = NewGameChoiceCell(SideChoice::White);
  const Point black = NewGameChoiceCell(SideChoice::Black);
  const Point both = NewGameChoiceCell(SideChoice::Both);
  plat::v1::PutImage(pieceImages[kWhitePawnPicture], white.x, white.y);
  plat::v1::PutImage(pieceImages[kBlackPawnPicture], black.x, black.y);
  plat::v1::PutImage(pieceImages[kWhitePawnPicture], both.x, both.y);
  plat::v1::PutImage(pieceImages[kBlackPawnPicture], both.x + kBothPawnsShift, both.y);
  for (;;) {
    if (plat::v1::MouseInput() == 0 || plat::v1::MouseButton(1) == 0) continue;
    switch (NewGameChoice(plat::v1::MouseX(), plat::v1::MouseY())) {
      case SideChoice::White:
        humanColour = kWhite;
        twoPlayer = 0;
        return;
      case SideChoice::Black:
        humanColour = kBlack;
        twoPlayer = 0;
        return;
      case SideChoice::Both:
        humanColour = kWhite;
        twoPlayer = -1;
        return;
      case SideChoice::None:
        break;
    }
  }
}

}  // namespace

TurnEnd HumanMove() {
  bool done = false;
  bool pieceSelected = false;
  int fromSquare = 0;
  // One click on the board: the first must hit one of the human's pieces,
  // the second gives the destination.
  auto boardClick = [&](int x, int y) {
    const int square = ClickedSquare(x, y, boardFlipped != 0);
    if (square == 0) return;
    if (pieceSelected) {
      pieceSelected = false;
      EraseSquareName();
      done = engine.position.TryMove(fromSquare, square) == MoveTry::Made;
    } else if (humanColour * engine.position.board[square] >= 1) {
      ShowSquareName(square);
      fromSquare = square;
      pieceSelected = true;
    }
  };

  while (!done) {
    bool tookPress = false;
    if (plat::v1::MouseInput() != 0 && plat::v1::MouseButton(1) != 0) {
      tookPress = true;
      boardClick(plat::v1::MouseX(), plat::v1::MouseY());
    }

    menuCommand = menubar::MenuPoll(-1);
    // The bar empties the mouse queue: a press that reached the queue only
    // during that poll, away from the bar, is the board's click after all.
    std::int16_t pressX = 0, pressY = 0;
    if (menubar::MenuUnusedPress(pressX, pressY) && !tookPress) boardClick(pressX, pressY);

    switch (menuCommand) {
      case kMenuNewGame:
        NewGameBox();
        turnColour = kWhite;
        StartNewGame();
        return TurnEnd::NewGame;
      case kMenuExit:
        plat::v1::EndProgram();
      case kMenuFlip:
        FlipBoard();
        break;
      default:
        break;
    }
  }
  return TurnEnd::MoveMade;
}

}  // namespace chess::ui

// Start-up, the main loop and the board drawing.

#include "chess/engine/engine.h"
#include "chess/ui/data_table.h"
#include "chess/ui/layout.h"
#include "chess/ui/program.h"
#include "menubar/menubar.h"
#include "platform/v1.h"

namespace chess::ui {

plat::ImageHandle screenHandle = -1;
plat::ImageHandle boardImage = -1;
plat::ImageHandle backgroundImage = -1;
plat::ImageHandle pieceImages[12] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

Engine engine;

Int16 humanColour = kWhite;
Int16 turnColour = kWhite;
Int16 twoPlayer = 0;
Int16 boardFlipped = 0;
Int16 flipX = 0;
Int16 flipY = 0;
Int16 menuCommand = 0;

namespace {

constexpr const char* kPiecePictureFiles[12] = {
    "chessgui/pieces/WhiteR.png", "chessgui/pieces/WhiteB.png", "chessgui/pieces/WhiteN.png",
    "chessgui/pieces/WhiteQ.png", "chessgui/pieces/WhiteP.png", "chessgui/pieces/WhiteK.png",
    "chessgui/pieces/BlackR.png", "chessgui/pieces/BlackB.png", "chessgui/pieces/BlackN.png",
    "chessgui/pieces/BlackQ.png", "chessgui/pieces/BlackP.png", "chessgui/pieces/BlackK.png",
};

bool TakeTypedKey() { return !plat::v1::InKey().empty(); }

void LocateCursor(int row, int column) { plat::v1::Locate(row, column); }

void PrintLine(const char* text) { plat::v1::PrintString(text); }

void SetView(bool flipped) {
  boardFlipped = flipped ? -1 : 0;
  flipX = flipY = flipped ? kSquarePixels : 0;
}

void LoadPictures() {
  boardImage = plat::v1::LoadImage("chessgui/Boardbrown.jpg");
  plat::v1::SetWindowIcon(boardImage);
  backgroundImage = plat::v1::LoadImage("chessgui/marback.jpg");
  for (int i = 0; i < 12; ++i) pieceImages[i] = plat::v1::LoadImage(kPiecePictureFiles[i]);
}

}  // namespace

void StartNewGame() {
  engine.position.NewGame();
  engine.search.NewSearch();
  SetView(humanColour == kBlack);
}

void FlipBoard() {
  SetView(boardFlipped == 0);
  DrawBoard();
}

void DrawBoard() {
  plat::v1::PutImage(backgroundImage, 0, 0, 639, 479);
  menubar::MenuShow();
  plat::v1::PutImage(boardImage, 0, 30);
  for (int rank = 1; rank <= 8; ++rank) {
    for (int file = 1; file <= 8; ++file) {
      const int picture = PiecePicture(engine.position.board[10 * (rank + 1) + file]);
      if (picture < 0) continue;
      const Point at = PiecePosition(file, rank, flipX, flipY);
      plat::v1::PutImage(pieceImages[picture], at.x, at.y);
    }
  }
}

void MainLoop() {
  for (;;) {
    DrawBoard();
    if (humanColour == turnColour) {
      if (HumanMove() == TurnEnd::NewGame) continue;
    } else if (engine.search.ComputerMove(engine.position) == ComputerMoveEnd::KeyPressed &&
               !engine.search.PlayBestMoveSoFar(engine.position)) {
      // A key ends the computer's turn with the best move its search had
      // found. Only when it had found none yet does the computer search
      // again: passing the turn would leave the human a position in which
      // no move of theirs matches.
      continue;
    }
    turnColour = static_cast<Int16>(-turnColour);
    if (twoPlayer != 0) humanColour = static_cast<Int16>(-humanColour);
  }
}

void ChessStartUp() {
  plat::v1::MouseShow();
  plat::v1::SetWindowTitle("Chess");

  screenHandle = plat::v1::ImageCreate(640, 480, 32);
  plat::v1::ScreenMode(screenHandle);
  LoadPictures();

  SetView(false);
  humanColour = kWhite;
  turnColour = kWhite;
  twoPlayer = 0;

  engine.search.host = {TakeTypedKey, LocateCursor, PrintLine};
  plat::v1::DataLoad(ChessDataTable());
  // The bar reads its definition from the front of the table and leaves the
  // read position on the board tables.
  menubar::MenuSetup();
  ReadTables(engine.position.tables, [] { return static_cast<int>(plat::v1::DataReadNumber()); });

  plat::v1::ClearScreen();
}

void ChessMain() {
  ChessStartUp();
  StartNewGame();
  MainLoop();
}

}  // namespace chess::ui

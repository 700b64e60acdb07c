// The chess program run headless: scripted clicks and keys on a virtual
// clock, observed through the engine's position, the screen and the exit
// status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chess/engine/engine.h"
#include "chess/engine/testkit/fen.h"
#include "chess/ui/layout.h"
#include "chess/ui/program.h"
#include "platform/core/error.h"
#include "platform/core/present.h"
#include "platform/core/trace.h"
#include "platform/core/window.h"
#include "platform/harness/png.h"
#include "platform/harness/scratch_dir.h"
#include "platform/harness/session.h"

namespace chess::ui {
namespace {

constexpr int Sq(std::string_view name) { return 10 * (name[1] - '1' + 2) + (name[0] - 'a' + 1); }

// The program's position, as these tests read it.
const Int16 (&board)[kBoardEntries] = engine.position.board;
const Int16& sideToMove = engine.position.sideToMove;

Point SquareCentre(std::string_view name, bool flipped) {
  const int flip = flipped ? kSquarePixels : 0;
  const Point p = PiecePosition(name[0] - 'a' + 1, name[1] - '0', flip, flip);
  return {p.x + 25, p.y + 25};
}

// What the screen shows on a square: 'W' a white piece, 'B' a black one,
// '.' none; judged on the middle of the piece's foot, where every piece is
// wide and solid.
char ShownOn(const plat::core::Frame& frame, std::string_view square, bool flipped) {
  const Point c = SquareCentre(square, flipped);
  int white = 0, black = 0;
  for (int y = c.y + 8; y < c.y + 16; ++y) {
    for (int x = c.x - 4; x < c.x + 4; ++x) {
      const std::uint32_t p = frame.At(x, y);
      const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
      white += lo > 200 && hi - lo < 30;
      black += hi < 100;
    }
  }
  return white > 32 ? 'W' : black > 32 ? 'B' : '.';
}

// The board the screen shows, rank 8 first, read with the given view.
std::string ShownBoard(const plat::core::Frame& frame, bool flipped) {
  std::string text;
  for (char rank = '8'; rank >= '1'; --rank) {
    for (char file = 'a'; file <= 'h'; ++file) text += ShownOn(frame, std::string{file, rank}, flipped);
    text += '\n';
  }
  return text;
}

// The engine's position in the same form.
std::string EngineBoard() {
  std::string text;
  for (int rank = 8; rank >= 1; --rank) {
    for (int file = 1; file <= 8; ++file) {
      const int piece = board[10 * (rank + 1) + file];
      text += piece > 0 ? 'W' : piece < 0 ? 'B' : '.';
    }
    text += '\n';
  }
  return text;
}

constexpr std::string_view kStartBoard = "BBBBBBBB\nBBBBBBBB\n........\n........\n........\n........\nWWWWWWWW\nWWWWWWWW\n";

// One run of the program with its script.
class ChessRun {
 public:
  plat::launch::Script& In() { return session_.Input(); }
  const plat::core::Frame& Shown() const { return session_.Shown(); }

  // A click as a person makes it: the pointer arrives, then the button goes
  // down and up.
  ChessRun& Click(double t, int x, int y) {
    In().At(t).Move(x, y);
    In().At(t + 0.02).MouseDown();
    In().At(t + 0.07).MouseUp();
    return *this;
  }
  ChessRun& ClickSquare(double t, std::string_view square, bool flipped = false) {
    const Point p = SquareCentre(square, flipped);
    return Click(t, p.x, p.y);
  }
  // A move by two clicks, 0.2 s apart.
  ChessRun& Move(double t, std::string_view from, std::string_view to, bool flipped = false) {
    ClickSquare(t, from, flipped);
    return ClickSquare(t + 0.2, to, flipped);
  }
  // A menu item by mouse: a press on the title opens its drop-down, the
  // pointer goes to the item and a press there chooses it.
  ChessRun& MenuItem(double t, int titleX, int itemY) {
    In().At(t).Move(titleX, 12);
    Click(t + 0.1, titleX, 12);
    In().At(t + 0.3).Move(titleX, itemY);
    return Click(t + 0.4, titleX, itemY);
  }
  // The screen at a time, kept as a file as long as the run.
  std::string ShotAt(double t) {
    const std::string path = (shots_ / ("shot_" + std::to_string(shotCount_++) + ".png")).string();
    In().At(t).Screenshot(path);
    return path;
  }
  double Seconds() const { return session_.Seconds(); }
  ChessRun& Key(double t, std::string_view chord) {
    In().At(t).Key(chord);
    return *this;
  }

  int Custom(const std::function<void()>& program) { return session_.Run(program); }
  int Game() {
    return session_.Run([] { ChessMain(); });
  }
  // The program from a position, the human on the side to move, the board
  // seen from that side; with twoPlayers the computer never moves.
  int From(const std::string& fen, bool twoPlayers) {
    return session_.Run([&] {
      ChessStartUp();
      if (!LoadFen(engine.position, fen)) {
        ADD_FAILURE() << "bad position " << fen;
        return;
      }
      humanColour = turnColour = sideToMove;
      twoPlayer = twoPlayers ? -1 : 0;
      boardFlipped = humanColour == kBlack ? -1 : 0;
      flipX = flipY = humanColour == kBlack ? kSquarePixels : 0;
      MainLoop();
    });
  }

 private:
  plat::harness::Session session_;
  plat::harness::ScratchDir shots_;
  int shotCount_ = 0;
};

plat::core::Frame LoadShot(const std::string& path) {
  plat::core::Frame frame;
  EXPECT_TRUE(plat::harness::LoadPng(path, frame)) << path;
  return frame;
}

// White pixels of the selected-square name field at (500, 100).
int BrightPixels(const plat::core::Frame& frame) {
  int n = 0;
  for (int y = 100; y < 116; ++y)
    for (int x = 500; x < 524; ++x) n += (frame.At(x, y) & 0xFFFFFF) == 0xFFFFFF;
  return n;
}

// Menu positions: the File title and its items New Game and Exit; the
// Board title and its item Flip.
constexpr int kFileX = 20, kBoardX = 80, kItem1Y = 37, kItem2Y = 62;

TEST(ChessProgram, StartsAsWhiteOnTheUnturnedBoard) {
  ChessRun run;
  run.Key(1.0, "Ctrl+Q");
  EXPECT_EQ(run.Game(), 0);
  EXPECT_EQ(plat::core::Window().title, "Chess");
  EXPECT_TRUE(plat::core::Window().pointerVisible);
  EXPECT_EQ(plat::core::Window().icon.width, 440);  // the board picture
  EXPECT_EQ(run.Shown().width, 640);
  EXPECT_EQ(run.Shown().height, 480);
  EXPECT_EQ(ShownBoard(run.Shown(), false), kStartBoard);
  EXPECT_EQ(humanColour, kWhite);
  EXPECT_EQ(turnColour, kWhite);
  EXPECT_EQ(sideToMove, kWhite);
  EXPECT_EQ(boardFlipped, 0);
  EXPECT_TRUE(plat::core::RuntimeErrorLog().empty());
}

TEST(ChessProgram, ComputerAnswersEveryHumanMoveAndTheScreenFollows) {
  ChessRun run;
  run.Move(1.0, "g1", "f3").Move(2.0, "b1", "c3").Key(3.0, "Ctrl+Q");
  EXPECT_EQ(run.Game(), 0);
  EXPECT_EQ(board[Sq("f3")], kKnight);
  EXPECT_EQ(board[Sq("c3")], kKnight);
  // The second move could only be made after the computer's first answer,
  // and White is to move again after its second.
  EXPECT_EQ(sideToMove, kWhite);
  EXPECT_NE(EngineBoard().substr(0, 18), kStartBoard.substr(0, 18));
  EXPECT_EQ(ShownBoard(run.Shown(), false), EngineBoard());
}

struct MovesCase {
  const char* what;
  const char* fen;
  std::vector<std::pair<const char*, const char*>> moves;  // clicked in order
  std::vector<std::pair<const char*, int>> afterwards;
  Int16 toMove;  // at the end
};

// Two humans, so that only the clicks move pieces.
TEST(ChessProgram, MovesByClicksAreMatchedAndIllegalOnesRefused) {
  const MovesCase cases[] = {
      {"pinned piece, then a king move", "4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1", {{"e2", "c3"}, {"e1", "d1"}},
       {{"d1", kKing}, {"e2", kKnight}, {"c3", kEmpty}}, kBlack},
      {"king into check, then aside", "4k3/8/8/8/8/8/r7/4K3 w - - 0 1", {{"e1", "e2"}, {"e1", "f1"}},
       {{"f1", kKing}, {"e2", kEmpty}}, kBlack},
      {"castling through an attacked square", "4kr2/8/8/8/8/8/8/4K2R w K - 0 1", {{"e1", "g1"}, {"e1", "d1"}},
       {{"d1", kKing}, {"h1", kRook}, {"g1", kEmpty}}, kBlack},
      {"own piece as destination, then a new selection", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1",
       {{"a1", "e1"}, {"a1", "a8"}}, {{"a8", kRook}, {"e1", kKing}}, kBlack},
      {"castling by the king's two steps", "4k3/8/8/8/8/8/8/4K2R w K - 0 1", {{"e1", "g1"}},
       {{"g1", kKing}, {"f1", kRook}, {"h1", kEmpty}}, kBlack},
      {"en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", {{"e5", "d6"}}, {{"d6", kPawn}, {"d5", kEmpty}}, kBlack},
      {"promotion to a queen", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", {{"a7", "a8"}}, {{"a8", kQueen}}, kBlack},
      {"black on the flipped board castles queen side", "r3k3/8/8/8/8/8/8/4K3 b q - 0 1", {{"e8", "c8"}},
       {{"c8", -kKing}, {"d8", -kRook}}, kWhite},
      {"each side in turn", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
       {{"e2", "e4"}, {"d7", "d5"}, {"e4", "d5"}, {"d8", "d5"}},
       {{"d5", -kQueen}, {"e4", kEmpty}, {"d8", kEmpty}}, kWhite},
  };
  for (const MovesCase& c : cases) {
    SCOPED_TRACE(c.what);
    ChessRun run;
    const bool flipped = std::string_view(c.fen).find(" b ") != std::string_view::npos;
    double t = 1.0;
    for (const auto& [from, to] : c.moves) {
      run.Move(t, from, to, flipped);
      t += 0.5;
    }
    run.Key(t, "Ctrl+Q");
    EXPECT_EQ(run.From(c.fen, true), 0);
    for (const auto& [square, piece] : c.afterwards) EXPECT_EQ(board[Sq(square)], piece) << square;
    EXPECT_EQ(sideToMove, c.toMove);
  }
}

TEST(ChessProgram, FlipTurnsTheBoardAndTheClicks) {
  ChessRun run;
  run.ClickSquare(0.5, "e2");  // a selection made before the flip stays
  run.MenuItem(1.0, kBoardX, kItem1Y);
  run.ClickSquare(3.0, "e4", true).Key(4.0, "Ctrl+Q");
  EXPECT_EQ(run.Game(), 0);
  EXPECT_EQ(boardFlipped, -1);
  EXPECT_EQ(board[Sq("e4")], kPawn);
  // Read with the flipped view, the screen is the engine's position; read
  // the plain way it is that position turned round.
  EXPECT_EQ(ShownBoard(run.Shown(), true), EngineBoard());
  std::string turned = EngineBoard();
  turned.pop_back();
  std::reverse(turned.begin(), turned.end());
  EXPECT_EQ(ShownBoard(run.Shown(), false), turned + '\n');
}

struct NewGameCase {
  const char* what;
  bool byKeys;  // Ctrl+O instead of the File menu
  int choiceX;  // the pawn clicked in the box
};

TEST(ChessProgram, NewGameWithEachSideChoice) {
  const NewGameCase cases[] = {
      {"white by mouse", false, 235}, {"black by mouse", false, 285}, {"two humans by mouse", false, 340},
      {"white by Ctrl+O", true, 235}, {"black by Ctrl+O", true, 285}, {"two humans by Ctrl+O", true, 340},
  };
  for (const NewGameCase& c : cases) {
    SCOPED_TRACE(c.what);
    ChessRun run;
    run.Move(1.0, "d2", "d4");  // a game under way, answered by the computer
    if (c.byKeys) {
      run.Key(2.0, "Ctrl+O");
    } else {
      run.MenuItem(2.0, kFileX, kItem1Y);
    }
    run.Click(3.0, 300, 120);  // in the box but on no pawn: ignored
    run.Click(3.5, c.choiceX, 175);
    // White's first move of the new game, for the choices where a human plays
    // White, and Black's answer when both are human.
    run.Move(4.0, "e2", "e4").Move(5.0, "e7", "e5").Key(6.0, "Ctrl+Q");
    EXPECT_EQ(run.Game(), 0);
    switch (c.choiceX) {
      case 235:  // the human plays White; the computer answered e4
        EXPECT_EQ(humanColour, kWhite);
        EXPECT_EQ(twoPlayer, 0);
        EXPECT_EQ(boardFlipped, 0);
        EXPECT_EQ(board[Sq("d2")], kPawn);
        EXPECT_EQ(board[Sq("e4")], kPawn);
        EXPECT_EQ(sideToMove, kWhite);
        break;
      case 285:
        // The computer opens as White and the board is turned for Black. The
        // clicks meant for White's e2-e4 now land on d7 and d5 of the turned
        // board: Black's one move, between two of the computer's.
        EXPECT_EQ(humanColour, kBlack);
        EXPECT_EQ(twoPlayer, 0);
        EXPECT_EQ(boardFlipped, -1);
        EXPECT_EQ(board[Sq("d5")], -kPawn);
        EXPECT_EQ(sideToMove, kBlack);
        EXPECT_EQ(ShownBoard(run.Shown(), true), EngineBoard());
        break;
      default:  // two humans: just the two clicked moves, the computer idle
        EXPECT_EQ(twoPlayer, -1);
        EXPECT_EQ(boardFlipped, 0);
        EXPECT_EQ(EngineBoard(),
                  "BBBBBBBB\nBBBB.BBB\n........\n....B...\n....W...\n........\nWWWW.WWW\nWWWWWWWW\n");
        EXPECT_EQ(sideToMove, kWhite);
        break;
    }
  }
}

TEST(ChessProgram, ExitByMenuByCtrlQAndByTheCloseButtonEndsWithStatusZero) {
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    ChessRun run;
    if (way == 0) run.MenuItem(1.0, kFileX, kItem2Y);
    if (way == 1) run.Key(1.0, "Ctrl+Q");
    if (way == 2) run.In().At(1.0).Close();
    EXPECT_EQ(run.Game(), 0);
    EXPECT_LT(run.Seconds(), 2.0);
  }
}

TEST(ChessProgram, ShiftedLettersAreNoShortcutsAndEitherCtrlKeyWorks) {
  // Shift+S adds up to Ctrl+Q's code and Shift+Q to Ctrl+O's: the game must
  // go on untouched, with no New Game box in the way of the next move.
  ChessRun run;
  run.Move(1.0, "g1", "f3");
  run.Key(2.0, "Shift+S").Key(2.3, "Shift+Q").Key(2.6, "RightShift+S").Key(2.9, "RightShift+Q");
  run.Move(3.5, "b1", "c3").Key(5.0, "RightCtrl+Q");
  EXPECT_EQ(run.Game(), 0);
  EXPECT_GE(run.Seconds(), 5.0);
  EXPECT_EQ(board[Sq("f3")], kKnight);
  EXPECT_EQ(board[Sq("c3")], kKnight);

  // Right Ctrl+O opens the box as the left one does.
  ChessRun box;
  box.Key(1.0, "RightCtrl+O").Click(2.0, 340, 175).Move(3.0, "e2", "e4").Move(4.0, "e7", "e5");
  box.Key(5.0, "Ctrl+Q");
  EXPECT_EQ(box.Game(), 0);
  EXPECT_EQ(twoPlayer, -1);
  EXPECT_EQ(board[Sq("e5")], -kPawn);
}

// The menu bar's strip and the room its drop-downs open in.
bool SameBarAndDropDowns(const plat::core::Frame& a, const plat::core::Frame& b) {
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if (a.At(x, y) != b.At(x, y)) return false;
  return true;
}

// Alt+Tab away and back: Alt went down here and up elsewhere. The bar looks
// as it did and leaves the keys typed after the return alone; Alt+F opens
// File as always.
TEST(ChessProgram, AltTabAwayAndBackLeavesTheMenuBarAsItWas) {
  for (const char* key : {"Down", "Enter", "F"}) {
    SCOPED_TRACE(key);
    ChessRun run;
    const std::string before = run.ShotAt(0.9);
    run.In().At(1.0).Press("LeftAlt");
    run.In().At(1.3).FocusLost();
    const std::string back = run.ShotAt(1.8);
    run.Key(2.0, key);
    const std::string after = run.ShotAt(2.5);
    run.Key(3.0, "Alt+F");
    const std::string file = run.ShotAt(3.5);
    run.Key(4.0, "Escape").Key(4.5, "Ctrl+Q");
    EXPECT_EQ(run.Game(), 0);
    EXPECT_LT(run.Seconds(), 5.0);
    EXPECT_TRUE(SameBarAndDropDowns(LoadShot(before), LoadShot(back)));
    EXPECT_TRUE(SameBarAndDropDowns(LoadShot(before), LoadShot(after)));
    EXPECT_FALSE(SameBarAndDropDowns(LoadShot(before), LoadShot(file)));
  }
}

TEST(ChessProgram, SelectedSquareNameShowsUntilTheNextClick) {
  ChessRun run;
  run.ClickSquare(1.0, "e2");
  const std::string before = run.ShotAt(0.5);
  const std::string selected = run.ShotAt(1.5);
  run.ClickSquare(2.0, "e5");  // no move goes there: refused, selection gone
  run.Key(3.0, "Ctrl+Q");
  EXPECT_EQ(run.Game(), 0);
  const plat::core::Frame background = LoadShot(before);
  EXPECT_LT(BrightPixels(background), 5);
  EXPECT_GT(BrightPixels(LoadShot(selected)), 20);  // "e 2" in white
  // Erased, the whole field of twelve cells shows the marble again.
  int changed = 0;
  for (int y = 100; y < 116; ++y)
    for (int x = 500; x < 596; ++x) changed += run.Shown().At(x, y) != background.At(x, y);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(board[Sq("e2")], kPawn);
  EXPECT_EQ(sideToMove, kWhite);
}

// A press whose release reaches the program in the same pass (a quick
// click, a touchpad tap) counts, on the board and on a menu title, whichever
// moment of the program's pass it comes at: the program may take the press
// off the queue itself, or leave it to the bar's poll.
TEST(ChessProgram, ClicksReleasedWithinOnePassAreNotLost) {
  for (int phase = 0; phase < 8; ++phase) {
    SCOPED_TRACE(phase);
    const double shift = phase * 0.00005;
    ChessRun run;
    const Point e2 = SquareCentre("e2", false);
    run.In().At(1.0).Move(e2.x, e2.y);
    run.In().At(1.5 + shift).MouseDown();
    run.In().At(1.5 + shift).MouseUp();
    const std::string selected = run.ShotAt(1.8);
    run.In().At(2.0).Move(kFileX, 12);  // File highlighted
    run.In().At(2.5 + shift).MouseDown();
    run.In().At(2.5 + shift).MouseUp();  // opens it
    run.Click(3.0, kFileX, kItem2Y);  // Exit
    run.Key(5.0, "Ctrl+Q");
    EXPECT_EQ(run.Game(), 0);
    EXPECT_GT(BrightPixels(LoadShot(selected)), 20);  // "e 2"
    EXPECT_LT(run.Seconds(), 4.0);  // ended by Exit, not by Ctrl+Q
  }
}

// Counts the searches the computer starts and those that reach their last
// iteration: iteration d puts the text cursor on row d, column 52.
int searchesStarted = 0;
int searchesDeepened = 0;
void (*programLocate)(int, int) = nullptr;
void CountingLocate(int row, int column) {
  if (row == 1 && column == 52) ++searchesStarted;
  if (row == 4 && column == 52) ++searchesDeepened;
  programLocate(row, column);
}

TEST(ChessProgram, KeyWhileTheComputerThinksEndsItsSearch) {
  ChessRun run;
  // The human's move stands when the button goes down on f3 and the search
  // begins once it is up again (1.27 s); it polls the typed-key buffer
  // before each root move and lasts a few virtual milliseconds.
  run.Move(1.0, "g1", "f3").Key(1.2715, "Space");
  run.Move(2.0, "b1", "c3").Key(3.0, "Ctrl+Q");
  searchesStarted = searchesDeepened = 0;
  EXPECT_EQ(run.Custom([] {
              ChessStartUp();
              programLocate = engine.search.host.locate;
              engine.search.host.locate = CountingLocate;
              StartNewGame();
              MainLoop();
            }),
            0);
  // The interrupted search ended the computer's turn with the best move it
  // had found, and the game goes on: both human moves stand and each was
  // answered, with no further search.
  EXPECT_EQ(searchesStarted, 2);
  EXPECT_EQ(searchesDeepened, 1);
  EXPECT_EQ(board[Sq("f3")], kKnight);
  EXPECT_EQ(board[Sq("c3")], kKnight);
  EXPECT_EQ(sideToMove, kWhite);
}

// A key that ends the computer's search has acted: the menu bar must not
// see it too. Each of these chords would open a drop-down or the New Game
// box; typed while the computer thinks, each does what X does, whichever
// key is let go first. Ctrl+Q then ends the program at once.
TEST(ChessProgram, AKeyThatEndsTheSearchActsOnNothingElse) {
  struct Played {
    int status;
    double seconds;
    int deepened;
    std::string board;
    std::vector<std::uint32_t> screen;
  };
  // `type` puts the key into the script while the computer thinks.
  const auto play = [](const std::function<void(plat::launch::Script&)>& type) {
    ChessRun run;
    run.Move(1.0, "e2", "e4");
    type(run.In());
    run.Key(2.0, "Ctrl+Q");
    searchesStarted = searchesDeepened = 0;
    const int status = run.Custom([] {
      ChessStartUp();
      programLocate = engine.search.host.locate;
      engine.search.host.locate = CountingLocate;
      StartNewGame();
      MainLoop();
    });
    return Played{status, run.Seconds(), searchesDeepened, EngineBoard(), run.Shown().pixels};
  };
  constexpr double kThinking = 1.2715;
  const Played x = play([](plat::launch::Script& in) { in.At(kThinking).Key("X", 0); });
  ASSERT_EQ(x.status, 0);
  ASSERT_EQ(x.deepened, 0);
  const std::pair<const char*, const char*> chords[] = {{"LeftAlt", "B"}, {"LeftCtrl", "O"}, {"LeftAlt", "F"}};
  for (const auto& [modifier, letter] : chords) {
    for (const bool modifierUpFirst : {false, true}) {
      SCOPED_TRACE(std::string(modifier) + "+" + letter + (modifierUpFirst ? ", modifier let go first" : ""));
      const Played p = play([&](plat::launch::Script& in) {
        in.At(kThinking).Press(modifier).Press(letter);
        in.At(kThinking + 0.001).Release(modifierUpFirst ? modifier : letter);
        in.At(kThinking + 0.002).Release(modifierUpFirst ? letter : modifier);
      });
      EXPECT_EQ(p.status, 0);
      EXPECT_LT(p.seconds, 2.5);
      EXPECT_EQ(p.deepened, 0);
      EXPECT_EQ(p.board, x.board);
      EXPECT_TRUE(p.screen == x.screen) << "the bar, a drop-down or the New Game box is shown";
    }
  }
  // Ctrl held on after Ctrl+O ended the search makes Ctrl+Q with the next Q.
  const Played held = play([](plat::launch::Script& in) {
    in.At(kThinking).Press("LeftCtrl").Key("O", 0);
    in.At(1.5).Key("Q", 0);
    in.At(1.6).Release("LeftCtrl");
  });
  EXPECT_EQ(held.status, 0);
  EXPECT_LT(held.seconds, 1.6);
  EXPECT_TRUE(held.screen == x.screen);
}

TEST(ChessProgram, MissingPicturesAreReportedAndThePlayGoesOn) {
  const plat::harness::ScratchDir empty(plat::harness::ScratchDir::kEnter);
  ChessRun run;
  run.Move(1.0, "e2", "e4").Key(2.0, "Ctrl+Q");
  const int status = run.Game();  // the report's answer is "continue" headless
  EXPECT_EQ(status, 0);
  const auto& log = plat::core::RuntimeErrorLog();
  ASSERT_FALSE(log.empty());
  for (const auto& report : log) EXPECT_EQ(report.number, plat::core::kErrorInvalidHandle) << report.message;
  // Drawing skipped every picture; the game itself went on.
  EXPECT_EQ(board[Sq("e4")], kPawn);
  EXPECT_EQ(sideToMove, kWhite);
}

// A broken board picture: the first report names the file and why, before
// the runtime errors its failed handle raises when it is drawn.
TEST(ChessProgram, ABrokenBoardPictureIsNamedBeforeItsHandleIsReported) {
  namespace fs = std::filesystem;
  const fs::path here = fs::current_path();
  const plat::harness::ScratchDir copy(plat::harness::ScratchDir::kEnter);
  fs::copy(here / "chessgui", copy / "chessgui", fs::copy_options::recursive);
  fs::resize_file(copy / "chessgui" / "Boardbrown.jpg", 20);  // cut inside its header
  ChessRun run;
  run.Key(1.0, "Ctrl+Q");
  EXPECT_EQ(run.Game(), 0);
  std::vector<std::string> reports;
  for (const plat::core::TraceEntry& e : plat::core::TraceLog())
    if (e.kind == "load" || e.kind == "error") reports.push_back(e.kind + ": " + e.text);
  ASSERT_GE(reports.size(), 2u);
  EXPECT_EQ(reports[0], "load: picture \"chessgui/Boardbrown.jpg\" not loaded: damaged (its header is cut short or states no size)");
  EXPECT_EQ(reports[1], "error: 258 Invalid handle (continue)");
}

// A press can reach the mouse queue while the menu bar empties it; it still
// counts on the board. Moves clicked at times spread over the loop's polls,
// every other click with the pointer's arrival and the press queued together
// (the loop takes the arrival, the menu bar the press).
TEST(ChessProgram, EveryClickOnTheBoardCounts) {
  const char* moves[][2] = {{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"},
                            {"f1", "c4"}, {"g8", "f6"}, {"d2", "d3"}, {"f8", "c5"}};
  ChessRun run;
  double t = 1.0;
  bool together = false;
  for (const auto& move : moves) {
    for (const char* square : move) {
      const Point p = SquareCentre(square, false);
      run.In().At(t).Move(p.x, p.y);
      run.In().At(together ? t : t + 0.02).MouseDown();
      together = !together;
      run.In().At(t + 0.07).MouseUp();
      t += 0.2 + 0.000023;  // a different phase of the poll cycle each time
    }
  }
  run.Key(t + 1, "Ctrl+Q");
  EXPECT_EQ(run.From(std::string(kStartFen), true), 0);
  EXPECT_EQ(EngineBoard(), "B.BBB..B\nBBBB.BBB\n..B..B..\n..B.B...\n..W.W...\n...W.W..\nWWW..WWW\nWWWWW..W\n");
}

}  // namespace
}  // namespace chess::ui

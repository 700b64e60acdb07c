// The chess program's shell: its window, pictures and game control, the
// main loop and the human's turn. The engine (chess/engine) holds the
// position; the menu bar library the menu.
#pragma once

#include "chess/engine/engine.h"
#include "platform/core/types.h"

namespace chess::ui {

// Window and pictures, loaded once and kept for the whole run.
extern plat::ImageHandle screenHandle;
extern plat::ImageHandle boardImage;
extern plat::ImageHandle backgroundImage;
// White rook, bishop, knight, queen, pawn, king, then the black ones.
extern plat::ImageHandle pieceImages[12];
inline constexpr int kWhitePawnPicture = 4;
inline constexpr int kBlackPawnPicture = 10;

// The game's position and the computer's search.
extern Engine engine;

// Game control; colours +1 / -1, flags -1 / 0.
extern Int16 humanColour;   // alternates after every move in two-player mode
extern Int16 turnColour;    // whose turn the main loop serves
extern Int16 twoPlayer;     // both sides moved by hand
extern Int16 boardFlipped;  // Black shown at the bottom
extern Int16 flipX;         // 50 when flipped, else 0
extern Int16 flipY;
extern Int16 menuCommand;   // the id MenuPoll last returned

// Opens the window, loads pictures and tables and plays for ever; the
// program ends through EndProgram or the window's close button.
[[noreturn]] void ChessMain();
// ChessMain's start-up alone: window, pictures, menu bar, engine tables and
// hooks; the game itself is not set up.
void ChessStartUp();
[[noreturn]] void MainLoop();
// Background, menu bar, board and pieces.
void DrawBoard();

// How the human's turn ended: a move stands, or a new game was set up and
// the main loop starts again from its first step without passing the turn.
enum class TurnEnd { MoveMade, NewGame };
TurnEnd HumanMove();

// The engine's new game, seen from the human's side (flipped for Black).
void StartNewGame();
// Turns the view and redraws.
void FlipBoard();

}  // namespace chess::ui

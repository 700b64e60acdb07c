// The arena background, the end-of-round wipe, the round clock and the
// status texts: level or clock, scores, life bars and the version text.
#include <array>
#include <cstdio>
#include <string>

#include "duel/frame.h"
#include "duel/state.h"
#include "platform/v1/graphics.h"
#include "platform/v1/text.h"

namespace duel {

using namespace plat::v1;

namespace {

constexpr char kBlock = '\xdb';  // fills its whole cell

void PrintAt(int row, int column, const std::string& text) {
  Locate(row, column);
  PrintString(text);
}

void Blocks(int row, int column, int count) { PrintAt(row, column, std::string(static_cast<size_t>(count), kBlock)); }

// The wipe fills the arena row by row: the row's time is the frame after
// which its blocks are printed.
struct WipeRow {
  int row, after;
};
constexpr std::array<WipeRow, 16> kWipeRows{{{8, 120}, {9, 130}, {10, 140}, {11, 150}, {12, 160}, {13, 170},
                                             {14, 180}, {15, 190}, {16, 200}, {17, 210}, {18, 220}, {19, 230},
                                             {20, 240}, {21, 250}, {22, 260}, {23, 280}}};

void RunRoundWipe() {
  const int t = game.frameCounter - game.a.actionStart;
  SetColor(0);
  if (t > 110) {
    if (IsDead(game.b.action)) game.a.pos = 1;
    if (IsDead(game.a.action)) game.b.pos = 39;
  }
  for (const WipeRow& w : kWipeRows) {
    if (t > w.after) Blocks(w.row, 8, 26);
  }
  if (t > 320) {
    game.wipeRunning = false;
    game.wipeDone = true;
  }
}

void TickRoundTimer() {
  if (game.frameCounter > game.lastTimerTick + 100) {
    game.roundTimer -= 1;
    game.lastTimerTick = game.frameCounter;
  }
  if (game.roundTimer < 0) {
    game.roundTimer = 0;
    if (game.gameMode == GameMode::vs) {
      game.a.walkOff = game.b.walkOff = game.timeUp = true;
      game.a.busy = game.b.busy = false;
    }
  }
}

void TwoDigits(int value) {
  if (value >= 10) {
    Locate(6, 19);
  } else {
    PrintAt(6, 20, "0");
    Locate(6, 20);
  }
  PrintNumber(value);
}

std::string FiveDigits(std::int32_t score) {
  char text[16];
  std::snprintf(text, sizeof text, "%05d", static_cast<int>(score));
  return text;
}

// The life block that stands for the 2 points just lost, blanked while the
// health is odd; at 0 the whole bar.
void BlankLifeCell(int health, int firstColumn) {
  if (health <= 0) {
    Blocks(1, firstColumn, 6);
  } else if (health % 2 == 1 && health < 12) {
    Blocks(1, firstColumn + (health - 1) / 2, 1);
  }
}

}  // namespace

Route DrawHud() {
  PutImage(game.stageBack, 48, 96);
  if (game.wipeRunning) RunRoundWipe();
  SetColor(12);
  Blocks(6, 13, 5);
  Blocks(6, 24, 5);
  Blocks(6, 19, 4);
  if (game.sorcererFight) {
    DrawLine(114, 76, 144, 99, 14, LineKind::FilledBox);
    DrawLine(182, 76, 203, 99, 14, LineKind::FilledBox);
    SetColor(0);
    for (int row : {1, 2}) {
      Blocks(row, 2, 6);
      Blocks(row, 34, 6);
    }
  }
  if (!IsDead(game.a.action) && !IsDead(game.b.action)) TickRoundTimer();
  SetPrintMode(2);
  SetColor(14);
  if (game.gameMode == GameMode::vs) {
    TwoDigits(game.roundTimer);
  } else {
    PrintAt(6, 20, "0");
    Locate(6, 20);
    PrintNumber(game.opponentLevel);
  }
  return Route::Next();
}

Route DrawScores() {
  SetColor(14);
  for (Fighter* f : {&game.a, &game.b}) {
    if (f->score > 99999) f->score = 0;
  }
  PrintAt(6, 13, FiveDigits(game.a.score));
  PrintAt(6, 24, FiveDigits(game.b.score));
  SetPrintMode(1);
  SetColor(0);
  BlankLifeCell(game.a.health, 2);
  BlankLifeCell(game.b.health, 34);
  if (game.versionKey) {
    SetColor(15);
    PrintAt(18, 16, "ZB VERSION");
    PrintAt(19, 19, "2026");
  }
  return Route::Next();
}

}  // namespace duel

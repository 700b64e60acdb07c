/*
 * Runs the chase round by round. PlayRound clears the round's result and ring, re-centres through
 * StartRound, then repeats PlayFrame until Escape is held or a result is set. A frame moves the
 * player and the flock, spends a pending repel, tests capture and escape, redraws and updates the
 * ring. EndRound scores through ScoreOutcome, shows the outcome and waits for a click or Escape.
 */
#include "ringchase/round.h"

#include <cmath>

#include "ringchase/chasers.h"
#include "ringchase/high_scores.h"
#include "ringchase/player.h"
#include "ringchase/ring.h"
#include "platform/v2/graphics.h"
#include "platform/v2/input.h"
#include "platform/v2/random.h"
#include "platform/v2/text.h"
#include "platform/v2/timing.h"

namespace ringchase {
namespace {

constexpr plat::ScanCode kEscape = 1;
constexpr int kButtonLeft = 1;
constexpr int kButtonMiddle = 4;

// Polls each millisecond until no button reads as held, so a click still down is not taken as the
// next choice.
void WaitForButtonsUp() {
  std::int32_t x, y, buttons;
  do {
    SampleMouse(x, y, buttons);
    plat::v2::Sleep(1);
  } while (buttons != 0);
}

// Ring icons in columns 20 pixels wide from the top-left, `perColumn`
// pixels of height to a column, in the foreground colour it sets.
void DrawRingIcons(int count, int perColumn, int radius, ColorValue colour) {
  plat::v2::SetColor(colour);
  for (int i = 1; i <= count; ++i) {
    // j steps by 20; j / perColumn picks the column, j % perColumn the height, so with perColumn
    // 600 icon 31 (j 620) lands at (30, 30).
    const int j = 20 * i;
    plat::v2::DrawCircle(j / perColumn * 20 + 10, j % perColumn + 10, radius, colour);
  }
}

}  // namespace

void StartRound(Player& player, const ScreenGeometry& geometry, ChaserArray& chasers, const GameSetup& setup,
                const RoundState& round) {
  const int cx = geometry.centerX, cy = geometry.centerY;
  player.rings = 0;
  // Back to the centre, keeping the last step.
  player.x = cx + player.x - player.prevX;
  player.y = cy + player.y - player.prevY;
  player.prevX = static_cast<float>(cx);
  player.prevY = static_cast<float>(cy);
  plat::v2::ClearScreen();
  const ColorValue green = 0xFF000000u + (static_cast<ColorValue>(plat::v2::Rnd() * 55) + 200) * 256;
  plat::v2::DrawCircle(cx, cy, arenaRadius, green);
  PlaceChasers(geometry, chasers, setup, round);
}

void PlayRound(Game& game) {
  RoundState& round = game.round;
  round.result = 0;
  round.ringState = 0;
  round.chaserStep = 0.99f;
  StartRound(game.player, game.geometry, game.chasers, game.setup, round);
  do {
    PlayFrame(game);
  } while (!plat::v2::KeyDown(kEscape) && round.result == 0);
}

void PlayFrame(Game& game) {
  Player& player = game.player;
  RoundState& round = game.round;
  const GameSetup& setup = game.setup;
  const ScreenGeometry& geometry = game.geometry;

  // The old sample is saved before MovePlayer overwrites slot 0, so the cross drawn next in colour
  // 0 erases last frame's pointer.
  player.mouse[1] = player.mouse[0];
  if (setup.showCursor == -1) DrawCursor(player, 0, 1);
  MovePlayer(player, geometry);
  if (setup.showCursor == -1) DrawCursor(player, 0xFFFF00FF, 0);
  MoveChasers(player, game.chasers, round);
  if (player.repel == -1) {
    RepelChasers(player, game.chasers, round);
    player.repel = 0;
  }
  // A capture takes contact in two frames in a row. A round ends once,
  // even when the player is caught and escapes in one frame.
  if (IsTouched(player.x, player.y, game.chasers, round, setup) == -1) {
    if (player.touched == -1 && round.result == 0) EndRound(player, game.gallery, geometry, setup, round);
    player.touched = -1;
  } else {
    player.touched = 0;
  }
  if (IsOutsideArena(player.x, player.y, geometry.centerX, geometry.centerY) == -1 && round.result == 0)
    EndRound(player, game.gallery, geometry, setup, round);
  DrawChasers(game.chasers, round);
  DrawPlayer(player);
  UpdateRing(player, geometry, setup, round);
  if (setup.mode == kModeSurvival) SurvivalTick(round);
  plat::v2::Sleep(5);
}

void SurvivalTick(RoundState& round) {
  ++round.survivalTicks;
  // With the limit 250 the counter reaches 251 before resetting, which still fits its byte.
  if (round.survivalTicks > kSurvivalTickLimit) {
    round.survivalTicks = 0;
    AddChaser(round);
  }
}

void ScoreOutcome(bool escaped, Player& player, const GameSetup& setup, RoundState& round) {
  if (!escaped) {
    player.rings = 0;
    player.score = 0;
    round.lastOutcome = -1;
    // A capture in ESCAPE drops one chaser; the other modes go back to the mode's start count.
    SetChaserCount(round, setup.mode == kModeEscape ? round.chaserCount - 1 : setup.modes[setup.mode].startCount);
    return;
  }
  round.lastOutcome = 1;
  player.score += player.rings;
  if (player.score > player.best) player.best = player.score;
}

void EndRound(Player& player, Gallery& gallery, const ScreenGeometry& geometry, const GameSetup& setup,
              RoundState& round) {
  using namespace plat::v2;
  // A button possibly still held from play is let go before anything is shown.
  WaitForButtonsUp();
  Locate(9, 36);
  // Judged by position alone, so a frame with both contact and exit counts as an escape.
  const bool escaped = IsOutsideArena(player.x, player.y, geometry.centerX, geometry.centerY) == -1;
  ScoreOutcome(escaped, player, setup, round);
  if (!escaped) {
    SetColor(0xFFC896C8);
    PrintString("CAPTURED");
  } else {
    SetColor(0xFF96FA96);
    PrintString("ESCAPE!");
    Locate(2, 2);
    SetColor(0xFFFFFFFF);
    PrintInt(round.chaserCount, PrintEnd::Zone);
    PrintSingle(setup.catchFactor);

    // Best-score icons go first in a dim colour; the score's icons, in desktop-height columns, are
    // drawn over them.
    DrawRingIcons(player.best, 600, round.ringRadius, 0xFF787832);
    DrawRingIcons(player.score, desktopHeight, round.ringRadius, kRingColor);
    if (player.score > gallery.highScores[setup.mode]) {
      gallery.highScores[setup.mode] = player.score;
      SaveHighScore(setup.mode, player, gallery, geometry);
    }
  }
  DrawText(geometry.width - 200, geometry.height - 10, "mmb quits to title", 0xFFC8C8C8);

  std::int32_t x, y, buttons;
  do {
    SampleMouse(x, y, buttons);
    if (KeyDown(kEscape)) round.quit = -1;
    Sleep(1);
  } while (buttons != kButtonLeft && round.quit != -1 && buttons != kButtonMiddle);
  // Left click and Escape both give -1; a middle click overrides it with -2.
  round.result = -1;
  if (buttons == kButtonMiddle) {
    round.result = -2;
    round.lastOutcome = 0;  // the next round rolls fresh chasers
  }
  WaitForButtonsUp();
}

}  // namespace ringchase

/*
 * Runs the program: reads the desktop size, opens the full screen and loads scores and thumbnails,
 * then alternates title screens and rounds through RunStage until one returns End, and frees the
 * thumbnails before the process ends. SizeFromDesktop has to run first, since InitGame and
 * BuildModeTable read the sizes and arenaRadius it sets.
 */
#include "ringchase/game.h"

#include <algorithm>
#include <cmath>

#include "ringchase/high_scores.h"
#include "ringchase/round.h"
#include "ringchase/title.h"
#include "platform/v2/end.h"
#include "platform/v2/graphics.h"
#include "platform/v2/input.h"
#include "platform/v2/random.h"
#include "platform/v2/timing.h"

namespace ringchase {

namespace {

constexpr plat::ScanCode kEscape = 1;

// Clamping before the cast keeps a large arena's count at kMaxStartCount instead of letting it
// wrap in the byte.
std::uint8_t StartCount(double count) {
  return static_cast<std::uint8_t>(std::clamp<double>(count, 0, kMaxStartCount));
}

ModeEntry Mode(const char* name, std::uint8_t startCount) {
  std::string text = name;
  text.resize(kModeNameLength, ' ');
  return {text, startCount};
}

}  // namespace

void SizeFromDesktop() {
  int depth = 0;
  plat::v2::ScreenInfo(desktopWidth, desktopHeight, depth);
  // For a desktop 1080 high, R is 540, and every mode count and pulse bound scales from it.
  arenaRadius = Cint(desktopHeight * 0.5);
  pulseDivisor = Cint(1.26984126984127 * arenaRadius);
}

void BuildModeTable(GameSetup& setup) {
  const double R = arenaRadius;
  // Counts grow with R over 300: at R 540, ESCAPE is Cint(167.4), SURVIVAL Cint(23.4) and MAXRUN
  // floor(3.6) + 1 = 4.
  setup.modes[kModeEscape] = Mode("ESCAPE", StartCount(Cint(R / 300 * 93)));
  setup.modes[kModeSurvival] = Mode("SURVIVAL", StartCount(Cint(R / 300 * 13)));
  setup.modes[kModeMaxRun] = Mode("MAXRUN", StartCount(std::floor(R / 300 * 2) + 1));
}

void InitGame(ScreenGeometry& geometry, Gallery& gallery, GameSetup& setup, RoundState& round) {
  geometry.width = desktopWidth;
  geometry.height = desktopHeight;
  geometry.centerX = Cint(geometry.width * 0.5);
  geometry.centerY = Cint(geometry.height * 0.5);
  plat::v2::ScreenRes(geometry.width, geometry.height, 32, 1, plat::v2::kScreenFullScreen);
  for (auto& thumbnail : gallery.thumbnails)
    thumbnail = plat::v2::ImageCreate(Cint(geometry.width / 3.0), Cint(geometry.height / 3.0), 0xFF000000);
  LoadHighScores(gallery);
  round.ringRadius = 9;
  BuildModeTable(setup);
  setup.mode = kModeSurvival;
  setup.catchFactor = 0.9f;
  setup.catchIndex = 1;
}

Stage RunStage(Game& game, Stage stage) {
  Player& player = game.player;
  RoundState& round = game.round;
  const ScreenGeometry& geometry = game.geometry;
  if (stage == Stage::Title) {
    // Escape on the title ends the game, even when it is let go at once.
    if (TitleScreen(player, geometry, game.gallery, game.setup)) return Stage::End;
    player.score = player.rings = player.best = 0;
    SetChaserCount(round, game.setup.modes[game.setup.mode].startCount);
    // Leaving the title with the right button held shows the splash before the first round.
    if (player.mouse[0].buttons == 2) SplashScreen();
    return Stage::Round;
  }
  // Centring the pointer zeroes the offset that steers the player, so the round starts with the
  // player still.
  player.mouse[0].x = geometry.centerX;
  player.mouse[0].y = geometry.centerY;
  player.mouse[0].buttons = 0;
  plat::v2::SetMouse(geometry.centerX, geometry.centerY, 0);
  PlayRound(game);
  if (plat::v2::KeyDown(kEscape) || round.quit == -1) return Stage::End;
  // A result of -1 plays another round, -2 goes back to the title, and any other result ends the
  // game.
  if (round.result == -1) return Stage::Round;
  if (round.result == -2) return Stage::Title;
  return Stage::End;
}

void ChaseMain(Game& game) {
  plat::v2::Randomize(plat::v2::Timer());
  SizeFromDesktop();
  InitGame(game.geometry, game.gallery, game.setup, game.round);
  Stage stage = Stage::Title;
  while (stage != Stage::End) stage = RunStage(game, stage);
  for (auto& thumbnail : game.gallery.thumbnails) {
    plat::v2::ImageDestroy(thumbnail);
    thumbnail = nullptr;
  }
  plat::v2::EndProgram(0);
}

}  // namespace ringchase

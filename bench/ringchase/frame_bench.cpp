// One frame of play with all 300 chasers on a 1920 x 1080 screen without a
// window: the player's step, the flock's step (its follow sum is quadratic),
// the capture and arena tests, the drawing and the ring; everything a frame
// does but read the mouse and sleep its 5 ms.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/random.h"
#include "platform/v2/graphics.h"
#include "ringchase/chasers.h"
#include "ringchase/game.h"
#include "ringchase/player.h"
#include "ringchase/ring.h"
#include "ringchase/round.h"

namespace {

using namespace ringchase;

void FullFlockFrame(benchmark::State& state) {
  desktopWidth = 1920;
  desktopHeight = 1080;
  arenaRadius = 540;
  pulseDivisor = Cint(1.26984126984127 * arenaRadius);
  if (plat::v2::ScreenRes(desktopWidth, desktopHeight, 32, 1, plat::v2::kScreenNoWindow) != 0) {
    state.SkipWithError("no screen");
    return;
  }
  plat::core::SeedRandom(2024);
  static Game game;
  game.geometry = {1920, 1080, 960, 540};
  game.setup.mode = kModeMaxRun;
  game.setup.catchFactor = 0.9f;
  game.round.ringRadius = 9;
  game.round.chaserStep = 0.99f;
  BuildModeTable(game.setup);
  SetChaserCount(game.round, kMaxChasers);
  StartRound(game.player, game.geometry, game.chasers, game.setup, game.round);

  // The pointer circles the centre, so the player weaves about the arena.
  long frame = 0;
  for (auto _ : state) {
    const double a = frame++ * 0.02;
    const MouseSample reading{960 + static_cast<int>(300 * std::cos(a)), 540 + static_cast<int>(300 * std::sin(a)),
                              0, 0};
    Player& player = game.player;
    player.mouse[1] = player.mouse[0];
    StepPlayer(player, game.geometry, reading);
    MoveChasers(player, game.chasers, game.round);
    const std::int8_t touched = IsTouched(player.x, player.y, game.chasers, game.round, game.setup);
    const std::int8_t outside = IsOutsideArena(player.x, player.y, 960, 540);
    benchmark::DoNotOptimize(touched + outside);
    DrawChasers(game.chasers, game.round);
    DrawPlayer(player);
    UpdateRing(player, game.geometry, game.setup, game.round);
    SetChaserCount(game.round, kMaxChasers);  // rings add none past the array
  }
  state.counters["chasers"] = game.round.chaserCount;
}
BENCHMARK(FullFlockFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

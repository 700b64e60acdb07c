// One frame of a two-player fight, from the frame head to the present:
// the fighters' steps, the arena, the status area, the sprites and the
// effects, on the headless screen (the virtual clock makes the rate limit
// free, so the time is the frame's own work).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "duel/frame.h"
#include "duel/round_setup.h"
#include "duel/state.h"
#include "platform/harness/session.h"

namespace {

void FrameLoop(benchmark::State& state) {
  if (chdir(DUEL_RUN_DIR) != 0) {
    state.SkipWithError("no data folder");
    return;
  }
  plat::harness::Session session;
  session.Run([&] {
    duel::game = duel::Game{};
    duel::game.gameMode = "vs";
    duel::game.stageName = "trone";
    duel::ResetRound();
    duel::LoadStage();
    for (auto _ : state) {
      duel::game.roundTimer = 60;  // no time-out
      duel::RunFrame();
    }
  });
}
BENCHMARK(FrameLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// One frame of a two-player fight, from the frame head to the present: both
// fighters' steps, hits, the arena, the status area, the sprites and the
// effects, on the headless screen (the virtual clock makes the rate limit
// free, so the time is the frame's own work). The fighters trade blows by a
// fixed pattern of keys; rounds follow one another. Reported: the mean (the
// benchmark's CPU time) and the worst frame's processor time ("worst_us"),
// after a warm-up; frames that read a picture or a sound from disk are
// reported apart.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "duel/frame.h"
#include "duel/pictures.h"
#include "duel/round_setup.h"
#include "duel/state.h"
#include "platform/core/input.h"
#include "platform/core/keys.h"
#include "platform/harness/session.h"

namespace {

// Keys held for a second each, in turn: walks, attacks, guards and rolls of both.
const std::array<std::vector<std::string_view>, 8> kPattern{{
    {"J", "Left"},
    {"J", "Space", "Up", "Right", "RightShift"},
    {"Q", "J", "Space", "Down", "RightShift"},
    {"A", "H", "Left", "RightShift"},
    {"H", "Space", "Up", "Left", "RightShift"},
    {"Q", "H", "Space", "Down", "Left"},
    {"A", "J", "Space", "Left", "RightShift"},
    {"Q", "Space", "Up", "RightShift"},
}};

void Hold(const std::vector<std::string_view>& keys) {
  plat::core::InputFocusLost();
  plat::core::ClearTypedKeys();
  for (std::string_view k : keys) plat::core::KeyEvent(*plat::core::KeyByName(k), true);
}

// The processor time this thread has used: a frame's own work, whatever
// else the machine runs meanwhile.
double ThreadMicroseconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

void NewRound() {
  duel::ResetRound();
  duel::LoadStage();
}

void FrameLoop(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (chdir(DUEL_RUN_DIR) != 0) {
    state.SkipWithError("no data folder");
    return;
  }
  plat::harness::Session session;
  double worst = 0, worstWithRead = 0;
  std::set<std::string> played;
  session.Run([&] {
    duel::game = duel::Game{};
    duel::game.gameMode = duel::GameMode::vs;
    duel::game.stageName = duel::StageName::trone;
    duel::game.roundTimer = 60;
    NewRound();
    // A first pass through the pattern loads every picture and sound the
    // fight uses (each is read once per run), so the timed frames are the
    // steady ones.
    long frame = 0;
    for (; frame < 100 * static_cast<long>(kPattern.size()) * 2; ++frame) {
      if (frame % 100 == 0) Hold(kPattern[static_cast<size_t>(frame / 100) % kPattern.size()]);
      if (duel::RunFrame() != duel::FrameEnd::NextFrame) NewRound();
    }
    for (auto _ : state) {
      if (frame % 100 == 0) Hold(kPattern[static_cast<size_t>(frame / 100) % kPattern.size()]);
      ++frame;
      const int reads = duel::PictureReads();
      const size_t traced = session.Trace().size();
      const double t0 = ThreadMicroseconds();
      const duel::FrameEnd end = duel::RunFrame();
      const double us = ThreadMicroseconds() - t0;
      bool read = duel::PictureReads() != reads;
      for (size_t i = traced; i < session.Trace().size(); ++i) {
        read |= played.insert(session.Trace()[i].text).second;  // a sound file's first play reads it
      }
      double& w = read ? worstWithRead : worst;
      w = std::max(w, us);
      if (end != duel::FrameEnd::NextFrame) {
        state.PauseTiming();
        NewRound();
        state.ResumeTiming();
      }
    }
  });
  state.counters["worst_us"] = worst;
  // A frame that reads a file: a picture or a sound shown or heard for the
  // first time in the run, or the blood picture matched again to the next
  // stage's palette.
  state.counters["worst_reading_us"] = worstWithRead;
}
BENCHMARK(FrameLoop)->Unit(benchmark::kMicrosecond)->Iterations(30000);

}  // namespace

BENCHMARK_MAIN();

// The computer's move at the program's depth over a fixed suite of
// middle-game positions, each searched from a fresh engine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "chess/engine/board.h"
#include "chess/engine/host.h"
#include "chess/engine/search.h"
#include "chess/engine/testkit/computer_move_suite.h"
#include "chess/engine/testkit/fen.h"
#include "platform/v1/input.h"

namespace {

constexpr int kSuiteSize = static_cast<int>(std::size(chess::kComputerMoveSuite));

void Load(int index) {
  std::string error;
  if (!chess::LoadFen(chess::kComputerMoveSuite[index].fen, &error)) {
    std::fprintf(stderr, "suite position %d: %s\n", index, error.c_str());
    std::abort();
  }
}

void BM_ComputerMove(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Load(index);
    chess::ComputerMove();
    benchmark::DoNotOptimize(chess::board);
  }
}
BENCHMARK(BM_ComputerMove)->DenseRange(0, kSuiteSize - 1)->Unit(benchmark::kMillisecond);

// One pass over the whole suite per iteration; reports the median and the
// slowest position of the last pass.
void RunSuite(benchmark::State& state) {
  std::vector<double> ms(kSuiteSize);
  for (auto _ : state) {
    for (int i = 0; i < kSuiteSize; ++i) {
      Load(i);
      const auto start = std::chrono::steady_clock::now();
      chess::ComputerMove();
      ms[i] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = (ms[kSuiteSize / 2 - 1] + ms[kSuiteSize / 2]) / 2;
  state.counters["max_ms"] = ms.back();
}

void BM_ComputerMoveSuite(benchmark::State& state) { RunSuite(state); }
BENCHMARK(BM_ComputerMoveSuite)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same with the keyboard read through the platform on the real clock, as
// the program reads it while it thinks: a poll between two searched root
// moves must never be taken for an idle program's and wait.
bool TakeTypedKey() { return !plat::v1::InKey().empty(); }

void BM_ComputerMoveSuiteReadingKeys(benchmark::State& state) {
  chess::host.takeKey = TakeTypedKey;
  RunSuite(state);
  chess::host.takeKey = nullptr;
}
BENCHMARK(BM_ComputerMoveSuiteReadingKeys)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

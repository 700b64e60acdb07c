// The computer's move at the program's depth over a fixed suite of
// middle-game positions, each searched from a fresh engine. The suite
// reports the median and the slowest position and the time per searched
// node; the node counts are fixed (a test holds them), so only that cost
// changes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "chess/engine/engine.h"
#include "chess/engine/testkit/computer_move_suite.h"
#include "chess/engine/testkit/fen.h"
#include "platform/v1/input.h"

namespace {

constexpr int kSuiteSize = static_cast<int>(std::size(chess::kComputerMoveSuite));

void Load(chess::Engine& engine, int index) {
  engine = chess::Engine{};
  std::string error;
  if (!chess::LoadFen(engine.position, chess::kComputerMoveSuite[index].fen, &error)) {
    std::fprintf(stderr, "suite position %d: %s\n", index, error.c_str());
    std::abort();
  }
}

// One engine for the whole run, set up afresh for each position.
chess::Engine engine;

void BM_ComputerMove(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Load(engine, index);
    engine.search.ComputerMove(engine.position);
    benchmark::DoNotOptimize(engine.position.board);
  }
}
BENCHMARK(BM_ComputerMove)->DenseRange(0, kSuiteSize - 1)->Unit(benchmark::kMillisecond);

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Passes over the whole suite; each position's time is its median over the
// passes. Reports the median and the slowest position and the time per node
// over the suite. `takeKey` is the keyboard hook of the search.
void RunSuite(benchmark::State& state, bool (*takeKey)()) {
  std::vector<std::vector<double>> ms(kSuiteSize);
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    nodes = 0;
    for (int i = 0; i < kSuiteSize; ++i) {
      Load(engine, i);
      engine.search.host.takeKey = takeKey;
      const auto start = std::chrono::steady_clock::now();
      engine.search.ComputerMove(engine.position);
      ms[i].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      nodes += engine.search.lastSearch.nodes;
    }
  }
  std::vector<double> perPosition;
  for (const auto& times : ms) perPosition.push_back(Median(times));
  double total = 0;
  for (const double t : perPosition) total += t;
  state.counters["median_ms"] = Median(perPosition);
  state.counters["max_ms"] = *std::max_element(perPosition.begin(), perPosition.end());
  state.counters["ns_per_node"] = total * 1e6 / static_cast<double>(nodes);
}

void BM_ComputerMoveSuite(benchmark::State& state) { RunSuite(state, nullptr); }
BENCHMARK(BM_ComputerMoveSuite)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same with the keyboard read through the platform on the real clock, as
// the program reads it while it thinks: a poll between two searched root
// moves must never be taken for an idle program's and wait.
bool TakeTypedKey() { return !plat::v1::InKey().empty(); }

void BM_ComputerMoveSuiteReadingKeys(benchmark::State& state) { RunSuite(state, TakeTypedKey); }
BENCHMARK(BM_ComputerMoveSuiteReadingKeys)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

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
#include "chess/engine/testkit/fen.h"
#include "platform/v1/input.h"

namespace {

const char* const kSuite[] = {
    "r1bq1rk1/pppp1ppp/2n2n2/2b1p3/2B1P3/2NP1N2/PPP2PPP/R1BQ1RK1 b - - 0 6",
    "r1bq1rk1/2p1bppp/p1np1n2/1p2p3/4P3/1BP2N1P/PP1P1PP1/RNBQR1K1 b - - 0 9",
    "r1bq1rk1/pp1nbppp/2p1pn2/3p2B1/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 7",
    "rnbqkb1r/1p2pppp/p2p1n2/8/3NP3/2N5/PPP2PPP/R1BQKB1R w KQkq - 0 6",
    "rnbq1rk1/ppp1ppbp/3p1np1/8/2PPP3/2N2N2/PP3PPP/R1BQKB1R w KQ - 2 6",
    "rnbqk1nr/ppp2ppp/4p3/3pP3/1b1P4/2N5/PPP2PPP/R1BQKBNR b KQkq - 0 4",
    "rn1qkbnr/pp2pppp/2p5/5b2/3PN3/8/PPP2PPP/R1BQKBNR w KQkq - 1 5",
    "r1bqkbnr/pppp1ppp/2n5/8/3NP3/8/PPP2PPP/RNBQKB1R b KQkq - 0 4",
    "rnbqkb1r/pp2pppp/2p2n2/3p4/2PP4/2N2N2/PP2PPPP/R1BQKB1R b KQkq - 3 4",
    "rnbqk2r/pppp1ppp/4pn2/8/1bPP4/2N5/PP2PPPP/R1BQKBNR w KQkq - 2 4",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "r1bq1rk1/pp2ppbp/2np1np1/8/3NP3/2N1BP2/PPPQ2PP/R3KB1R w KQ - 3 9",
    "rn1qkb1r/pp2pppp/2p2n2/3p1b2/3P1B2/4PN2/PPP2PPP/RN1QKB1R w KQkq - 2 5",
    "rnbqk2r/ppp1ppbp/6p1/8/3PP3/2P5/P4PPP/R1BQKBNR w KQkq - 1 7",
    "rn2kb1r/p3qppp/2p2n2/1p2p1B1/2B1P3/1QN5/PPP2PPP/R3K2R w KQkq - 0 10",
    "r1bqr1k1/pp3pbp/2pp1np1/8/3NP3/2N1BP2/PPPQ2PP/2KR1B1R w - - 0 11",
    "2rq1rk1/pp1bppbp/2np1np1/8/3NP3/1BN1BP2/PPPQ2PP/2KR3R w - - 7 11",
    "r2qkb1r/pp2pppp/2n2n2/3p1b2/3P4/2N1PN2/PP3PPP/R1BQKB1R w KQkq - 3 7",
};
constexpr int kSuiteSize = static_cast<int>(std::size(kSuite));

void Load(int index) {
  std::string error;
  if (!chess::LoadFen(kSuite[index], &error)) {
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

// Printing a full 80x30 screen of text (mode 18: 8x16 cells, 8-bit) and the
// same on a 640x480 32-bit screen.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/v2.h"

namespace {

void PrintScreen(benchmark::State& state, int depth) {
  plat::v2::ScreenRes(640, 480, depth, 1, plat::v2::kScreenNoWindow);
  if (depth == 8) plat::v2::ScreenMode(18, 8, 1, plat::v2::kScreenNoWindow);
  std::string line;
  for (int i = 0; i < 80; ++i) line += static_cast<char>('A' + i % 26);
  for (auto _ : state) {
    plat::v2::Locate(1, 1);
    for (int row = 1; row <= 29; ++row) plat::v2::PrintString(line, plat::v2::PrintEnd::Stay);
    plat::v2::PrintString(line.substr(0, 79), plat::v2::PrintEnd::Stay);  // no scroll at the end
  }
  state.SetItemsProcessed(state.iterations() * 80 * 30);
}

void BM_FullTextScreen8(benchmark::State& s) { PrintScreen(s, 8); }
void BM_FullTextScreen32(benchmark::State& s) { PrintScreen(s, 32); }
BENCHMARK(BM_FullTextScreen8);
BENCHMARK(BM_FullTextScreen32);

}  // namespace

BENCHMARK_MAIN();

// chess_perft [FEN] [DEPTH] [RUNS]: counts the legal move sequences of DEPTH
// moves from the position (the start position, depth 5 and 3 runs by
// default) and prints the count, the median time of the runs and the time
// per counted sequence. When Debian's `stockfish` is installed, its own
// `go perft` of the position on one thread is timed in turn with each run
// and the ratio of the medians printed too. Run it on one core
// (taskset -c N) so that both share it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "chess/engine/testkit/fen.h"
#include "chess/engine/testkit/perft.h"
#include "reference_engine.h"

namespace {

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string fen = argc > 1 ? argv[1] : std::string(chess::kStartFen);
  const int depth = argc > 2 ? std::atoi(argv[2]) : 5;
  const int runs = argc > 3 ? std::atoi(argv[3]) : 3;
  if (argc > 4 || depth < 0 || depth > chess::kMaxPerftDepth || runs < 1 || runs > 100) {
    std::fprintf(stderr, "usage: chess_perft [FEN] [DEPTH 0..%d] [RUNS 1..100]\n", chess::kMaxPerftDepth);
    return 2;
  }
  chess::Position position;
  std::string error;
  if (!chess::LoadFen(position, fen, &error)) {
    std::fprintf(stderr, "chess_perft: %s\n", error.c_str());
    return 2;
  }

  bench::ReferenceEngine reference;
  std::uint64_t nodes = 0;
  std::vector<double> ours, theirs;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    nodes = chess::Perft(position, depth);
    ours.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (const auto answer = reference.Perft(fen, depth)) {
      if (answer->nodes != nodes) {
        std::fprintf(stderr, "chess_perft: stockfish counts %llu\n", static_cast<unsigned long long>(answer->nodes));
      }
      theirs.push_back(answer->seconds);
    }
  }

  const double seconds = Median(ours);
  std::printf("nodes %llu\n", static_cast<unsigned long long>(nodes));
  std::printf("time %.3f s (median of %d)\n", seconds, runs);
  std::printf("per node %.2f ns\n", nodes > 0 ? seconds * 1e9 / static_cast<double>(nodes) : 0.0);
  if (theirs.size() == ours.size()) {
    const double reference_seconds = Median(theirs);
    std::printf("stockfish %.3f s (median of %d, one thread)\n", reference_seconds, runs);
    std::printf("ratio %.2f\n", reference_seconds > 0 ? seconds / reference_seconds : 0.0);
  } else {
    std::printf("stockfish not installed: no ratio\n");
  }
  return 0;
}

// chess_perft [FEN] [DEPTH]: counts the legal move sequences of DEPTH moves
// from the position (the start position and depth 5 by default) and prints
// the count and the nodes (sequences) per second.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "chess/engine/testkit/fen.h"
#include "chess/engine/testkit/perft.h"

int main(int argc, char** argv) {
  const std::string fen = argc > 1 ? argv[1] : std::string(chess::kStartFen);
  const int depth = argc > 2 ? std::atoi(argv[2]) : 5;
  if (argc > 3 || depth < 0 || depth > chess::kMaxPerftDepth) {
    std::fprintf(stderr, "usage: chess_perft [FEN] [DEPTH 0..%d]\n", chess::kMaxPerftDepth);
    return 2;
  }
  std::string error;
  if (!chess::LoadFen(fen, &error)) {
    std::fprintf(stderr, "chess_perft: %s\n", error.c_str());
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const std::uint64_t nodes = chess::Perft(depth);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  const double seconds = elapsed.count();
  std::printf("nodes %llu\n", static_cast<unsigned long long>(nodes));
  std::printf("time %.3f s\n", seconds);
  std::printf("nps %.0f\n", seconds > 0 ? static_cast<double>(nodes) / seconds : 0.0);
  return 0;
}

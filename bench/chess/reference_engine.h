// A reference engine, Debian's `stockfish` package, as a timing anchor for
// the perft benchmark: the same count on one thread, timed from the command
// to its answer. Absent, the benchmark runs without it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace bench {

struct ReferencePerft {
  std::uint64_t nodes;
  double seconds;
};

class ReferenceEngine {
 public:
  // Starts the engine on one thread; Running() is false when it is not installed.
  ReferenceEngine();
  ~ReferenceEngine();
  ReferenceEngine(const ReferenceEngine&) = delete;
  ReferenceEngine& operator=(const ReferenceEngine&) = delete;

  bool Running() const { return pid_ > 0; }
  // Its perft of the position; nothing when it did not answer.
  std::optional<ReferencePerft> Perft(const std::string& fen, int depth);

 private:
  void Send(const std::string& line);
  // Reads lines until one starts with `prefix`; that line, or nothing at the end of its output.
  std::optional<std::string> ReadUntil(const std::string& prefix);
  void Stop();

  int pid_ = -1;
  int toEngine_ = -1;
  int fromEngine_ = -1;
  std::string pending_;
};

}  // namespace bench

/*
 * Runs stockfish as a child process, linked by two pipes, and speaks UCI to it. The constructor
 * forks and execs the engine, sends setup lines and waits for "readyok". Any failure stops it, and
 * then Perft returns nullopt. Send and ReadUntil share the pipe descriptors and pending_, the
 * unread text; a failed write stops the engine. Perft times "go perft" from the moment the command
 * is sent until its "Nodes searched:" line arrives.
 */
#include "reference_engine.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>

namespace bench {

ReferenceEngine::ReferenceEngine() {
  int in[2], out[2];
  if (pipe(in) != 0) return;
  if (pipe(out) != 0) {
    close(in[0]);
    close(in[1]);
    return;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    close(in[0]);
    close(in[1]);
    close(out[0]);
    close(out[1]);
    // The engine is looked up on PATH first and then in /usr/games. If neither exec succeeds, the
    // child exits with status 127.
    execlp("stockfish", "stockfish", static_cast<char*>(nullptr));
    execl("/usr/games/stockfish", "stockfish", static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent closes the child's ends so that a read sees end of file once the child exits.
  close(in[0]);
  close(out[1]);
  if (pid < 0) {
    close(in[1]);
    close(out[0]);
    return;
  }
  pid_ = pid;
  toEngine_ = in[1];
  fromEngine_ = out[0];
  std::signal(SIGPIPE, SIG_IGN);  // an engine that is not there closes its end
  Send("uci");
  Send("setoption name Threads value 1");
  Send("isready");
  if (!ReadUntil("readyok")) Stop();
}

ReferenceEngine::~ReferenceEngine() {
  if (Running()) Send("quit");
  Stop();
}

void ReferenceEngine::Stop() {
  if (toEngine_ >= 0) close(toEngine_);
  if (fromEngine_ >= 0) close(fromEngine_);
  toEngine_ = fromEngine_ = -1;
  // Closing the engine's input before waiting lets the child see end of file and exit, so waitpid
  // returns.
  if (pid_ > 0) waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

void ReferenceEngine::Send(const std::string& line) {
  const std::string text = line + "\n";
  if (toEngine_ >= 0 && write(toEngine_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) Stop();
}

std::optional<std::string> ReferenceEngine::ReadUntil(const std::string& prefix) {
  for (;;) {
    // Complete lines are consumed and those without the prefix are discarded. A partial line stays
    // in pending_ for the next read.
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      if (line.rfind(prefix, 0) == 0) return line;
    }
    char buffer[4096];
    const ssize_t got = fromEngine_ >= 0 ? read(fromEngine_, buffer, sizeof buffer) : 0;
    // End of file or a read error ends the wait with nullopt. There is no timeout.
    if (got <= 0) return std::nullopt;
    pending_.append(buffer, static_cast<std::size_t>(got));
  }
}

std::optional<ReferencePerft> ReferenceEngine::Perft(const std::string& fen, int depth) {
  if (!Running()) return std::nullopt;
  Send("position fen " + fen);
  // The isready/readyok round trip makes sure the position has been set before timing starts.
  Send("isready");
  if (!ReadUntil("readyok")) return std::nullopt;
  const auto start = std::chrono::steady_clock::now();
  Send("go perft " + std::to_string(depth));
  const std::optional<std::string> answer = ReadUntil("Nodes searched:");
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  if (!answer) return std::nullopt;
  // The count is parsed from after the colon; for example, "Nodes searched: 197281" gives 197281.
  return ReferencePerft{std::strtoull(answer->c_str() + answer->find(':') + 1, nullptr, 10), elapsed.count()};
}

}  // namespace bench

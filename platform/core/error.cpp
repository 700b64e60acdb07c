#include "platform/core/error.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace plat::core {
namespace {

ErrorAsker& Asker() {
  static ErrorAsker asker;
  return asker;
}

std::vector<RuntimeErrorRecord>& Log() {
  static std::vector<RuntimeErrorRecord> log;
  return log;
}

bool PolicyContinues() {
  const char* policy = std::getenv("SUITE_RUNTIME_ERROR");
  return !(policy && std::strcmp(policy, "end") == 0);
}

}  // namespace

void SetErrorAsker(ErrorAsker asker) { Asker() = std::move(asker); }

void ReportRuntimeError(int number, std::string_view message) {
  bool keepGoing;
  if (Asker()) {
    keepGoing = Asker()(number, message);
  } else {
    keepGoing = PolicyContinues();
    std::fprintf(stderr, "Runtime error %d: %.*s (%s)\n", number, static_cast<int>(message.size()),
                 message.data(), keepGoing ? "continuing" : "ending");
  }
  Log().push_back({number, std::string(message), keepGoing});
  if (!keepGoing) std::exit(1);
}

const std::vector<RuntimeErrorRecord>& RuntimeErrorLog() { return Log(); }
void ClearRuntimeErrorLog() { Log().clear(); }

}  // namespace plat::core

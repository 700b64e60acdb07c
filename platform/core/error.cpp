/*
 * Decides each runtime error report. A subject already continued is skipped without asking;
 * otherwise an installed asker chooses, and without one the SUITE_RUNTIME_ERROR policy chooses and
 * the report goes to stderr. Every report is logged and traced. An end then goes through
 * EndProgram with status 1, and a continue on a subject is remembered until the log is cleared.
 */
#include "platform/core/error.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <utility>

#include "platform/core/end.h"
#include "platform/core/trace.h"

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

std::set<std::pair<int, long long>>& Continued() {
  static std::set<std::pair<int, long long>> continued;
  return continued;
}

bool PolicyContinues() {
  const char* policy = std::getenv("SUITE_RUNTIME_ERROR");
  // Only the exact value "end" ends; an unset variable or any other value continues.
  return !(policy && std::strcmp(policy, "end") == 0);
}

void Report(int number, std::string_view message, std::optional<long long> subject) {
  bool keepGoing;
  if (subject && Continued().count({number, *subject})) {
    keepGoing = true;
  } else if (Asker()) {
    keepGoing = Asker()(number, message);
  } else {
    keepGoing = PolicyContinues();
    std::fprintf(stderr, "Runtime error %d: %.*s (%s)\n", number, static_cast<int>(message.size()),
                 message.data(), keepGoing ? "continuing" : "ending");
  }
  // Logged before ending, so a harness that catches ProgramExit still finds the ending report.
  Log().push_back({number, std::string(message), keepGoing});
  Trace("error", std::to_string(number) + " " + std::string(message) + (keepGoing ? " (continue)" : " (end)"));
  if (!keepGoing) EndProgram(1);
  if (subject) Continued().insert({number, *subject});
}

}  // namespace

void SetErrorAsker(ErrorAsker asker) { Asker() = std::move(asker); }

void ReportRuntimeError(int number, std::string_view message) { Report(number, message, std::nullopt); }

void ReportRuntimeError(int number, std::string_view message, long long subject) {
  Report(number, message, subject);
}

const std::vector<RuntimeErrorRecord>& RuntimeErrorLog() { return Log(); }
void ClearRuntimeErrorLog() {
  Log().clear();
  Continued().clear();
}

}  // namespace plat::core

// Face 1's runtime error report: a failing operation asks the user whether
// to continue or end. The window backend installs a message box; without one
// (headless, or no display) the report goes to stderr and the policy from
// SUITE_RUNTIME_ERROR ("continue", the default, or "end") decides, so a run
// without a display never blocks. Once the user chose to continue, the same
// error on the same subject (an image handle) is still reported and skipped
// but not asked again: a missing picture drawn every frame asks only once.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::core {

// Returns when the user chose to continue; the caller then skips the failing
// operation. Ending goes through EndProgram with status 1.
void ReportRuntimeError(int number, std::string_view message);
void ReportRuntimeError(int number, std::string_view message, long long subject);

// Asks the user; true means continue. Installed by the window backend.
using ErrorAsker = std::function<bool(int number, std::string_view message)>;
void SetErrorAsker(ErrorAsker asker);

struct RuntimeErrorRecord {
  int number;
  std::string message;
  bool continued;
};
// Every report of this run, in order (for tests).
const std::vector<RuntimeErrorRecord>& RuntimeErrorLog();
// Also forgets the continued subjects.
void ClearRuntimeErrorLog();

// Well-known numbers.
inline constexpr int kErrorOutOfData = 4;
inline constexpr int kErrorIllegalCall = 5;
inline constexpr int kErrorOutOfMemory = 7;
inline constexpr int kErrorInvalidHandle = 258;

}  // namespace plat::core

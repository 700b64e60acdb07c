// The platform services the library uses, over the platform core. Names go
// through the core's case-blind resolution: a file whose name differs only in
// case is found and its real spelling opened.
#include "dravnoth/sys.h"

#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/dirsearch.h"
#include "platform/core/files.h"
#include "platform/core/filesystem.h"
#include "platform/core/paths.h"
#include "platform/core/save.h"

namespace core = plat::core;

namespace dravnoth::sys {

// The platform clock: seconds since local midnight at start, then monotonic
// (a virtual clock under the test harness).
double Timer() { return core::Timer(); }

std::string DateText() { return core::DateString(); }
std::string TimeText() { return core::TimeString(); }

std::string Resolve(std::string_view path) { return core::ResolvePath(path); }

int FreeFile() { return core::FreeFile(); }

bool Open(int n, std::string_view name, Mode mode) {
  if (mode == Mode::kReadBinary && !core::FileExists(name)) return false;
  core::OpenMode how = mode == Mode::kOutput ? core::OpenMode::kOutput : core::OpenMode::kBinary;
  if (core::OpenFile(name, how, n) != 0) {
    // A failed open may still hold the number.
    core::FileClose(n);
    return false;
  }
  return true;
}

void Close(int n) { core::FileClose(n); }

std::uint64_t Length(int n) {
  std::int64_t len = core::FileLength(n);
  return len > 0 ? static_cast<std::uint64_t>(len) : 0;
}

std::size_t ReadAt(int n, std::uint64_t offset, void* buffer, std::size_t count) {
  if (!core::FileIsOpen(n)) return 0;
  return core::FileGet(n, static_cast<std::int64_t>(offset) + 1, buffer, count);
}

void WriteLine(int n, std::string_view text) { core::FileWriteLine(n, text); }

bool Save(std::string_view name, std::string_view bytes, bool replace) {
  const core::SaveMode mode = replace ? core::SaveMode::kReplace : core::SaveMode::kNewOnly;
  return static_cast<bool>(core::SaveFile(core::ResolvePath(name), bytes, mode));
}

std::vector<std::string> Dir(std::string_view pattern, Attr attr) {
  return core::DirList(pattern, static_cast<int>(attr));
}

void MakeDir(std::string_view path) {
  std::string p(path);
  while (!p.empty() && (p.back() == '/' || p.back() == '\\')) p.pop_back();
  if (!p.empty()) core::MakeDir(p);
}

}  // namespace dravnoth::sys

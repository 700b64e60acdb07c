// The platform services the library uses, over the platform core. Names go
// through the core's case-blind resolution: a file whose name differs only in
// case is found and its real spelling opened.
#include "dravnoth/sys.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/dirsearch.h"
#include "platform/core/files.h"
#include "platform/core/filesystem.h"
#include "platform/core/open_input.h"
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

bool OpenOutput(int n, std::string_view name) {
  struct stat st;
  if (::stat(core::ResolvePath(name).c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
  if (core::OpenFile(name, core::OpenMode::kOutput, n) != 0) {
    // A failed open may still hold the number.
    core::FileClose(n);
    return false;
  }
  return true;
}

void Close(int n) { core::FileClose(n); }

Input::Input(std::string_view name) : fd_(core::OpenInputFd(core::ResolvePath(name))) {}

Input::~Input() {
  if (fd_ >= 0) ::close(fd_);
}

std::uint64_t Input::Length() const {
  struct stat st;
  return fd_ >= 0 && ::fstat(fd_, &st) == 0 && st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

std::size_t Input::ReadAt(std::uint64_t offset, void* buffer, std::size_t count) const {
  std::size_t got = 0;
  while (fd_ >= 0 && got < count) {
    const ssize_t n = ::pread(fd_, static_cast<char*>(buffer) + got, count - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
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

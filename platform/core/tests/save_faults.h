// Faults for testing savers: a process killed in the middle of saving, a
// write that fails part way (a file size limit), and a full disk.
#pragma once

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <random>
#include <string>

namespace plat::core::testing {

// `kills` times: a child process calls save(0), save(1), ... without end
// and is killed at a random moment within `window` microseconds; `check`
// then looks at what it left on the disk. The child never returns.
inline void KillWhileSaving(int kills, const std::function<void(int)>& save, const std::function<void()>& check,
                            unsigned window = 4000) {
  std::mt19937 random(20240531);
  for (int k = 0; k < kills; ++k) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = k;; ++i) save(i);
    }
    ::usleep(random() % window);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    check();
    if (::testing::Test::HasFailure()) return;
  }
}

// `body` with every file limited to `bytes`: a write past it fails with
// EFBIG, as on a disk that fills up part way through a save.
inline void WithFileSizeLimit(rlim_t bytes, const std::function<void()>& body) {
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit limited = old;
  limited.rlim_cur = bytes;
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &limited);
  body();
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);
}

namespace detail {

inline bool WriteText(const char* path, const std::string& text) {
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return ok;
}

// This process in a mount namespace of its own (as a user namespace's root
// where the process is not privileged), mounts kept from the system's.
inline bool OwnMountNamespace() {
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (::unshare(CLONE_NEWNS) != 0) {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    WriteText("/proc/self/setgroups", "deny");
    if (!WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
      return false;
  }
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

}  // namespace detail

// `body(folder)` run in a child process in which `folder` (made empty
// first) is a file system of its own of `bytes` bytes; what body returns,
// or nothing when this system allows no such file system (skip the test).
inline std::optional<std::string> OnSmallDisk(const std::string& folder, std::size_t bytes,
                                              const std::function<std::string(const std::string&)>& body) {
  int pipe[2];
  if (::pipe(pipe) != 0) return std::nullopt;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    std::string answer = "\x01";  // no file system could be made
    if (detail::OwnMountNamespace() &&
        ::mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + std::to_string(bytes)).c_str()) == 0)
      answer = body(folder);
    [[maybe_unused]] const ssize_t n = ::write(pipe[1], answer.data(), answer.size());
    ::_exit(0);
  }
  ::close(pipe[1]);
  std::string answer;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (answer == "\x01") return std::nullopt;
  return answer;
}

}  // namespace plat::core::testing

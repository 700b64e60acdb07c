// Runs part of a test in a child process, so that a crash in a library it
// calls fails the case it happens in instead of ending the test program:
//
//   plat::harness::InChild("the forged files", [&] { EXPECT_EQ(Load(file), nullptr); });
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace plat::harness {

// The child's failed checks and its crash fail the calling test, naming `what`.
inline void InChild(const std::string& what, const std::function<void()>& body) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    body();
    std::fflush(nullptr);
    std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << what << (WIFSIGNALED(status) ? " crashed with signal " + std::to_string(WTERMSIG(status)) : " failed");
}

}  // namespace plat::harness

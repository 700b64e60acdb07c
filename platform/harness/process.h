// Runs a program binary with extra environment settings (the SUITE_*
// settings of the harness) and waits for it: for tests of real programs.
#pragma once

#include <future>
#include <map>
#include <string>
#include <vector>

namespace plat::harness {

struct ProgramRun {
  std::string program;                       // path of the binary
  std::vector<std::string> args;             // after the program's own name
  std::map<std::string, std::string> env;    // added to (or replacing in) this process's environment
  std::string workdir;                       // "" = the current directory
  // Wall-clock seconds after which the program is killed by SIGALRM (status
  // 142), so that a program that hangs fails its test; 0: no limit.
  unsigned wallSeconds = 0;
};

// The exit status, 128 + the signal for a program killed by one, or -1 when
// it could not be started.
int RunProgram(const ProgramRun& run);

// Runs it in a real window on the test's display (under Xvfb) on a thread
// of its own, for a test that types into it meanwhile (desk/x_desk.h):
// SDL on X11, sound on SDL's dummy driver and the leak check off (SDL's X11
// libraries and Mesa leave allocations at exit that cannot be named), but
// where `run` says otherwise. Its status comes when it ends.
std::future<int> StartInRealWindow(ProgramRun run);

}  // namespace plat::harness

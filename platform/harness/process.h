// Runs a program binary with extra environment settings (the SUITE_*
// settings of the harness) and waits for it: for tests of real programs.
#pragma once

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

}  // namespace plat::harness

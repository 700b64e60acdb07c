// Program end. Every way out (EndProgram, the end of a runtime error report,
// the window's close button on face 1, the harness's time limit) comes here,
// so files, the window and the harness's observations are closed in one place.
#pragma once

#include <functional>

namespace plat::core {

// What EndProgram throws instead of exiting when exits are catchable (the
// harness's in-process runs). Not derived from std::exception, so a
// program's catch of std::exception does not swallow its own end.
struct ProgramExit {
  int status;
};

// Closes every open file, runs the end hooks (newest first, each once), then
// exits the process with `status`, or throws ProgramExit when exits are
// catchable.
[[noreturn]] void EndProgram(int status);

void SetExitCatchable(bool catchable);
// False when an end exits the process.
bool ExitIsCatchable();

// Hooks run once per end, newest first; they get the status (-1 when the
// program returned from main without calling EndProgram).
int AddEndHook(std::function<void(int status)> hook);
void RemoveEndHook(int id);
// Runs the hooks without ending; for the process's own exit path.
void RunEndHooks(int status);

// Forgets an end in progress (a new in-process run starts).
void ResetEnd();

}  // namespace plat::core

#include "platform/core/end.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/core/files.h"

namespace plat::core {
namespace {

struct EndState {
  bool catchable = false;
  bool ending = false;
  int nextId = 1;
  std::vector<std::pair<int, std::function<void(int)>>> hooks;
};

EndState& State() {
  static EndState state;
  return state;
}

}  // namespace

void SetExitCatchable(bool catchable) { State().catchable = catchable; }

bool ExitIsCatchable() { return State().catchable; }

int AddEndHook(std::function<void(int)> hook) {
  EndState& s = State();
  s.hooks.emplace_back(s.nextId, std::move(hook));
  return s.nextId++;
}

void RemoveEndHook(int id) {
  auto& hooks = State().hooks;
  for (auto it = hooks.begin(); it != hooks.end(); ++it)
    if (it->first == id) {
      hooks.erase(it);
      return;
    }
}

void RunEndHooks(int status) {
  EndState& s = State();
  // A hook that ends again (an error while closing) must not run the hooks twice.
  if (s.ending) return;
  s.ending = true;
  struct Done {
    ~Done() { State().ending = false; }
  } done;
  auto hooks = s.hooks;
  for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) it->second(status);
}

void EndProgram(int status) {
  // Closed here, not left to the process's exit: an in-process run that ends
  // must leave its files complete on disk.
  FileCloseAll();
  RunEndHooks(status);
  if (State().catchable) throw ProgramExit{status};
  // The hooks have run; the process's own exit handlers must not run them again.
  State().ending = true;
  std::fflush(nullptr);
  std::exit(status);
}

void ResetEnd() { State().ending = false; }

}  // namespace plat::core

/*
 * Starts a program with fork and execve and waits for it, turning how it ended into one int. Its
 * environment is this process's own with the run's entries laid over it. StartInRealWindow first
 * adds window and sound settings the run does not already set, then does that wait on a std::async
 * thread.
 */
#include "platform/harness/process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

extern char** environ;

namespace plat::harness {

int RunProgram(const ProgramRun& run) {
  std::vector<std::string> argStore{run.program};
  argStore.insert(argStore.end(), run.args.begin(), run.args.end());
  std::map<std::string, std::string> env;
  // Entries without '=' are dropped, and a later duplicate name overwrites an earlier one.
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    size_t eq = entry.find('=');
    if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  for (const auto& [k, v] : run.env) env[k] = v;
  std::vector<std::string> envStore;
  for (const auto& [k, v] : env) envStore.push_back(k + "=" + v);
  std::vector<char*> argv, envp;
  // argv and envp point into argStore and envStore, so those must live until execve; all of it is
  // built before fork.
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // A failed chdir or execve ends the child with 127, so RunProgram reports those as status 127,
    // not -1.
    if (!run.workdir.empty() && chdir(run.workdir.c_str()) != 0) _exit(127);
    if (run.wallSeconds > 0) {
      // Resetting to SIG_DFL lets the alarm end the program even if SIGALRM was ignored here,
      // since an ignored signal stays ignored across execve.
      signal(SIGALRM, SIG_DFL);
      alarm(run.wallSeconds);  // kept across execve
    }
    execve(run.program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A segmentation fault, signal 11, gives 139.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

std::future<int> StartInRealWindow(ProgramRun run) {
  const std::map<std::string, std::string> window = {{"SDL_VIDEODRIVER", "x11"},
                                                     {"SDL_AUDIODRIVER", "dummy"},
                                                     {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}};
  run.env.insert(window.begin(), window.end());  // keeps what the run says
  // The lambda owns its own copy of the run, so the caller's ProgramRun may go away first;
  // destroying the returned future waits for the thread.
  return std::async(std::launch::async, [run = std::move(run)] { return RunProgram(run); });
}

}  // namespace plat::harness

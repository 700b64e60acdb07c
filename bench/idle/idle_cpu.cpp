// idle_cpu [--seconds N] [--runs K] CASE...: starts each program in its own
// folder in a real window (run it under scripts/with-xvfb) and prints the CPU
// it used over N seconds (5 by default), as a share of one core, beside its
// goal. With K runs (1 by default) each case is started K times and the
// median is printed with the lowest and highest run.
//   PROGRAM             waiting for input, untouched from its start; measured
//                       from 2 s after start-up; goal: under 3%
//   --active LABEL GOAL START SCRIPT PROGRAM
//                       playing: SCRIPT (an input script, on the real clock;
//                       "-" for none) brings it where it should be, and the
//                       measurement starts START seconds after start-up; GOAL
//                       in percent of one core
//   --waiting LABEL GOAL START SCRIPT PROGRAM
//                       the same, for a program SCRIPT leaves waiting for
//                       input (goal: under GOAL)
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double kStartUpSeconds = 2;  // window, pictures and sounds loaded
constexpr double kWaitingGoal = 3;

struct Case {
  std::string label;
  std::string program;
  std::string script;  // "" for none
  double start = kStartUpSeconds;
  double goal = kWaitingGoal;
  bool waiting = true;
};

// CPU seconds a process has run, all its threads, from the scheduler's own
// count (exact, where /proc/PID/stat counts whole clock ticks); -1 once it is gone.
double CpuSeconds(pid_t pid) {
  std::string task = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(task.c_str());
  if (!dir) return -1;
  unsigned long long ns = 0;
  bool any = false;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream in(task + "/" + entry->d_name + "/schedstat");
    unsigned long long run = 0;
    if (in >> run) ns += run, any = true;
  }
  closedir(dir);
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  size_t paren = line.rfind(')');
  if (!any || paren == std::string::npos || line.compare(paren + 2, 1, "Z") == 0) return -1;
  return static_cast<double>(ns) / 1e9;
}

pid_t Launch(const Case& c) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  std::string folder = c.program.substr(0, c.program.find_last_of('/') + 1);
  if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
  for (const char* name : {"SUITE_HEADLESS", "SUITE_SCRIPT", "SUITE_SCREENSHOT", "SUITE_TRACE", "SUITE_CLOCK",
                           "SDL_VIDEODRIVER"})
    unsetenv(name);
  if (!c.script.empty()) {
    setenv("SUITE_SCRIPT", c.script.c_str(), 1);
    setenv("SUITE_CLOCK", "real", 1);
  }
  execl(c.program.c_str(), c.program.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// The share of one core one run of the case used, in percent; -1 when the
// program ended before the measurement was over.
double MeasureOnce(const Case& c, double seconds) {
  pid_t pid = Launch(c);
  Sleep(c.start);
  double before = CpuSeconds(pid);
  Sleep(seconds);
  double after = CpuSeconds(pid);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  if (before < 0 || after < 0) {
    if (WIFEXITED(status)) std::fprintf(stderr, "%s: ended with status %d\n", c.label.c_str(), WEXITSTATUS(status));
    else if (WIFSIGNALED(status) && WTERMSIG(status) != SIGKILL)
      std::fprintf(stderr, "%s: ended by signal %d\n", c.label.c_str(), WTERMSIG(status));
    return -1;
  }
  return 100 * (after - before) / seconds;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 5;
  int runs = 1;
  std::vector<Case> cases;
  bool usage = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::atoi(argv[++i]);
    } else if ((std::strcmp(argv[i], "--active") == 0 || std::strcmp(argv[i], "--waiting") == 0) && i + 5 < argc) {
      Case c;
      c.label = argv[i + 1];
      c.goal = std::atof(argv[i + 2]);
      c.start = std::atof(argv[i + 3]);
      if (std::strcmp(argv[i + 4], "-") != 0) c.script = argv[i + 4];
      c.program = argv[i + 5];
      c.waiting = std::strcmp(argv[i], "--waiting") == 0;
      cases.push_back(c);
      i += 5;
    } else if (argv[i][0] == '-') {
      usage = true;
    } else {
      Case c;
      c.program = argv[i];
      c.label = c.program.substr(c.program.find_last_of('/') + 1);
      cases.push_back(c);
    }
  }
  if (usage || cases.empty() || seconds <= 0 || runs < 1) {
    std::fprintf(stderr,
                 "usage: idle_cpu [--seconds N] [--runs K] [PROGRAM | --active|--waiting LABEL GOAL START SCRIPT|- PROGRAM]...\n"
                 "       (needs a display: scripts/with-xvfb)\n");
    return 2;
  }
  if (!std::getenv("DISPLAY")) std::fprintf(stderr, "idle_cpu: no DISPLAY; the programs will have no window\n");
  int failures = 0;
  for (const Case& c : cases) {
    std::vector<double> shares;
    for (int run = 0; run < runs; ++run) shares.push_back(MeasureOnce(c, seconds));
    if (std::find(shares.begin(), shares.end(), -1.0) != shares.end()) {
      std::printf("%-24s ended before the measurement was over\n", c.label.c_str());
      ++failures;
      continue;
    }
    std::sort(shares.begin(), shares.end());
    const double median = shares.size() % 2 ? shares[shares.size() / 2]
                                            : (shares[shares.size() / 2 - 1] + shares[shares.size() / 2]) / 2;
    const bool met = c.waiting ? median < c.goal : median <= c.goal;
    std::printf("%-22s %5.1f%% of one core over %.0f s from %.0f s", c.label.c_str(), median, seconds, c.start);
    if (runs > 1) std::printf(" (median of %d, %.1f-%.1f%%)", runs, shares.front(), shares.back());
    std::printf("; goal %s %g%%%s\n", c.waiting ? "under" : "at most", c.goal, met ? "" : "  (missed)");
    std::fflush(stdout);
  }
  return failures ? 1 : 0;
}

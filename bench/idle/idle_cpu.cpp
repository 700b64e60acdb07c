// idle_cpu [--seconds N] PROGRAM...: starts each program in its own folder in
// a real window (run it under scripts/with-xvfb), leaves it untouched and
// prints the CPU it used meanwhile, as a share of one core. A program waiting
// for input should stay under 3%.
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

pid_t Launch(const std::string& program) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  std::string folder = program.substr(0, program.find_last_of('/') + 1);
  if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
  for (const char* name : {"SUITE_HEADLESS", "SUITE_SCRIPT", "SUITE_SCREENSHOT", "SUITE_TRACE", "SUITE_CLOCK",
                           "SDL_VIDEODRIVER"})
    unsetenv(name);
  execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

}  // namespace

int main(int argc, char** argv) {
  double seconds = 5;
  std::vector<std::string> programs;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::atof(argv[++i]);
    else programs.emplace_back(argv[i]);
  }
  if (programs.empty() || seconds <= 0) {
    std::fprintf(stderr, "usage: idle_cpu [--seconds N] PROGRAM...   (needs a display: scripts/with-xvfb)\n");
    return 2;
  }
  if (!std::getenv("DISPLAY")) std::fprintf(stderr, "idle_cpu: no DISPLAY; the programs will have no window\n");
  int failures = 0;
  for (const std::string& program : programs) {
    std::string name = program.substr(program.find_last_of('/') + 1);
    pid_t pid = Launch(program);
    Sleep(kStartUpSeconds);
    double before = CpuSeconds(pid);
    Sleep(seconds);
    double after = CpuSeconds(pid);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    if (before < 0 || after < 0) {
      std::printf("%-14s ended before the measurement was over\n", name.c_str());
      ++failures;
      continue;
    }
    std::printf("%-14s %5.1f%% of one core while idle for %.0f s (%.2f s of CPU)\n", name.c_str(),
                100 * (after - before) / seconds, seconds, after - before);
  }
  return failures ? 1 : 0;
}

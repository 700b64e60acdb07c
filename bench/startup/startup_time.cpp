// startup_time [--runs N] SDL_FLOOR GL_FLOOR PROGRAM[:gl]...
// Times each program's start to exit, headless, with a run that ends at its
// first look at the clock (SUITE_TIME_LIMIT), from its own folder: the
// libraries it loads, its start-up and its data, nothing of its play.
// SDL_FLOOR and GL_FLOOR are the empty programs built beside it: an SDL2
// window with a renderer showing one frame on SDL's dummy driver, and an SDL2
// window with an OpenGL context on the offscreen driver; a program marked :gl
// is compared with the second too. The first is also run bare (SDL started
// and ended, nothing shown), to show what the process and SDL2 cost alone. Runs go round all cases in turn, so that a machine
// getting busier slows every case alike. Prints the median, the middle half
// and the whole spread in milliseconds, and the median's ratio to the floors.
#include <limits.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "arguments.h"

using startup::Quantile;

namespace {

struct Case {
  std::string label;
  std::string program;
  bool gl = false;
  bool floor = false;  // an empty program: run as it is
  const char* argument = nullptr;
  std::vector<double> ms;
  int failures = 0;
};

double RunOnce(Case& c) {
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    std::string folder = c.program.substr(0, c.program.find_last_of('/') + 1);
    if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
    if (!c.floor) {
      setenv("SUITE_HEADLESS", "1", 1);
      setenv("SUITE_TIME_LIMIT", "0.000001", 1);
    }
    // A headless raster program starts no SDL video; an OpenGL one opens its
    // window on the offscreen driver.
    unsetenv("SDL_VIDEODRIVER");
    if (c.floor) setenv("SDL_VIDEODRIVER", c.gl ? "offscreen" : "dummy", 1);
    for (const char* name : {"SUITE_SCRIPT", "SUITE_SCREENSHOT", "SUITE_TRACE"}) unsetenv(name);
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
    execl(c.program.c_str(), c.program.c_str(), c.argument, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // A headless run ends at its time limit with status 124.
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code != 0 && code != 124) ++c.failures;
  return ms;
}

std::string Label(const std::string& path) {
  // The program's name, and the build it comes from (the folder above its
  // run folder when it lies outside a build tree, such as an old build's copy).
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t build = path.find("/build/");
  if (build != std::string::npos) {
    const size_t root = path.find_last_of('/', build - 1);
    name += "  (" + path.substr(root == std::string::npos ? 0 : root + 1, build - root - 1) + ")";
  } else if (slash != std::string::npos && slash > 0) {
    const size_t folder = path.find_last_of('/', slash - 1);
    if (folder != std::string::npos && folder > 0) {
      const size_t above = path.find_last_of('/', folder - 1);
      const size_t from = above == std::string::npos ? 0 : above + 1;
      name += "  (" + path.substr(from, folder - from) + ")";
    }
  }
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  const startup::Arguments arguments = startup::ReadArguments(argc, argv, 21);
  const int runs = arguments.runs;
  std::vector<Case> cases;
  for (const std::string& program : arguments.programs) {
    Case c;
    c.program = program;
    if (c.program.size() > 3 && c.program.compare(c.program.size() - 3, 3, ":gl") == 0) {
      c.program.resize(c.program.size() - 3);
      c.gl = true;
    }
    c.program = startup::Absolute(c.program);
    c.label = Label(c.program);
    cases.push_back(c);
  }
  if (cases.size() < 2) {
    std::fprintf(stderr, "usage: startup_time [--runs N] SDL_FLOOR GL_FLOOR PROGRAM[:gl]...\n");
    return 2;
  }
  cases[0].floor = cases[1].floor = true;
  cases[1].gl = true;
  Case bare = cases[0];
  bare.argument = "--bare";
  bare.label += " --bare";
  cases.insert(cases.begin() + 2, bare);
  for (Case& c : cases) RunOnce(c);  // warm the page cache first
  for (int r = 0; r < runs; ++r)
    for (Case& c : cases) c.ms.push_back(RunOnce(c));

  const double sdl = Quantile(cases[0].ms, 0.5), gl = Quantile(cases[1].ms, 0.5);
  std::printf("start to exit, %d runs each, ms: median [middle half] (whole spread), and the median's ratio\n", runs);
  std::printf("to the empty SDL2 program's (goal <= 1.5) and, for OpenGL programs, to the empty window's (goal <= 1.3)\n\n");
  for (const Case& c : cases) {
    const double median = Quantile(c.ms, 0.5);
    std::printf("%-40s %7.1f [%6.1f-%6.1f] (%6.1f-%6.1f)  x%.2f", c.label.c_str(), median, Quantile(c.ms, 0.25),
                Quantile(c.ms, 0.75), Quantile(c.ms, 0), Quantile(c.ms, 1), median / sdl);
    if (c.gl && !c.floor) std::printf("  x%.2f of the window", median / gl);
    if (c.failures) std::printf("  (%d runs failed)", c.failures);
    std::printf("\n");
  }
  return 0;
}

#include "platform/launch/launch.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "platform/backend/sound.h"
#include "platform/backend/window.h"
#include "platform/core/end.h"
#include "platform/core/filesystem.h"
#include "platform/core/input.h"
#include "platform/core/open_input.h"
#include "platform/launch/scripted_run.h"

namespace plat::launch {
namespace {

bool headless = true;

const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return (v && *v) ? v : nullptr;
}

bool EnvFlag(const char* name) {
  const char* v = Env(name);
  return v && std::strcmp(v, "0") != 0;
}

// Statuses of a program that cannot start: a command line or a scripted run
// it cannot take, or no display to show it on.
constexpr int kBadCommandLineStatus = 2;
constexpr int kBadSettingsStatus = 2;
constexpr int kNoDisplayStatus = 1;

int Refuse(const std::string& what) {
  std::fprintf(stderr, "scripted run: %s\n", what.c_str());
  return kBadSettingsStatus;
}

std::string ProgramName(int argc, char** argv) {
  if (argc < 1 || !argv || !argv[0]) return "";
  std::string path = argv[0];
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A scripted run chosen by the environment; lives until the process ends.
// Nothing when it started, else the status the program ends with.
std::optional<int> StartEnvironmentRun(core::Face face) {
  Options o;
  o.face = face;
  o.catchableExit = false;
  const char* clock = Env("SUITE_CLOCK");
  o.virtualClock = clock ? std::strcmp(clock, "real") != 0 : headless;
  if (const char* start = Env("SUITE_CLOCK_START")) o.clockStart = start;
  if (const char* limit = Env("SUITE_TIME_LIMIT")) o.timeLimit = std::atof(limit);
  if (const char* shots = Env("SUITE_SCREENSHOT")) o.screenshots = ParseScreenshots(shots);
  if (const char* trace = Env("SUITE_TRACE")) o.tracePath = trace;
  if (const char* desktop = Env("SUITE_DESKTOP")) std::sscanf(desktop, "%dx%d", &o.desktopWidth, &o.desktopHeight);
  if (const char* numLock = Env("SUITE_NUM_LOCK")) {
    if (std::strcmp(numLock, "on") != 0 && std::strcmp(numLock, "off") != 0)
      return Refuse(std::string("SUITE_NUM_LOCK is on or off, not ") + numLock);
    o.numLock = std::strcmp(numLock, "on") == 0;
  }
  auto* run = new ScriptedRun(o);  // never freed: the run ends with the process
  if (const char* script = Env("SUITE_SCRIPT")) {
    std::string why;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(core::OpenInputFile(script, &why), std::fclose);
    if (!in) return Refuse(std::string("cannot read the script ") + script + " (" + why + ")");
    std::string text;
    char chunk[4096];
    while (const std::size_t n = std::fread(chunk, 1, sizeof chunk, in.get())) text.append(chunk, n);
    if (std::ferror(in.get())) return Refuse(std::string("cannot read the script ") + script);
    std::string error = run->AddScript(text);
    if (!error.empty()) return Refuse(std::string(script) + ", " + error);
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::pair<double, std::string>> ParseScreenshots(const char* list) {
  std::vector<std::pair<double, std::string>> shots;
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) {
    if (item.empty()) continue;
    double at = -1;
    size_t colon = item.find(':');
    if (colon != std::string::npos) {
      std::string when = item.substr(0, colon);
      if (when != "exit") at = std::atof(when.c_str());
      item = item.substr(colon + 1);
    }
    shots.emplace_back(at, item);
  }
  return shots;
}

std::optional<int> StartProgram(core::Face face, int argc, char** argv, Window window) {
  core::SetCommandLine(argc, argv);
  if (ScriptedRun::Active()) return std::nullopt;  // an in-process test has set the run up
  core::SetCloseAction(face == core::Face::kV1 ? core::CloseAction::EndProgram : core::CloseAction::QueueKey);
  headless = EnvFlag("SUITE_HEADLESS");
  if (headless && !Env("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
  // A window of the program's own still opens when headless, unseen.
  if (headless && window == Window::Own && !Env("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (headless || Env("SUITE_SCRIPT") || Env("SUITE_SCREENSHOT") || Env("SUITE_TRACE"))
    if (const std::optional<int> refused = StartEnvironmentRun(face)) return refused;
  // Without a display the program could only wait, unseen, for input that
  // cannot come: it ends at once instead (StartWindow said why).
  if (!headless && window == Window::Platform && !backend::StartWindow(ProgramName(argc, argv)))
    return kNoDisplayStatus;
  // A program that returns from main ends through the same hooks.
  static bool once = false;
  if (!once) {
    once = true;
    std::atexit([] { core::RunEndHooks(-1); });
  }
  return std::nullopt;
}

std::optional<int> RefuseArguments(int argc, char** argv, const char* name) {
  if (argc <= 1) return std::nullopt;
  std::fprintf(stderr, "%s: takes no arguments (given \"%s\"); start it as ./%s\n", name, argv[1], name);
  return kBadCommandLineStatus;
}

bool RunIsHeadless() { return headless; }

}  // namespace plat::launch

// A scripted run: the program on a virtual (or the real) clock, driven by an
// input script, with screenshots, a trace of sound calls, file opens and
// errors, and a time limit. A real program binary gets one from the SUITE_*
// settings (launch.h); tests get one through plat::harness::Session.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/numfmt.h"
#include "platform/launch/script.h"

namespace plat::launch {

// The status of a run that ended because it reached its time limit.
inline constexpr int kTimeLimitStatus = 124;

struct Options {
  core::Face face = core::Face::kV1;  // what the window's close button does
  bool virtualClock = true;
  std::string clockStart = "2026-01-05 12:00:00";  // local wall time at the start of a virtual run
  int desktopWidth = 1024;  // what ScreenInfo reports before a screen is open
  int desktopHeight = 768;
  double timeLimit = 600;  // run seconds before the run is ended; 0: none
  // Screenshots at run seconds; a negative time means at the end of the run.
  std::vector<std::pair<double, std::string>> screenshots;
  std::string tracePath;       // the trace as a text file, written as it grows
  bool catchableExit = true;   // EndProgram throws (to a test's Run) rather than exiting
  bool numLock = true;         // the keyboard's Num Lock at the start
};

class ScriptedRun {
 public:
  explicit ScriptedRun(Options options = {});
  ~ScriptedRun();
  ScriptedRun(const ScriptedRun&) = delete;
  ScriptedRun& operator=(const ScriptedRun&) = delete;

  // The one scripted run of this process, or null.
  static ScriptedRun* Active();

  Script& Input() { return script_; }
  // Adds a script text; "" or the first error ("line N: ...").
  std::string AddScript(std::string_view text);
  // Saves what the window shows now; false when there is nothing to save.
  bool Screenshot(const std::string& path) const;
  const Options& Settings() const { return options_; }

 protected:
  // The end of the run was handled (its screenshots taken, its exit traced).
  bool ended_ = false;

 private:
  void Pump();
  double NextWake() const;
  void AtEnd(int status);

  Options options_;
  Script script_;
  size_t nextShot_ = 0;
  int pumpHook_ = 0;
  int endHook_ = 0;
  std::FILE* trace_ = nullptr;
};

}  // namespace plat::launch

// The headless test harness: a run on a virtual clock, driven by an input
// script, observed through what the window would show, a trace of sound
// calls, file opens and errors, and the exit status.
//
// In-process use (a test links plat_harness and runs a program's logic):
//
//   plat::harness::Session run;                  // headless, virtual clock
//   run.Input().At(1.0).Key("Escape");           // or run.AddScript("at 1 key Escape")
//   int status = run.Run([] { MyProgramMain(); });
//   EXPECT_EQ(run.Shown().At(10, 10), 0xFFFFFFFFu);
//
// Real program binaries are driven the same way through SUITE_* environment
// settings (see platform/README.md); the faces' Start() reads them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/numfmt.h"
#include "platform/core/present.h"
#include "platform/core/trace.h"
#include "platform/harness/script.h"

namespace plat::harness {

// The status of a run the harness ended because it reached its time limit.
inline constexpr int kTimeLimitStatus = 124;

struct Options {
  core::Face face = core::Face::kV1;  // what the window's close button does
  bool virtualClock = true;
  std::string clockStart = "2026-01-05 12:00:00";  // local wall time at the start of a virtual run
  int desktopWidth = 1024;  // what ScreenInfo reports before a screen is open
  int desktopHeight = 768;
  double timeLimit = 600;  // run seconds before the harness ends the run; 0: none
  // Screenshots at run seconds; a negative time means at the end of the run.
  std::vector<std::pair<double, std::string>> screenshots;
  std::string tracePath;       // the trace as a text file, written as it grows
  bool catchableExit = true;   // EndProgram throws to Run() rather than exiting
};

class Session {
 public:
  explicit Session(Options options = {});
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The one session of this process, or null.
  static Session* Active();

  Script& Input() { return script_; }
  // Adds a script text; "" or the first error ("line N: ...").
  std::string AddScript(std::string_view text);

  // Runs `program` until it returns (status 0) or ends (its status).
  int Run(const std::function<void()>& program);

  // What the window shows now (face 1: the last Display once there was one).
  const core::Frame& Shown() const;
  bool Screenshot(const std::string& path) const;
  const std::vector<core::TraceEntry>& Trace() const;
  // Trace entries of one kind, as text ("open theme.ogg -> 1", ...).
  std::vector<std::string> TraceOf(std::string_view kind) const;
  double Seconds() const;
  std::uint64_t Frames() const;
  // Called with each frame the program finishes (Display, ScreenCopy, the
  // outermost ScreenUnlock) as the window shows it.
  void OnFrame(std::function<void(const core::Frame&)> callback);
  const Options& Settings() const { return options_; }

 private:
  void Pump();
  double NextWake() const;
  void AtEnd(int status);

  Options options_;
  Script script_;
  size_t nextShot_ = 0;
  int pumpHook_ = 0;
  int endHook_ = 0;
  bool ended_ = false;
  std::FILE* trace_ = nullptr;
};

}  // namespace plat::harness

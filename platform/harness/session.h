// The headless test harness: a scripted run (platform/launch/scripted_run.h)
// that a test drives in-process, observed through what the window would show,
// the trace of sound calls, file opens and errors, and the exit status.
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
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/present.h"
#include "platform/core/trace.h"
#include "platform/launch/script.h"
#include "platform/launch/scripted_run.h"

namespace plat::harness {

using launch::kTimeLimitStatus;
using launch::Options;

class Session : public launch::ScriptedRun {
 public:
  explicit Session(Options options = {}) : ScriptedRun(std::move(options)) {}

  // Runs `program` until it returns (status 0) or ends (its status).
  int Run(const std::function<void()>& program);

  // What the window shows now (face 1: the last Display once there was one).
  const core::Frame& Shown() const;
  const std::vector<core::TraceEntry>& Trace() const;
  // Trace entries of one kind, as text ("open theme.ogg -> 1", ...).
  std::vector<std::string> TraceOf(std::string_view kind) const;
  double Seconds() const;
  std::uint64_t Frames() const;
  // Called with each frame the program finishes (Display, ScreenCopy, the
  // outermost ScreenUnlock) as the window shows it.
  void OnFrame(std::function<void(const core::Frame&)> callback);
};

}  // namespace plat::harness

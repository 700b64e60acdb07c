/*
 * Sets up and tears down a scripted run. The constructor resets the platform's shared state, picks
 * the virtual or real clock, points the wall clock, trace, desktop size and close behaviour at
 * this run, and registers a pump hook, a wake query and an end hook that call back into this
 * object. Each pump passes the script the run seconds and presented frame count, takes the
 * screenshots it returns, then the Options screenshots that have fallen due. NextWake tells the
 * pump how long it may sleep, and the end hook takes the end-of-run screenshots once and traces
 * the exit.
 */
#include "platform/launch/scripted_run.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "platform/backend/sound.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/end.h"
#include "platform/core/error.h"
#include "platform/core/input.h"
#include "platform/core/pump.h"
#include "platform/core/screen.h"
#include "platform/core/trace.h"
#include "platform/core/window.h"
#include "platform/launch/png.h"

namespace plat::launch {
namespace {

// A function-local static keeps the single active-run pointer; the destructor clears it only while
// it still points at the run being destroyed.
ScriptedRun*& ActiveRun() {
  static ScriptedRun* active = nullptr;
  return active;
}

// Clears what an earlier run may have left in input, pump, presentation, window, end handling, the
// error log and the trace.
void ResetPlatform() {
  core::ResetInput();
  core::ResetPump();
  core::ResetPresentation();
  core::ResetWindow();
  core::ResetEnd();
  core::ClearRuntimeErrorLog();
  core::ClearTrace();
}

}  // namespace

ScriptedRun::ScriptedRun(Options options) : options_(std::move(options)) {
  ResetPlatform();
  core::SetLockStates(false, options_.numLock);
  ActiveRun() = this;
  // Timed screenshots in time order, the ones at the end last.
  std::stable_sort(options_.screenshots.begin(), options_.screenshots.end(), [](const auto& a, const auto& b) {
    // A negative time marks an end-of-run shot and sorts as infinity, so those shots come after
    // every timed one; with times {-1, 2, 0.5} the order is 0.5, 2, -1. Pump relies on this by
    // stopping at the first negative time.
    double ta = a.first < 0 ? std::numeric_limits<double>::infinity() : a.first;
    double tb = b.first < 0 ? std::numeric_limits<double>::infinity() : b.first;
    return ta < tb;
  });
  if (options_.virtualClock) {
    // A malformed start, or one before the epoch, starts the clock at the epoch.
    const double start = core::ParseLocalTime(options_.clockStart.c_str()).value_or(0);
    core::UseVirtualClock(start < 0 ? 0 : start);
  } else {
    core::UseRealClock();
  }
  // The date and time texts follow the run's clock.
  core::SetWallClockSource([] {
    // tm_year counts from 1900 and tm_mon from 0: tm_year 126 with tm_mon 0 gives 2026 and month
    // 1.
    std::tm t = core::LocalTime();
    return core::LocalDateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
  });
  core::SetCloseAction(options_.face == core::Face::kV1 ? core::CloseAction::EndProgram
                                                         : core::CloseAction::QueueKey);
  core::SetExitCatchable(options_.catchableExit);
  core::EnableTrace(true);
  if (!options_.tracePath.empty()) {
    // If the file cannot be opened, trace_ stays null and the sink writes nothing; each entry is
    // flushed at once so the file holds everything traced so far.
    trace_ = std::fopen(options_.tracePath.c_str(), "w");
    core::SetTraceSink([f = trace_](const core::TraceEntry& e) {
      if (!f) return;
      std::fprintf(f, "%.3f %s %s\n", e.time, e.kind.c_str(), e.text.c_str());
      std::fflush(f);
    });
  }
  core::SetDesktopQuery([w = options_.desktopWidth, h = options_.desktopHeight] {
    return core::DesktopSize{w, h, 32};
  });
  // These callbacks capture this, so the destructor must remove them by the kept ids, and clear
  // the wake query, before the object goes.
  pumpHook_ = core::AddPumpHook([this] { Pump(); });
  core::SetWakeQuery([this] { return NextWake(); });
  endHook_ = core::AddEndHook([this](int status) { AtEnd(status); });
}

ScriptedRun::~ScriptedRun() {
  backend::CloseSound();
  core::RemovePumpHook(pumpHook_);
  core::RemoveEndHook(endHook_);
  core::SetWakeQuery(nullptr);
  core::SetFrameHook(nullptr);
  core::SetTraceSink(nullptr);
  core::EnableTrace(false);
  core::SetExitCatchable(false);
  core::UseRealClock();
  core::SetWallClockSource(nullptr);
  core::SetDesktopQuery(nullptr);
  if (trace_) std::fclose(trace_);
  if (ActiveRun() == this) ActiveRun() = nullptr;
}

ScriptedRun* ScriptedRun::Active() { return ActiveRun(); }

std::string ScriptedRun::AddScript(std::string_view text) { return script_.Parse(text); }

void ScriptedRun::Pump() {
  double now = core::RunSeconds();
  // The limit only applies on a virtual clock and only once it is passed: with a limit of 600, a
  // pump at 600.001 ends with status 124.
  if (options_.virtualClock && options_.timeLimit > 0 && now > options_.timeLimit) {
    std::fprintf(stderr, "the scripted run reached its time limit of %g s\n", options_.timeLimit);
    core::EndProgram(kTimeLimitStatus);
  }
  for (const std::string& path : script_.Feed(now, core::FramesPresented())) Screenshot(path);
  // nextShot_ only moves forward, so each timed shot is taken once; the loop stops at the first
  // shot still in the future or at the end-of-run shots.
  while (nextShot_ < options_.screenshots.size() && options_.screenshots[nextShot_].first >= 0 &&
         options_.screenshots[nextShot_].first <= now)
    Screenshot(options_.screenshots[nextShot_++].second);
}

// The earliest of the next timed script event, the next timed screenshot and just past the time
// limit; a shot already due gives 0, not a negative wait. The added 1e-3 lands the wake after the
// limit, since Pump ends only when now exceeds it: at now 599.5 with a limit of 600 the wake is
// 0.501.
double ScriptedRun::NextWake() const {
  double now = core::RunSeconds();
  double wake = script_.NextTimeFrom(now);
  if (nextShot_ < options_.screenshots.size() && options_.screenshots[nextShot_].first >= 0)
    wake = std::min(wake, std::max(0.0, options_.screenshots[nextShot_].first - now));
  if (options_.virtualClock && options_.timeLimit > 0)
    wake = std::min(wake, std::max(0.0, options_.timeLimit - now) + 1e-3);
  return wake;
}

void ScriptedRun::AtEnd(int status) {
  // Guards against a second call taking the end-of-run screenshots twice.
  if (ended_) return;
  ended_ = true;
  for (const auto& [at, path] : options_.screenshots)
    if (at < 0) Screenshot(path);
  // A negative status is traced as "returned" rather than as a number.
  core::Trace("exit", status < 0 ? "returned" : std::to_string(status));
}

bool ScriptedRun::Screenshot(const std::string& path) const {
  bool ok = SavePng(core::ShownFrame(), path);
  core::Trace("screenshot", ok ? path : path + " (nothing to save)");
  return ok;
}

}  // namespace plat::launch

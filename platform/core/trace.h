// A log of what a run did that tests want to check and cannot see on the
// screen: sound calls, file opens, runtime errors, the exit. Off unless the
// harness turns it on; each entry carries the time since the run started.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::core {

struct TraceEntry {
  double time;       // RunSeconds() when it happened
  std::string kind;  // "sound", "file", "error", "exit", ...
  std::string text;
};

void EnableTrace(bool on);
bool TraceEnabled();
void Trace(std::string_view kind, std::string_view text);
const std::vector<TraceEntry>& TraceLog();
// Also forgets what FirstReport has seen.
void ClearTrace();
// True the first time `report` is given since the start or the last
// ClearTrace (trace on or off): for reports said once a run.
bool FirstReport(std::string_view report);
// Called for every entry as it is made (the harness writes a trace file).
void SetTraceSink(std::function<void(const TraceEntry&)> sink);

}  // namespace plat::core

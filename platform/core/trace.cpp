/*
 * Keeps one process-wide trace in a function-local static. Trace stamps each entry with
 * RunSeconds, appends it and passes it to the sink, but only while tracing is on. FirstReport's
 * set of seen reports fills whether or not tracing is on. ClearTrace empties that set along with
 * the log.
 */
#include "platform/core/trace.h"

#include <set>
#include <utility>

#include "platform/core/clock.h"

namespace plat::core {
namespace {

struct TraceState {
  bool on = false;
  std::vector<TraceEntry> log;
  std::function<void(const TraceEntry&)> sink;
  std::set<std::string, std::less<>> reported;
};

TraceState& S() {
  static TraceState state;
  return state;
}

}  // namespace

void EnableTrace(bool on) { S().on = on; }
bool TraceEnabled() { return S().on; }

void Trace(std::string_view kind, std::string_view text) {
  TraceState& s = S();
  if (!s.on) return;
  s.log.push_back({RunSeconds(), std::string(kind), std::string(text)});
  if (s.sink) s.sink(s.log.back());
}

const std::vector<TraceEntry>& TraceLog() { return S().log; }
void ClearTrace() {
  S().log.clear();
  S().reported.clear();
}

bool FirstReport(std::string_view report) { return S().reported.emplace(report).second; }
void SetTraceSink(std::function<void(const TraceEntry&)> sink) { S().sink = std::move(sink); }

}  // namespace plat::core

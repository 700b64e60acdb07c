/*
 * Runs a program inside the scripted session and reads back what core recorded: the shown frame,
 * the trace, the run clock and the frame count. All of these come from core's shared state; the
 * Session stores none of them itself.
 */
#include "platform/harness/session.h"

#include "platform/core/clock.h"
#include "platform/core/end.h"

namespace plat::harness {

int Session::Run(const std::function<void()>& program) {
  ended_ = false;
  try {
    // Only a normal return reaches RunEndHooks here, with status 0; a ProgramExit hands its status
    // straight back.
    program();
  } catch (const core::ProgramExit& exit) {
    return exit.status;
  }
  core::RunEndHooks(0);
  return 0;
}

const core::Frame& Session::Shown() const { return core::ShownFrame(); }

const std::vector<core::TraceEntry>& Session::Trace() const { return core::TraceLog(); }

std::vector<std::string> Session::TraceOf(std::string_view kind) const {
  std::vector<std::string> out;
  for (const auto& e : core::TraceLog())
    if (e.kind == kind) out.push_back(e.text);
  return out;
}

double Session::Seconds() const { return core::RunSeconds(); }
std::uint64_t Session::Frames() const { return core::FramesPresented(); }

void Session::OnFrame(std::function<void(const core::Frame&)> callback) {
  // An empty callback clears the hook so that no earlier callback keeps firing.
  if (!callback) {
    core::SetFrameHook(nullptr);
    return;
  }
  // The hook reads ShownFrame when it fires, so the callback gets the frame as finished.
  core::SetFrameHook([callback = std::move(callback)] { callback(core::ShownFrame()); });
}

}  // namespace plat::harness

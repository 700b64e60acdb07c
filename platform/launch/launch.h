// How a program starts: in a window, or as a scripted run chosen by the
// environment, so that tests can drive the real program binaries:
//
//   SUITE_HEADLESS=1          no window (SDL video is never started; a program's own
//                             window opens unseen), no sound device
//   SUITE_SCRIPT=file         input script (see script.h)
//   SUITE_CLOCK=virtual|real  virtual by default when headless
//   SUITE_CLOCK_START="2026-01-05 12:00:00"   local time at the start of a virtual run
//   SUITE_TIME_LIMIT=seconds  a virtual run ends with status 124 after this (default 600)
//   SUITE_SCREENSHOT=list     comma-separated "file.png" (at the end), "2.5:file.png" (at 2.5 s)
//   SUITE_TRACE=file          sound calls, file opens, runtime errors and the exit, one per line
//   SUITE_DESKTOP=WxH         the desktop size a headless run reports
//   SUITE_NUM_LOCK=on|off     the keyboard's Num Lock when a scripted run starts (on)
//   SUITE_RUNTIME_ERROR=continue|end   face 1's runtime error answer when no box can be shown
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/numfmt.h"

namespace plat::launch {

// SUITE_SCREENSHOT's list as (seconds, file) pairs; seconds < 0: at the end.
std::vector<std::pair<double, std::string>> ParseScreenshots(const char* list);

// The platform's window (the faces), or one the program opens itself
// (platform/gl.h): headless, that one opens on SDL's offscreen driver.
enum class Window { Platform, Own };
// Nothing when the program can go on; otherwise it cannot start, stderr has
// said why, and main() returns this status: 2 for a SUITE_SCRIPT that cannot
// be read or parsed, 1 for a real run without a display.
[[nodiscard]] std::optional<int> StartProgram(core::Face face, int argc, char** argv,
                                              Window window = Window::Platform);
// For a program that reads no command line: nothing when there is none;
// otherwise stderr says so and main() returns this status (2) at once.
[[nodiscard]] std::optional<int> RefuseArguments(int argc, char** argv, const char* name);
// True when this run has no window (headless). A real run without a display
// does not start: StartProgram gives status 1.
bool RunIsHeadless();

}  // namespace plat::launch

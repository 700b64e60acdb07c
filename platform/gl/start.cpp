/*
 * Sets up an OpenGL program's run and reports why it cannot start. One GlState, made on first use,
 * holds what the face's files share: the program name Start takes from argv[0], the window,
 * pending events and the message box ReportFailure may use. Start hands the command line to the
 * launcher and, unless refused, installs the event feed and the screen source. StartVideo then
 * starts SDL video and events.
 */
#include "platform/gl/start.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backend/window.h"
#include "platform/core/end.h"
#include "platform/core/numfmt.h"
#include "platform/launch/launch.h"
#include "platform/launch/scripted_run.h"
#include "platform/gl/state.h"

namespace plat::gl {
namespace detail {

// A function-local static, built on the first call from any file.
GlState& State() {
  static GlState state;
  return state;
}

}  // namespace detail

namespace {

using detail::State;

// The last part of the path: "/usr/bin/demo" gives "demo", a path with no slash gives itself, and
// null gives an empty name.
std::string BaseName(const char* path) {
  if (!path) return "";
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

// Set to something: an empty value counts as unset.
bool Named(const char* variable) {
  const char* v = std::getenv(variable);
  return v && *v;
}

// A box can be seen: a display is named, no driver that shows nothing was
// asked for, and nobody is running the program from a script.
bool BoxCanBeSeen() {
  if (launch::ScriptedRun::Active() || launch::RunIsHeadless()) return false;
  if (const char* driver = std::getenv("SDL_VIDEODRIVER"))
    if (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) return false;
  return Named("DISPLAY") || Named("WAYLAND_DISPLAY");
}

}  // namespace

std::optional<int> Start(int argc, char** argv) {
  State().programName = BaseName(argc > 0 && argv ? argv[0] : nullptr);
  if (const std::optional<int> refused = launch::StartProgram(core::Face::kV2, argc, argv, launch::Window::Own))
    return refused;
  detail::InstallEvents();
  detail::InstallScreenSource();
  return std::nullopt;
}

void EndProgram(int status) { core::EndProgram(status); }

bool StartVideo(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  // A headless run uses the offscreen driver on purpose, so only a real run's fallback is refused,
  // and the subsystems just started are shut again.
  if (!launch::RunIsHeadless() && backend::VideoFellBackToInvisible()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (error) *error = "no display to open a window on (is DISPLAY set?)";
    return false;
  }
  return true;
}

void ReportFailure(const std::string& message) {
  const std::string& name = State().programName;
  std::fprintf(stderr, "%s: %s\n", name.c_str(), message.c_str());
  if (!BoxCanBeSeen()) return;
  if (State().box) {
    State().box(name, message);
    return;
  }
  // Without a display after all, the box fails: stderr has said it.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, name.c_str(), message.c_str(), nullptr);
}

void SetMessageBox(MessageBox box) { State().box = std::move(box); }

}  // namespace plat::gl

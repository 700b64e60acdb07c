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

GlState& State() {
  static GlState state;
  return state;
}

}  // namespace detail

namespace {

using detail::State;

std::string BaseName(const char* path) {
  if (!path) return "";
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

}  // namespace

void Start(int argc, char** argv) {
  State().programName = BaseName(argc > 0 && argv ? argv[0] : nullptr);
  launch::StartProgram(core::Face::kV2, argc, argv, launch::Window::Own);
  detail::InstallEvents();
  detail::InstallScreenSource();
}

void EndProgram(int status) { core::EndProgram(status); }

bool StartVideo(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  if (!launch::RunIsHeadless() && backend::VideoFellBackToInvisible()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (error) *error = "no display to open a window on (is DISPLAY set?)";
    return false;
  }
  return true;
}

void ReportStartFailure(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", State().programName.c_str(), message.c_str());
}

}  // namespace plat::gl

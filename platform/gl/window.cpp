#include "platform/gl/window.h"

#include <GL/gl.h>

#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/present.h"
#include "platform/core/pump.h"
#include "platform/core/screen.h"
#include "platform/core/trace.h"
#include "platform/gl/state.h"
#include "platform/launch/launch.h"
#include "platform/launch/scripted_run.h"

namespace plat::gl {
namespace detail {

void InstallScreenSource() {
  core::SetScreenSource([](core::Frame& into) { into = State().shown; }, [] { return State().shownVersion; });
}

}  // namespace detail

namespace {

using detail::State;

// A display that paces the swaps, as the virtual clock sees it.
constexpr double kFrameSeconds = 1.0 / 60;

// The finished frame in the back buffer, top row first, as 0xFFRRGGBB.
void KeepBackBuffer(SDL_Window* window) {
  int w = 0, h = 0;
  DrawableSize(window, w, h);
  if (w <= 0 || h <= 0) return;
  // Rows of RGBA bytes meet the default pack alignment (4), which is left as
  // the program has it; so is its read buffer.
  std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  GLint readBuffer = GL_BACK;
  glGetIntegerv(GL_READ_BUFFER, &readBuffer);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glReadBuffer(static_cast<GLenum>(readBuffer));
  core::Frame& f = State().shown;
  f.width = w;
  f.height = h;
  f.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = &rgba[(static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      f.pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
          0xFF000000u | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
    }
  ++State().shownVersion;
}

}  // namespace

SDL_Window* OpenWindow(const char* title, int width, int height, Uint32 flags) {
  const bool fullScreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;  // asked for, whether or not SDL is told
  if (launch::RunIsHeadless() && fullScreen) {
    const core::DesktopSize desktop = core::Desktop();
    width = desktop.width;
    height = desktop.height;
    flags &= ~static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, flags);
  if (!window) return nullptr;
  State().window = window;
  // The server's own events tell its repeats of a key held from before the
  // window had the keyboard from new presses (backend::ServerKeys); SDL
  // started again, as for a full-screen switch, has them off.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  core::Trace("window", "open " + std::to_string(w) + "x" + std::to_string(h) +
                            (fullScreen ? " full screen" : ""));
  return window;
}

void PresentFrame(SDL_Window* window) {
  if (!window) return;
  if (launch::ScriptedRun::Active()) KeepBackBuffer(window);
  SDL_GL_SwapWindow(window);
  core::CountFrame();
  if (core::ClockIsVirtual()) core::Wait(kFrameSeconds, core::WaitEnd::Time);
}

}  // namespace plat::gl

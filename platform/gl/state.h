// What the OpenGL face keeps for the run (not for programs).
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <deque>
#include <string>

#include "platform/backend/key_events.h"
#include "platform/core/present.h"
#include "platform/gl/start.h"

namespace plat::gl::detail {

struct GlState {
  std::string programName;
  SDL_Window* window = nullptr;  // the last one opened: scripted events go to it
  std::deque<SDL_Event> events;  // pending, in order
  backend::KeyRepeats repeats;   // SDL's own key events read as the keyboard made them
  backend::ServerKeys serverKeys;  // the server's repeats of a key held from before
  // The last presented frame, kept in a scripted run for its screenshots.
  core::Frame shown;
  std::uint64_t shownVersion = 0;
  MessageBox box;
};

GlState& State();

// Scripted input and the event wait feed `events` from now on.
void InstallEvents();
// SDL's own events (once video is started) join the scripted ones.
void DrainSdl();
// Screenshots show the frames PresentFrame keeps.
void InstallScreenSource();

}  // namespace plat::gl::detail

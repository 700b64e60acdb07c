// The program's window as the platform sees it: opened, measured and
// presented through these calls, it is traced and screenshots show it.
#pragma once

#include <SDL2/SDL.h>

namespace plat::gl {

// SDL_CreateWindow at a position of SDL's choosing. Headless, full screen is
// a window of the run's desktop size (SUITE_DESKTOP).
SDL_Window* OpenWindow(const char* title, int width, int height, Uint32 flags);
// The size the window's drawable really has. Where no window manager takes
// a full-screen request (a bare X server) SDL reports the desktop's size
// while the window keeps its own; this one asks the display.
void DrawableSize(SDL_Window* window, int& width, int& height);
// Shows a finished frame (the buffer swap), counted for the script's
// "frame" lines; screenshots show the last one. On a virtual clock a frame
// takes 1/60 s, as on a display that paces the swaps.
void PresentFrame(SDL_Window* window);

}  // namespace plat::gl

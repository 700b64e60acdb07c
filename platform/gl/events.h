// Events and time for an OpenGL program. Its events are SDL's, with the
// input script's lines among them as the SDL events a real keyboard, mouse,
// window and game controller would give: keys with their modifiers (and text
// input for what they type), repeats, the pointer's moves, buttons, wheel,
// leaving and entering, the focus loss (its releases first), the close
// button (SDL_QUIT), and pads as controllers 0 and 1 (buttons A and B).
#pragma once

#include <SDL2/SDL.h>

namespace plat::gl {

// The next event; false when none is pending (scripted input first comes
// due on the run's clock).
bool PollEvent(SDL_Event& event);
// Waits, costing no CPU, until an event is pending. A virtual clock jumps
// to the next moment the script plans; while a script line waits for frames
// the program only draws when something happens, it returns at once so the
// program goes on drawing.
void WaitEvent();
// The modifier and lock keys as the keyboard has them now (SDL_GetModState);
// in a scripted run, those of the script's keyboard, whose Num Lock starts
// as the run says (on unless SUITE_NUM_LOCK=off).
SDL_Keymod ModState();
// Seconds since local midnight at the start, sub-millisecond, monotonic;
// virtual in a harness run.
double Timer();

}  // namespace plat::gl

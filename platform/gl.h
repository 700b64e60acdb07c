// The face for a program that draws with OpenGL into an SDL2 window of its
// own and reads SDL's events itself (the voxel editor): include this one
// header, link plat_gl. It gives such a program what the other faces give
// theirs: the SUITE_* settings, the input script as SDL events, the run's
// clock, screenshots and the trace, and a word to the user when it cannot
// start.
#pragma once

#include "platform/gl/events.h"
#include "platform/gl/start.h"
#include "platform/gl/window.h"

// Whether OpenGL can draw on a graphics card on the display SDL is using,
// asked of the window system without loading OpenGL.
#pragma once

namespace plat::backend {

// False only when OpenGL surely draws on the CPU: under X, a server with
// none of DRI2, DRI3 (Mesa's drivers) and NV-GLX (NVIDIA's own) renders
// through Mesa's software drivers (Xvfb, most remote displays). True when in
// doubt (no X display, another window system).
bool OpenGlMayUseAGraphicsCard();

}  // namespace plat::backend

// Apart from the tests: Xlib's macros (None, Window, Status...) clash with our names.
#include "top_windows.h"

#include <X11/Xlib.h>

#include <set>

namespace plat::backend::testing {

struct TopWindows::Connection {
  Display* display = nullptr;
  // Holds the test's own display connection and the set of top-level windows it has seen mapped.
  std::set<::Window> shown;
};

TopWindows::TopWindows() : x_(std::make_unique<Connection>()) {
  x_->display = XOpenDisplay(nullptr);
  if (!x_->display) return;
  // Selecting SubstructureNotify on the root makes the server report map and destroy events for
  // its children, the top-level windows.
  XSelectInput(x_->display, DefaultRootWindow(x_->display), SubstructureNotifyMask);
  XSync(x_->display, False);
}

TopWindows::~TopWindows() {
  if (x_->display) XCloseDisplay(x_->display);
}

bool TopWindows::Watching() const { return x_->display != nullptr; }

void TopWindows::Update() {
  if (!x_->display) return;
  // XSync waits for the server, so every event it has already sent is queued before XPending
  // drains them.
  XSync(x_->display, False);
  while (XPending(x_->display)) {
    XEvent e;
    XNextEvent(x_->display, &e);
    // The set's insert returns false for a window mapped before, so a window shown again is
    // counted once.
    if (e.type == MapNotify && x_->shown.insert(e.xmap.window).second) ++shown_;
    // Only windows seen mapped count as gone; destroyed windows never shown are ignored.
    if (e.type == DestroyNotify && x_->shown.count(e.xdestroywindow.window)) ++gone_;
  }
}

}  // namespace plat::backend::testing

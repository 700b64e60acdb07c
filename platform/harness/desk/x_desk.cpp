// Apart from the tests: Xlib's macros (None, Window, Status...) clash with our names.
#include "platform/harness/desk/x_desk.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace plat::harness {

// Holds the Xlib display so the header needs none of Xlib's types; null when there is none to use.
struct XDesk::Connection {
  Display* display = nullptr;
};

namespace {

// A window of the program under test may go between the listing of the
// windows and a look at one (a window made again): such a request fails,
// which is no fault of the test.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

XDesk::XDesk() : x_(std::make_unique<Connection>()) {
  // The handler is process-wide and is set before the display opens, so a failed request on a
  // window that has gone is dropped instead of ending the test.
  XSetErrorHandler(IgnoreError);
  x_->display = XOpenDisplay(nullptr);
  int event = 0, error = 0, major = 0, minor = 0;
  // A server without the test extension cannot be typed on, so the connection is closed and Open()
  // reports false.
  if (x_->display && !XTestQueryExtension(x_->display, &event, &error, &major, &minor)) {
    XCloseDisplay(x_->display);
    x_->display = nullptr;
  }
}

XDesk::~XDesk() {
  if (x_->display) XCloseDisplay(x_->display);
}

bool XDesk::Open() const { return x_->display != nullptr; }

namespace {

// A viewable child of the root whose name passes the test.
::Window Named(Display* d, const std::function<bool(const std::string&)>& fits) {
  ::Window root = 0, parent = 0;
  ::Window* children = nullptr;
  unsigned count = 0;
  ::Window found = 0;
  // Only the root's direct children are looked at, and the first viewable one whose name fits
  // wins; a failed query gives 0.
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes a;
    char* name = nullptr;
    // XFetchName can fail or give no name. Both the name and the child list are allocated by Xlib
    // and freed here.
    if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable && XFetchName(d, children[i], &name) &&
        name != nullptr && fits(name))
      found = children[i];
    if (name) XFree(name);
  }
  if (children) XFree(children);
  return found;
}

::Window WaitForNamed(Display* d, double seconds, const std::function<bool(const std::string&)>& fits) {
  if (!d) return 0;
  // The desk is looked at before the deadline is checked, so even a zero timeout gets one look;
  // after that it polls every 20 ms.
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (::Window w = Named(d, fits)) return w;
    if (std::chrono::steady_clock::now() > until) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace

XDesk::WindowId XDesk::WaitForWindow(const std::string& title, double seconds) {
  return WaitForNamed(x_->display, seconds, [&](const std::string& name) { return name == title; });
}

XDesk::WindowId XDesk::WaitForWindowTitled(const std::string& start, double seconds) {
  return WaitForNamed(x_->display, seconds, [&](const std::string& name) { return name.starts_with(start); });
}

void XDesk::Key(const std::string& name, bool down) {
  if (!x_->display) return;
  const KeyCode code = XKeysymToKeycode(x_->display, XStringToKeysym(name.c_str()));
  // An unknown key name maps to no key code, and nothing is sent.
  if (code == 0) return;
  XTestFakeKeyEvent(x_->display, code, down ? True : False, CurrentTime);
  // XSync waits until the server has handled the event, so the caller's next step sees it done.
  XSync(x_->display, False);
}

void XDesk::WaitForRepeats(int repeats) {
  unsigned delay = 660, interval = 40;  // ms: the X server's defaults
  if (x_->display) XkbGetAutoRepeatRate(x_->display, XkbUseCoreKbd, &delay, &interval);
  // With the defaults and 3 repeats this sleeps 660 + 3*40 = 780 ms. A server that reports its own
  // rate changes both numbers.
  std::this_thread::sleep_for(std::chrono::milliseconds(delay + interval * static_cast<unsigned>(repeats)));
}

void XDesk::Tap(const std::string& name) {
  Key(name, true);
  Key(name, false);
}

void XDesk::Focus(WindowId window) {
  if (!x_->display) return;
  XSetInputFocus(x_->display, window, RevertToPointerRoot, CurrentTime);
  XSync(x_->display, False);
}

void XDesk::FocusDesktop() {
  if (x_->display) Focus(DefaultRootWindow(x_->display));
}

void XDesk::TakeKeyboard() {
  if (!x_->display) return;
  XGrabKeyboard(x_->display, DefaultRootWindow(x_->display), False, GrabModeAsync, GrabModeAsync, CurrentTime);
  XSync(x_->display, False);
}

void XDesk::GiveKeyboardBack() {
  if (!x_->display) return;
  XUngrabKeyboard(x_->display, CurrentTime);
  XSync(x_->display, False);
}

void XDesk::TakeAltShortcut(const std::string& name) {
  if (!x_->display) return;
  Display* d = x_->display;
  const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(name.c_str()));
  // A passive grab matches the modifiers exactly, so the loop below grabs once per lock state to
  // keep Alt with this key the desk's whatever the locks are.
  if (code == 0) return;
  // Caps Lock and Num Lock on or off.
  for (const unsigned locks : {0u, unsigned{LockMask}, unsigned{Mod2Mask}, unsigned{LockMask | Mod2Mask}})
    XGrabKey(d, code, Mod1Mask | locks, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync);
  XSync(d, False);
}

XDesk::WindowId XDesk::OpenWindow() {
  if (!x_->display) return 0;
  Display* d = x_->display;
  const ::Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 64, 64, 0, 0, 0);
  XSelectInput(d, w, StructureNotifyMask);
  XMapWindow(d, w);
  // Only a window shown can have the focus.
  XEvent e;
  do XWindowEvent(d, w, StructureNotifyMask, &e);
  while (e.type != MapNotify);
  return w;
}

void XDesk::LetGoAway(const std::string& name, bool windowManager) {
  if (windowManager) TakeKeyboard();
  else FocusDesktop();
  Key(name, false);
  if (windowManager) {
    GiveKeyboardBack();
    FocusDesktop();
  }
}

}  // namespace plat::harness

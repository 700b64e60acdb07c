// window_start [--runs N] PROGRAM...: starts each program from its own folder
// in a real window (run it under scripts/with-xvfb) and measures, from the
// start, when the window that stays is shown and when it shows its first
// picture (a pixel that is not black), and how many windows were shown on
// the way (a window made again shows twice). The program is then killed:
// nothing it would save at its end is saved. Runs go round all programs in
// turn, so that a machine getting busier slows every case alike. Prints the
// median and the whole spread in milliseconds.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "arguments.h"

using startup::Quantile;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kGiveUpMs = 10000;
constexpr int kLookEveryMs = 10;  // a look at the window's pixels costs the server a copy of them

struct Case {
  std::string program;
  std::vector<double> shown, picture;
  int mostWindows = 0;
  int failures = 0;
};

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }  // the window may go while it is read

// Whether the window shows anything but black.
bool ShowsAPicture(Display* display, ::Window window) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(display, window, &a) || a.map_state != IsViewable) return false;
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                            AllPlanes, ZPixmap);
  if (!image) return false;
  bool any = false;
  for (int y = 0; y < a.height && !any; ++y) {
    if (image->bits_per_pixel == 32) {  // the usual case, read straight
      const auto* row = reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line);
      for (int x = 0; x < a.width && !any; ++x) any = (row[x] & 0xFFFFFF) != 0;
    } else {
      for (int x = 0; x < a.width && !any; ++x) any = (XGetPixel(image, x, y) & 0xFFFFFF) != 0;
    }
  }
  XDestroyImage(image);
  return any;
}

void RunOnce(Display* display, Case& c) {
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, True);  // nothing from an earlier run
  const auto start = Clock::now();
  const auto ms = [start] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
  const pid_t pid = fork();
  if (pid == 0) {
    const std::string folder = c.program.substr(0, c.program.find_last_of('/') + 1);
    if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
    for (const char* name : {"SUITE_HEADLESS", "SUITE_SCRIPT", "SUITE_SCREENSHOT", "SUITE_TRACE", "SUITE_CLOCK",
                             "SDL_VIDEODRIVER"})
      unsetenv(name);
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
    execl(c.program.c_str(), c.program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ::Window window = 0;
  int windows = 0;
  double shown = -1, picture = -1;
  double nextLook = 0;
  while (picture < 0 && ms() < kGiveUpMs) {
    while (XPending(display)) {
      XEvent e;
      XNextEvent(display, &e);
      if (e.type == MapNotify) {
        ++windows;
        window = e.xmap.window;
        shown = ms();
      }
      if (e.type == DestroyNotify && e.xdestroywindow.window == window) window = 0;
    }
    if (window && ms() >= nextLook) {
      if (ShowsAPicture(display, window)) picture = ms();
      nextLook = ms() + kLookEveryMs;
    }
    if (waitpid(pid, nullptr, WNOHANG) == pid) break;
    pollfd events{ConnectionNumber(display), POLLIN, 0};
    poll(&events, 1, 1);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  XSelectInput(display, DefaultRootWindow(display), NoEventMask);
  if (picture < 0) {
    ++c.failures;
    return;
  }
  c.shown.push_back(shown);
  c.picture.push_back(picture);
  c.mostWindows = std::max(c.mostWindows, windows);
}

}  // namespace

int main(int argc, char** argv) {
  const startup::Arguments arguments = startup::ReadArguments(argc, argv, 11);
  const int runs = arguments.runs;
  std::vector<Case> cases;
  for (const std::string& program : arguments.programs) cases.push_back(Case{startup::Absolute(program), {}, {}, 0, 0});
  Display* display = XOpenDisplay(nullptr);
  if (cases.empty() || !display) {
    std::fprintf(stderr, "usage: window_start [--runs N] PROGRAM... (on an X display: scripts/with-xvfb)\n");
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);
  for (Case& c : cases) {  // warm the page cache first
    RunOnce(display, c);
    c = Case{c.program, {}, {}, 0, 0};
  }
  for (int r = 0; r < runs; ++r)
    for (Case& c : cases) RunOnce(display, c);

  std::printf("start to the window that stays shown, and to its first picture, %d runs each,\n", runs);
  std::printf("ms: median (whole spread)\n\n");
  for (const Case& c : cases) {
    std::printf("%-70s shown %7.1f (%6.1f-%6.1f)  picture %7.1f (%6.1f-%6.1f)  windows shown %d", c.program.c_str(),
                Quantile(c.shown, 0.5), Quantile(c.shown, 0), Quantile(c.shown, 1), Quantile(c.picture, 0.5),
                Quantile(c.picture, 0), Quantile(c.picture, 1), c.mostWindows);
    if (c.failures) std::printf("  (%d runs showed nothing)", c.failures);
    std::printf("\n");
  }
  XCloseDisplay(display);
  return 0;
}

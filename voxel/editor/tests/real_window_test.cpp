// The editor in a real window under Xvfb, typed into through the X server,
// so that it reads what SDL itself makes of the keyboard as the window loses
// and gets the focus: the releases SDL sends, the modifiers it finds held,
// and the server's repeats of a key held all the while.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "editor_run.h"
#include "platform/harness/desk/x_desk.h"
#include "platform/harness/process.h"
#include "platform/harness/scratch_dir.h"

namespace {

using namespace std::chrono_literals;
using plat::harness::XDesk;
using voxel::editor::testing::WindowsOpened;

// The editor's title names the document; what the pointer is over follows.
constexpr const char* kTitle = "(32, 32, 32) Untitled.png";

// Whether the editor's trace has a line with `text` within 30 s.
bool TraceSays(const plat::harness::ScratchDir& dir, const std::string& text) {
  const auto until = std::chrono::steady_clock::now() + 30s;
  while (dir.Read("trace.txt").find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

// Full screen comes and goes on Alt+Enter, each time in a window made anew;
// the trace counts the windows. Alt+Enter held on switches once: the new
// window finds both keys held and the server repeating Enter, which is no
// new Alt+Enter. Alt let go away from the window (the desktop's focus, a
// window manager's Alt+Tab) makes no Alt+Enter of an Enter typed after the
// return.
TEST(EditorInARealWindow, OnlyAnAltEnterTypedHereSwitchesFullScreen) {
  XDesk desk;
  if (!desk.Open()) GTEST_SKIP() << "no X display with the test extension";
  struct Case {
    const char* what;
    std::function<void(XDesk&, XDesk::WindowId, const plat::harness::ScratchDir&)> keys;
    int windows;
  };
  const Case cases[] = {
      {"Alt+Enter held past the keyboard's repeat delay",
       [](XDesk& d, XDesk::WindowId, const plat::harness::ScratchDir& dir) {
         d.Key("Alt_L", true);
         d.Key("Return", true);
         ASSERT_TRUE(TraceSays(dir, "full screen"));
         d.WaitForRepeats(10);
         d.Key("Return", false);
         d.Key("Alt_L", false);
       },
       2},
      {"Alt let go on the desktop, Enter after the return",
       [](XDesk& d, XDesk::WindowId window, const plat::harness::ScratchDir&) {
         d.Key("Alt_L", true);
         d.FocusDesktop();
         d.Key("Alt_L", false);
         d.Focus(window);
         d.Tap("Return");
       },
       1},
      {"Alt+Tab under a window manager, Enter after the return",
       [](XDesk& d, XDesk::WindowId window, const plat::harness::ScratchDir&) {
         d.Key("Alt_L", true);
         d.TakeKeyboard();
         d.Tap("Tab");
         d.Key("Alt_L", false);
         d.GiveKeyboardBack();
         d.FocusDesktop();
         d.Focus(window);
         d.Tap("Return");
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const plat::harness::ScratchDir dir;
    plat::harness::ProgramRun run;
    run.program = VOXELPAINT;
    run.workdir = dir.path().string();
    run.env = {{"SUITE_TRACE", "trace.txt"}};
    run.wallSeconds = 60;
    auto status = plat::harness::StartInRealWindow(run);
    const XDesk::WindowId window = desk.WaitForWindowTitled(kTitle, 30);
    ASSERT_NE(window, 0u);
    desk.Focus(window);
    c.keys(desk, window, dir);
    // To the window made last: as the one with the focus goes, the server
    // gives the keyboard to the window under the pointer.
    desk.Tap("Escape");
    ASSERT_EQ(status.wait_for(30s), std::future_status::ready);
    EXPECT_EQ(status.get(), 0);
    EXPECT_EQ(WindowsOpened(dir.Read("trace.txt")), c.windows) << dir.Read("trace.txt");
  }
}

}  // namespace

// The chess program and the menu bar's demo in a real window under Xvfb,
// typed into through the X server, so that the bar reads what SDL itself
// makes of a focus loss: the releases it sends and its focus events.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/harness/desk/x_desk.h"
#include "platform/harness/process.h"

namespace {

using namespace std::chrono_literals;
using plat::harness::XDesk;

void Pause(std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); }

// Each program started in a real window and given the focus, then typed
// into by `type`: it must end with 0 after that. A program left with a
// drop-down open or a box up runs on until its time is up.
void EachProgramEnds(XDesk& desk, const std::string& what, const std::function<void(XDesk::WindowId)>& type) {
  struct Program {
    const char* path;
    const char* folder;
    const char* title;
  };
  const Program programs[] = {{VANTORISK, VANTORISK_DIR, "Chess"}, {MENUBAR_DEMO, MENUBAR_DEMO_DIR, "Menu bar"}};
  for (const Program& p : programs) {
    SCOPED_TRACE(std::string(p.title) + ": " + what);
    plat::harness::ProgramRun run;
    run.program = p.path;
    run.workdir = p.folder;
    run.wallSeconds = 60;
    auto status = plat::harness::StartInRealWindow(run);
    const XDesk::WindowId window = desk.WaitForWindow(p.title, 30);
    ASSERT_NE(window, 0u);
    desk.Focus(window);
    Pause(300ms);
    type(window);
    if (status.wait_for(30s) != std::future_status::ready) {
      ADD_FAILURE() << "still running";
      continue;
    }
    EXPECT_EQ(status.get(), 0);
  }
}

// Alt+Tab away and back, and the like: a modifier goes down in the window
// and up elsewhere, then a key is typed after the return. The bar must not
// take the modifier for a lone Alt, nor for a shortcut; so no drop-down is
// open and no box up when Ctrl+Q comes last, and the program ends with 0.
TEST(MenuBarInARealWindow, AModifierHeldAsTheFocusGoesArmsNothing) {
  XDesk desk;
  if (!desk.Open()) GTEST_SKIP() << "no X display with the test extension";
  struct Case {
    const char* what;
    const char* modifier;
    bool windowManager;  // takes the keyboard as Tab goes down, gives the focus to another window
    const char* key;     // typed after the return
  };
  const Case cases[] = {
      {"Alt+Tab under a window manager, then Down", "Alt_L", true, "Down"},
      {"Alt held as the focus goes to the desktop, then Enter", "Alt_L", false, "Return"},
      {"Ctrl held into the loss, then O", "Control_L", true, "o"},
  };
  for (const Case& c : cases) {
    EachProgramEnds(desk, c.what, [&](XDesk::WindowId window) {
      desk.Key(c.modifier, true);
      Pause(200ms);
      desk.LetGoAway(c.modifier, c.windowManager);
      Pause(300ms);
      desk.Focus(window);
      Pause(300ms);
      desk.Tap(c.key);
      Pause(200ms);
      desk.Key("Control_L", true);
      desk.Tap("q");
      desk.Key("Control_L", false);
    });
  }
}

// Alt+Tab typed with no pause between its keys (a macro tool, a
// switch-window button) under a window manager that holds Alt+Tab as its
// own: the window gets Alt's press and release with the Tab taken by the
// manager between them, and the manager takes the whole keyboard and moves
// the focus only after the release. Away to another window and back, then
// the keys of each case: the bar must be as it was before the switches.
TEST(MenuBarInARealWindow, AltTabTypedAtOnceArmsNothing) {
  XDesk desk;
  if (!desk.Open()) GTEST_SKIP() << "no X display with the test extension";
  desk.TakeAltShortcut("Tab");
  const XDesk::WindowId other = desk.OpenWindow();
  ASSERT_NE(other, 0u);
  // `pause` after the Tab and after the Alt release: the window reads the
  // keyboard back from the manager, Alt still down, then Alt's release, and
  // the manager is slower still (as most chords typed at once reach it).
  const auto altTab = [&](XDesk::WindowId to, std::chrono::milliseconds pause) {
    desk.Key("Alt_L", true);
    desk.Tap("Tab");
    Pause(pause);
    desk.Key("Alt_L", false);
    Pause(pause);
    desk.TakeKeyboard();
    desk.GiveKeyboardBack();
    desk.Focus(to);
  };
  struct Case {
    const char* what;
    std::chrono::milliseconds pause;
    // Typed after the return; each ends the program only from a bar as it
    // was: Ctrl+Q does nothing with a drop-down open, Enter on Exit nothing
    // on an idle bar.
    std::vector<std::vector<const char*>> chords;  // their keys pressed in turn, let go in reverse
  };
  const Case cases[] = {
      {"at once, then Down", 0ms, {{"Down"}, {"Control_L", "q"}}},
      {"read as they come, then Down", 200ms, {{"Down"}, {"Control_L", "q"}}},
      {"then Alt+F, Exit", 200ms, {{"Alt_L", "f"}, {"x"}}},
      {"then a lone Alt tap, Exit", 200ms, {{"Alt_L"}, {"Down"}, {"Down"}, {"Return"}}},
  };
  for (const Case& c : cases) {
    EachProgramEnds(desk, c.what, [&](XDesk::WindowId window) {
      altTab(other, c.pause);
      Pause(500ms);
      altTab(window, c.pause);
      Pause(300ms);
      for (const auto& chord : c.chords) {
        for (const char* key : chord) desk.Key(key, true);
        for (auto key = chord.rbegin(); key != chord.rend(); ++key) desk.Key(*key, false);
        Pause(100ms);
      }
    });
  }
}

}  // namespace

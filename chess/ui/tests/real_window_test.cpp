// The chess program and the menu bar's demo in a real window under Xvfb,
// typed into through the X server, so that the bar reads what SDL itself
// makes of a focus loss: the releases it sends and its focus events.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "platform/harness/desk/x_desk.h"
#include "platform/harness/process.h"

namespace {

using namespace std::chrono_literals;

void Pause(std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); }

// Alt+Tab away and back, and the like: a modifier goes down in the window
// and up elsewhere, then a key is typed after the return. The bar must not
// take the modifier for a lone Alt, nor for a shortcut; so no drop-down is
// open and no box up when Ctrl+Q comes last, and the program ends with 0.
TEST(MenuBarInARealWindow, AModifierHeldAsTheFocusGoesArmsNothing) {
  plat::harness::XDesk desk;
  if (!desk.Open()) GTEST_SKIP() << "no X display with the test extension";
  struct Program {
    const char* path;
    const char* folder;
    const char* title;
  };
  const Program programs[] = {{VANTORISK, VANTORISK_DIR, "Chess"}, {MENUBAR_DEMO, MENUBAR_DEMO_DIR, "Menu bar"}};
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
  for (const Program& p : programs) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(p.title) + ": " + c.what);
      plat::harness::ProgramRun run;
      run.program = p.path;
      run.workdir = p.folder;
      run.wallSeconds = 60;
      auto status = plat::harness::StartInRealWindow(run);
      const plat::harness::XDesk::WindowId window = desk.WaitForWindow(p.title, 30);
      ASSERT_NE(window, 0u);
      desk.Focus(window);
      Pause(300ms);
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
      // A program left with a drop-down open runs on until its time is up.
      ASSERT_EQ(status.wait_for(30s), std::future_status::ready);
      EXPECT_EQ(status.get(), 0);
    }
  }
}

}  // namespace

// The bar polled the way the chess program polls it, driven headless by
// input scripts on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menubar/menubar.h"
#include "menubar/records.h"
#include "platform/core/pump.h"
#include "platform/harness/session.h"
#include "recording_screen.h"

namespace menubar {
namespace {

class Poll : public ::testing::Test {
 protected:
  void SetUp() override { testing::SetUpChessBar(); }

  // Polls without pause until the script is done and `seconds` have passed;
  // returns every id chosen, in order.
  std::vector<int> Run(const char* script, double seconds = 1.5, std::int16_t keyboard = -1) {
    EXPECT_EQ(session.AddScript(script), "");
    std::vector<int> ids;
    session.Run([&] {
      while (!session.Input().Done() || session.Seconds() < seconds) {
        if (int id = MenuPoll(keyboard)) ids.push_back(id);
        plat::core::Poll();  // time passes even while the bar is not shown
      }
    });
    return ids;
  }

  plat::harness::Session session;
};

TEST_F(Poll, MouseOpensAndChooses) {
  std::vector<int> ids = Run(R"(
    at 0.1 move 10 10
    at 0.2 click 10 10
    at 0.4 move 10 30
    at 0.5 click 10 30
    at 0.7 click 60 10
    at 0.8 click 60 10
    at 0.9 drag 60 30 20 60   # consumed by the wait for the release
    at 1.1 click 60 30        # lands on an item not highlighted: highlights it
    at 1.3 click 60 30
  )");
  EXPECT_EQ(ids, (std::vector<int>{101, 201}));
}

TEST_F(Poll, PressesAwayFromTheBarAreHandedBackOnce) {
  menuItems.At(1, 1).state = 0;  // New Game disabled: a press there chooses nothing
  EXPECT_EQ(session.AddScript(R"(
    at 0.1 move 10 10
    at 0.2 click 10 10      # opens File: the bar's
    at 0.4 move 10 30
    at 0.5 click 10 30      # on the disabled item: the bar's
    at 0.7 move 300 200
    at 0.8 click 300 200    # closes File from outside: handed back
    at 1.0 move 310 220
    at 1.1 click 310 220    # handed back
    at 1.3 move 200 5
    at 1.4 click 200 5      # the bar's strip beyond the titles: the bar's
  )"), "");
  std::vector<std::pair<int, int>> presses;
  session.Run([&] {
    while (!session.Input().Done() || session.Seconds() < 1.6) {
      MenuPoll(-1);
      std::int16_t x = 0, y = 0;
      if (MenuUnusedPress(x, y)) {
        presses.emplace_back(x, y);
        EXPECT_FALSE(MenuUnusedPress(x, y));
      }
      plat::core::Poll();
    }
  });
  EXPECT_EQ(presses, (std::vector<std::pair<int, int>>{{300, 200}, {310, 220}}));
  EXPECT_EQ(menuSettings.open, 0);
}

// A press and its release that reach the queue between two polls (a quick
// click, a touchpad tap) still count as a press.
TEST_F(Poll, APressReleasedBeforeThePollIsNotLost) {
  EXPECT_EQ(session.AddScript(R"(
    at 0.1 move 10 10      # File highlighted
    at 0.3 down left
    at 0.3 up left         # opens File
    at 0.5 move 300 200
    at 0.7 down left
    at 0.7 up left         # closes File from outside: handed back
    at 0.9 down left
    at 0.9 up left
    at 0.9 move 310 220
    at 0.9 down left
    at 0.9 up left         # two taps in one pass: both handed back, in turn
  )"), "");
  std::vector<std::pair<int, int>> presses;
  std::vector<int> openAt;
  session.Run([&] {
    while (!session.Input().Done() || session.Seconds() < 1.2) {
      MenuPoll(-1);
      std::int16_t x = 0, y = 0;
      if (MenuUnusedPress(x, y)) presses.emplace_back(x, y);
      if (menuSettings.open && openAt.empty()) openAt.push_back(static_cast<int>(session.Seconds() * 10));
      plat::core::Poll();
    }
  });
  EXPECT_EQ(openAt, (std::vector<int>{3}));
  EXPECT_EQ(presses, (std::vector<std::pair<int, int>>{{300, 200}, {300, 200}, {310, 220}}));
  EXPECT_EQ(menuSettings.open, 0);
}

TEST_F(Poll, HotKeysAndShortcutsChoose) {
  std::vector<int> ids = Run(R"(
    at 0.1 key Alt+F
    at 0.3 key N
    at 0.5 key Ctrl+Q
    at 0.7 key Alt+B
    at 0.9 key F
    at 1.1 key Q
  )");
  EXPECT_EQ(ids, (std::vector<int>{101, 102, 201}));
}

// Ctrl let go at once after Q went down (as xdotool types Ctrl+Q): the
// release may come in while the bar looks which keys are still held, and
// is then no lost release. Typed at every phase of the poll cycle.
TEST_F(Poll, AShortcutWhoseCtrlIsLetGoAsTheKeyGoesDownChooses) {
  std::string script;
  std::vector<int> expected;
  for (int phase = 0; phase < 24; ++phase) {
    const double t = 0.1 + phase * 0.05 + phase * 0.00037;
    script += "at " + std::to_string(t) + " press LeftCtrl\n";
    script += "at " + std::to_string(t + 0.012) + " press Q\n";
    script += "at " + std::to_string(t + 0.012) + " release LeftCtrl\n";
    script += "at " + std::to_string(t + 0.024) + " release Q\n";
    expected.push_back(102);
  }
  EXPECT_EQ(Run(script.c_str()), expected);
}

TEST_F(Poll, LosingTheFocusForgetsAHeldCtrl) {
  std::vector<int> ids = Run(R"(
    at 0.1 press LeftCtrl
    at 0.2 focus-lost
    at 0.3 key Q
    at 0.5 key Ctrl+O
  )");
  EXPECT_EQ(ids, (std::vector<int>{101}));
}

// Alt+Tab away and back: a key held into a focus loss arms nothing and
// chooses nothing, and Alt+F afterwards opens File as always; a tap complete
// before the loss still counts.
TEST(PollFocus, KeysHeldIntoAFocusLossLeaveTheBarAsItWas) {
  struct Case {
    const char* what;
    const char* script;
    std::vector<std::string> calls;  // every screen call of the run
  };
  const std::vector<std::string> fileOpens = {"open 1"};
  const Case cases[] = {
      {"Alt, then Down", "at 0.1 press LeftAlt\nat 0.3 focus-lost\nat 0.6 key Down", fileOpens},
      {"Alt, then Enter", "at 0.1 press LeftAlt\nat 0.3 focus-lost\nat 0.6 key Enter", fileOpens},
      {"Alt, then a letter", "at 0.1 press LeftAlt\nat 0.3 focus-lost\nat 0.6 key F", fileOpens},
      {"right Alt", "at 0.1 press RightAlt\nat 0.3 focus-lost\nat 0.6 key Down", fileOpens},
      {"Alt with Down held", "at 0.1 press LeftAlt\nat 0.2 press Down\nat 0.3 focus-lost\nat 0.6 key Down",
       fileOpens},
      {"Ctrl, then O", "at 0.1 press LeftCtrl\nat 0.3 focus-lost\nat 0.6 key O", fileOpens},
      {"Alt tapped before the loss", "at 0.1 key LeftAlt\nat 0.3 focus-lost\nat 0.6 key Down",
       {"title 1 highlight", "open 1", "item 1 1 on"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::SetUpChessBar();
    plat::harness::Session session;
    ASSERT_EQ(session.AddScript(std::string(c.script) + "\nat 1.0 key Alt+F"), "");
    std::vector<int> ids;
    session.Run([&] {
      while (!session.Input().Done() || session.Seconds() < 1.5) {
        if (int id = MenuPoll(-1)) ids.push_back(id);
        plat::core::Poll();
      }
    });
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(testing::ScreenCalls(), c.calls);
    EXPECT_EQ(menuSettings.open, -1);
    EXPECT_EQ(menuSettings.currentMenu, 1);
  }
}

TEST_F(Poll, NothingHappensUntilShownOrWithoutKeyboard) {
  menuSettings.shown = 0;
  EXPECT_TRUE(Run("at 0.1 key Ctrl+O\nat 0.2 click 10 10\nat 0.3 click 10 30", 0.5).empty());
  EXPECT_TRUE(testing::ScreenCalls().empty());
}

TEST_F(Poll, KeysWaitWhileTheKeyboardIsOff) {
  EXPECT_TRUE(Run("at 0.1 key Ctrl+O", 0.5, 0).empty());
  EXPECT_EQ(menuKeyboard.menuKeySum, 0);
}

}  // namespace
}  // namespace menubar

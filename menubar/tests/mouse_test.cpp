#include <gtest/gtest.h>

#include "menubar/keyboard.h"
#include "menubar/mouse.h"
#include "menubar/menubar.h"
#include "menubar/records.h"
#include "recording_screen.h"

namespace menubar {
namespace {

using Calls = std::vector<std::string>;

class Mouse : public ::testing::Test {
 protected:
  void SetUp() override { testing::SetUpChessBar(); }
  // One mouse handling at (x, y); returns the id and leaves the calls made.
  std::int16_t At(int x, int y, bool down = false) {
    testing::ScreenCalls().clear();
    return MenuMouse(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), down ? -1 : 0);
  }
  const Calls& Drawn() const { return testing::ScreenCalls(); }
  const MenuSettings& s = menuSettings;
};

TEST_F(Mouse, HoverMovesTheHighlightAlongTheTitles) {
  At(10, 10);
  EXPECT_EQ(Drawn(), (Calls{"title 1 highlight"}));
  EXPECT_EQ(s.active, -1);
  At(51, 10);
  EXPECT_TRUE(Drawn().empty());
  At(52, 10);
  EXPECT_EQ(Drawn(), (Calls{"title 1 normal", "title 2 highlight"}));
  At(60, 2);  // the top rows are outside the strip
  EXPECT_EQ(Drawn(), (Calls{"title 2 normal"}));
  EXPECT_EQ(s.active, 0);
  At(0, 10);  // and so is the first column
  EXPECT_TRUE(Drawn().empty());
  At(111, 21);
  EXPECT_EQ(Drawn(), (Calls{"title 2 highlight"}));
}

TEST_F(Mouse, PressOpensPointChoosesPressAgainCloses) {
  At(10, 10, true);  // moved there and pressed in one poll: only highlighted
  EXPECT_EQ(s.open, 0);
  At(10, 10, true);
  EXPECT_EQ(Drawn(), (Calls{"open 1"}));
  EXPECT_EQ(s.open, -1);
  At(10, 30);
  EXPECT_EQ(Drawn(), (Calls{"item 1 1 on"}));
  At(10, 24);  // the panel's border: the highlight stays
  EXPECT_TRUE(Drawn().empty());
  At(10, 50);
  EXPECT_EQ(Drawn(), (Calls{"item 1 1 off", "item 1 2 on"}));
  At(10, 10);  // back on its title: nothing highlighted
  EXPECT_EQ(Drawn(), (Calls{"item 1 2 off"}));
  At(10, 10, true);
  EXPECT_EQ(Drawn(), (Calls{"close 1", "title 1 highlight"}));
  EXPECT_EQ(s.open, 0);
  EXPECT_EQ(s.active, -1);
}

TEST_F(Mouse, ChoosingNeedsAHighlightedEnabledItem) {
  At(10, 10);
  At(10, 10, true);
  EXPECT_EQ(At(10, 73, true), 0);  // lands on an item: only highlights it
  EXPECT_EQ(s.currentItem, 2);
  menuItems.At(1, 2).state = 0;
  EXPECT_EQ(At(10, 73, true), 0);
  EXPECT_EQ(s.open, -1);
  menuItems.At(1, 2).state = -1;
  EXPECT_EQ(At(169, 73, true), 102);
  EXPECT_EQ(Drawn(), (Calls{"close 1", "title 1 normal"}));
  EXPECT_EQ(s.open, 0);
  EXPECT_EQ(s.active, 0);
  EXPECT_EQ(s.currentMenu, 0);
}

TEST_F(Mouse, KeyboardHighlightIsForgottenWhenTheTitleCloses) {
  At(10, 10);
  At(10, 10, true);
  MenuHandleKey(20480);  // Down: item 1 highlighted from the keyboard
  EXPECT_EQ(s.shownItem, 1);
  At(10, 10, true);  // the pointer never left the title: a press closes
  EXPECT_EQ(Drawn(), (Calls{"close 1", "title 1 highlight"}));
  EXPECT_EQ(MenuCurrentId(), 100);
  At(10, 10, true);  // opens afresh, nothing highlighted
  At(10, 30);
  EXPECT_EQ(Drawn(), (Calls{"item 1 1 on"}));
}

TEST_F(Mouse, OpenDropDownFollowsThePointerAcrossTitles) {
  At(10, 10);
  At(10, 10, true);
  At(60, 10);
  EXPECT_EQ(Drawn(), (Calls{"close 1", "title 1 normal", "open 2"}));
  EXPECT_EQ(s.open, -1);
  At(100, 30);  // inside Board's panel (x 52..131), item 1
  EXPECT_EQ(Drawn(), (Calls{"item 2 1 on"}));
  EXPECT_EQ(At(100, 30, true), 201);
}

TEST_F(Mouse, ElsewhereUnhighlightsAndAPressThereCloses) {
  At(10, 10);
  At(10, 10, true);
  At(10, 30);
  At(300, 300);
  EXPECT_EQ(Drawn(), (Calls{"item 1 1 off"}));
  EXPECT_EQ(s.open, -1);
  At(170, 30);  // just right of the panel
  EXPECT_TRUE(Drawn().empty());
  At(300, 300, true);
  EXPECT_EQ(Drawn(), (Calls{"close 1", "title 1 normal"}));
  EXPECT_EQ(s.open, 0);
  EXPECT_EQ(s.active, 0);
  EXPECT_EQ(s.shownMenu, 0);
}

}  // namespace
}  // namespace menubar

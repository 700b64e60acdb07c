#include <gtest/gtest.h>

#include <deque>

#include "menubar/keyboard.h"
#include "menubar/records.h"
#include "recording_screen.h"

namespace menubar {
namespace {

constexpr std::int32_t kAlt = 100308, kCtrlL = 100306, kCtrlR = 100305, kShiftL = 100304, kShiftR = 100303;

class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override { testing::SetUpChessBar(); }

  // Queues the codes and runs one keyboard pass over them, as a poll does;
  // what the pass left in the queue stays there.
  std::int16_t Pass(std::initializer_list<std::int32_t> codes) {
    queue.insert(queue.end(), codes);
    testing::ScreenCalls().clear();
    return MenuKeyboardFrom([this] {
      if (queue.empty()) return 0;
      std::int32_t c = queue.front();
      queue.pop_front();
      return c;
    });
  }
  std::vector<std::string> Calls() const { return testing::ScreenCalls(); }

  std::deque<std::int32_t> queue;
  const MenuSettings& s = menuSettings;
};

TEST_F(Keyboard, LoneAltTapTogglesTheBar) {
  EXPECT_EQ(Pass({kAlt, -kAlt}), 0);
  EXPECT_EQ(s.active, -1);
  EXPECT_EQ(s.currentMenu, 1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"title 1 highlight"}));
  Pass({kAlt, -kAlt});
  EXPECT_EQ(s.active, 0);
  EXPECT_EQ(s.currentMenu, 0);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"title 1 normal"}));
  // Alt with another key in between changes nothing.
  Pass({kAlt, 'z', -'z', -kAlt});
  EXPECT_EQ(s.active, 0);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(Keyboard, AltHotKeyThenItemHotKeyChooses) {
  struct Case {
    std::int32_t title, item;
    std::int16_t id;
  } cases[] = {{'f', 'n', 101}, {'f', 'x', 102}, {'b', 'f', 201}, {'F', 'X', 102}};
  for (const Case& c : cases) {
    EXPECT_EQ(Pass({kAlt, c.title, -c.title, -kAlt}), 0);
    EXPECT_EQ(s.open, -1);
    EXPECT_EQ(s.currentItem, 0);
    EXPECT_EQ(Pass({c.item, -c.item}), c.id);
    EXPECT_EQ(queue, std::deque<std::int32_t>{-c.item});  // left for the next pass
    EXPECT_EQ(s.open, 0);
    EXPECT_EQ(s.active, 0);
    Pass({});
  }
}

TEST_F(Keyboard, ArrowsWrapAndTheDropDownFollows) {
  Pass({kAlt, -kAlt});
  Pass({19200, -19200});  // Left from title 1 wraps to the last
  EXPECT_EQ(s.currentMenu, 2);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"title 1 normal", "title 2 highlight"}));
  Pass({19712});  // Right from the last wraps to 1
  EXPECT_EQ(s.currentMenu, 1);
  Pass({20480});  // Down opens and highlights the first item
  EXPECT_EQ(s.open, -1);
  EXPECT_EQ(s.currentItem, 1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"open 1", "item 1 1 on"}));
  Pass({20480, 20480});
  EXPECT_EQ(s.currentItem, 1);  // 2, then round to 1
  Pass({18432});
  EXPECT_EQ(s.currentItem, 2);
  Pass({19712});  // Right moves the drop-down along
  EXPECT_EQ(Calls(), (std::vector<std::string>{"close 1", "title 1 normal", "open 2"}));
  EXPECT_EQ(s.currentMenu, 2);
  EXPECT_EQ(s.currentItem, 0);
  EXPECT_EQ(Pass({13}), 0);  // Enter with nothing highlighted closes
  EXPECT_EQ(s.active, 0);
}

TEST_F(Keyboard, UpDownSkipDisabledItemsAndEnterChoosesOnlyEnabledOnes) {
  menuItems.At(1, 1).state = 0;
  Pass({kAlt, -kAlt, 20480});
  EXPECT_EQ(s.currentItem, 2);
  Pass({18432});
  EXPECT_EQ(s.currentItem, 2);  // the only enabled item
  EXPECT_EQ(Pass({13}), 102);
  EXPECT_EQ(s.open, 0);

  // A disabled item highlighted by the pointer: Enter leaves it be.
  menuItems.At(1, 2).state = 0;
  Pass({kAlt, -kAlt, 20480});
  EXPECT_EQ(s.currentItem, 0);  // nothing enabled: nothing highlighted
  menuSettings.currentItem = menuSettings.shownItem = 1;
  EXPECT_EQ(Pass({13}), 0);
  EXPECT_EQ(s.open, -1);
  EXPECT_EQ(Pass({'n'}), 0);  // nor does its hot key
  EXPECT_EQ(s.open, -1);
  Pass({27});
  EXPECT_EQ(s.open, 0);
  EXPECT_EQ(s.active, 0);
}

TEST_F(Keyboard, EnterOnATitleOpensItsDropDown) {
  Pass({kAlt, -kAlt, 19712, 13});
  EXPECT_EQ(s.open, -1);
  EXPECT_EQ(s.currentMenu, 2);
  EXPECT_EQ(s.currentItem, 1);
  EXPECT_EQ(Pass({13}), 201);
}

TEST_F(Keyboard, EscapeWithoutDropDownOnlyDeactivates) {
  Pass({kAlt, -kAlt});
  Pass({27});
  EXPECT_EQ(Calls(), (std::vector<std::string>{"title 1 normal"}));
  EXPECT_EQ(s.active, 0);
  // Arrows, Enter and Escape do nothing while the bar is inactive.
  Pass({19712, 20480, 13, 27});
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(s.active, 0);
}

TEST_F(Keyboard, ShortcutsFireWithEitherCtrlAndNeverAlone) {
  EXPECT_EQ(Pass({kCtrlL, 'q'}), 102);
  Pass({-'q', -kCtrlL});
  EXPECT_EQ(Pass({kCtrlR, 'o'}), 101);
  Pass({-'o', -kCtrlR});
  EXPECT_EQ(Pass({'o', -'o', 'q', -'q'}), 0);  // bare letters
  // A held left Ctrl repeating adds once; a repeated letter fires again.
  EXPECT_EQ(Pass({kCtrlL, kCtrlL, kCtrlL, 'o'}), 101);
  EXPECT_EQ(Pass({'o'}), 101);
  Pass({-'o', -kCtrlL});
  EXPECT_EQ(menuKeyboard.menuKeySum, 0);
  // Shift on top of Ctrl makes another combination.
  EXPECT_EQ(Pass({kCtrlL, kShiftL, 'o'}), 0);
  Pass({-'o', -kShiftL, -kCtrlL});
  EXPECT_EQ(menuKeyboard.menuKeySum, 0);
}

TEST_F(Keyboard, ShortcutsNeedExactlyTheModifiersTheyName) {
  // In the chess bar Shift+S adds up to Ctrl+Q's code, Shift+Q to Ctrl+O's.
  for (std::int32_t shift : {kShiftL, kShiftR})
    for (std::int32_t letter : {'s', 'S', 'q', 'Q'}) {
      EXPECT_EQ(Pass({shift, letter}), 0) << shift << " " << letter;
      Pass({-letter, -shift});
    }
  EXPECT_EQ(menuKeyboard.menuKeySum, 0);

  // Both of a colliding pair in one bar: each fires on its own keys only.
  testing::SetUpBar({"&File", "&Save#SHIFT+S", "&Quit#CTRL+Q", "&Open#F3", "*", "!"});
  struct Case {
    std::initializer_list<std::int32_t> keys;
    std::int16_t id;
  } cases[] = {
      {{kShiftL, 's'}, 101}, {{kShiftR, 'S'}, 101}, {{kCtrlL, 'q'}, 102}, {{kCtrlR, 'q'}, 102},
      {{kCtrlL, 's'}, 0},    {{kCtrlL, kShiftL, 's'}, 0}, {{'s'}, 0},     {{15616}, 103},
      {{kShiftL, 15616}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pass(c.keys), c.id) << *c.keys.begin() << " then " << c.keys.size() - 1 << " more";
    menuKeyboard = {};
    queue.clear();
  }
}

TEST_F(Keyboard, ReleasesCountWhateverTheBarDoes) {
  // Ctrl pressed, then released while a drop-down is open: no Ctrl stays in
  // the sum to turn a later bare letter into a shortcut.
  Pass({kCtrlL});
  Pass({kAlt, 'f', -'f', -kAlt});
  EXPECT_EQ(s.open, -1);
  Pass({-kCtrlL, 27});
  EXPECT_EQ(s.open, 0);
  EXPECT_EQ(Pass({'q'}), 0);
  Pass({-'q'});
  EXPECT_EQ(menuKeyboard.menuKeySum, 0);

  // Ctrl held through an open drop-down still counts once it is closed.
  Pass({kAlt, 'f', -'f', -kAlt, kCtrlL, 27});
  EXPECT_EQ(Pass({'q'}), 102);
  Pass({-'q', -kCtrlL});

  // Releases of keys the sum never saw (arrows taken by the bar) change nothing.
  Pass({kCtrlL, kAlt, -kAlt, 19712, -19712});
  EXPECT_EQ(menuKeyboard.menuKeySum, kCtrlR);
  Pass({27});
  EXPECT_EQ(Pass({'o'}), 101);
  Pass({-'o', -kCtrlL});
}

TEST_F(Keyboard, DisabledShortcutDoesNothing) {
  menuItems.At(1, 2).state = 0;
  EXPECT_EQ(Pass({kCtrlL, 'q'}), 0);
  EXPECT_TRUE(queue.empty());
  EXPECT_TRUE(Calls().empty());
}

TEST_F(Keyboard, ShortcutWhileActiveKeepsTheBarActive) {
  Pass({kAlt, -kAlt});
  EXPECT_EQ(Pass({kCtrlL, 'o'}), 101);
  EXPECT_EQ(s.active, -1);
  EXPECT_EQ(s.currentMenu, 1);
}

}  // namespace
}  // namespace menubar

/*
 * Tests how the definition is read and laid out. Shortcut text becomes key codes, and entries are
 * split into separator, caption, hot key and shortcut. The geometry and ids are checked for the
 * chess bar and for odd definitions. Layout uses a 16-pixel font height and text 8 pixels per
 * character, so every width can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "menubar/definition.h"
#include "menubar/layout.h"
#include "menubar/records.h"
#include "menubar/settings.h"
#include "menubar/state.h"
#include "platform/core/datatable.h"
#include "recording_screen.h"

namespace menubar {
namespace {

// Codes add up: each modifier word adds its value (Ctrl 100305, Shift 100303) to the key's code,
// so CTRL+O is 100305 + 79. Case, spacing and modifier order make no difference, and modifiers
// with no key give 0.
TEST(ShortcutCode, NamesAndModifiersAddUp) {
  struct Case {
    const char* text;
    std::int32_t code;
  } cases[] = {
      {"CTRL+O", 100305 + 79},
      {"ctrl+q", 100305 + 81},
      {"Ctrl + Shift + F5", 100305 + 100303 + 16128},
      {"SHIFT+CTRL+F5", 100305 + 100303 + 16128},
      {"F1", 15104},
      {"F10", 17408},
      {"F11", 34048},
      {"F12", 34304},
      {"CTRL+DEL", 100305 + 21248},
      {"Delete", 21248},
      {"INS", 20992},
      {"HOME", 18176},
      {"End", 20224},
      {"PageUp", 18688},
      {"PGDN", 20736},
      {"LEFTARROW", 19200},
      {"Up", 18432},
      {"CAPSLOCK", 100301},
      {"NUM", 100300},
      {"SCROLL", 100302},
      {"SHIFT+a", 100303 + 65},
      {"ALT+X", 65},  // no modifier word for Alt: the first letter counts
      {"X   ", 88},
      {"CTRL+FX", 100305 + 70},  // not a key name: its first character
      {"", 0},
      {"CTRL", 0},
      {"CTRL+SHIFT", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortcutCode(c.text), c.code) << c.text;
}

TEST(ParseEntry, SignsAreTakenApart) {
  // The leading "-" marks a separator. hotkeyPos 2 counts from 1 within "Exit", and the hot key is
  // kept in capitals.
  Entry e = ParseEntry("-E&xit#CTRL+Q", true);
  EXPECT_TRUE(e.separator);
  EXPECT_EQ(e.caption, "Exit");
  EXPECT_EQ(e.shortcutText, "CTRL+Q");
  EXPECT_EQ(e.hotkeyPos, 2);
  EXPECT_EQ(e.hotkeyChar, 'X');

  Entry title = ParseEntry("-A#B&c&d", false);  // titles take "-" and "#" literally
  EXPECT_FALSE(title.separator);
  EXPECT_FALSE(title.hasShortcut);
  EXPECT_EQ(title.caption, "-A#Bc&d");  // only the first "&" counts
  EXPECT_EQ(title.hotkeyChar, 'C');

  Entry last = ParseEntry("Quit&", true);  // "&" at the end marks nothing
  EXPECT_EQ(last.caption, "Quit");
  EXPECT_EQ(last.hotkeyPos, 0);
  EXPECT_EQ(last.hotkeyChar, 0);
}

TEST(Layout, ChessBarMatchesItsGeometry) {
  testing::SetUpChessBar();
  const MenuSettings& s = menuSettings;
  EXPECT_EQ(s.barHeight, 24);
  EXPECT_EQ(s.textTop, 3);
  EXPECT_EQ(s.titlesWidth, 112);
  ASSERT_EQ(menuItems.Titles(), 2);
  ASSERT_EQ(menuItems.MaxItems(), 2);

  const MenuItem& file = menuItems.At(1, 0);
  EXPECT_EQ(file.x, 0);
  EXPECT_EQ(file.width, 52);
  // A title's idCode is its number times 100 plus its item count: File is 1 with 2 items, Board is
  // 2 with 1.
  EXPECT_EQ(file.idCode, 102);
  EXPECT_EQ(file.text.Trimmed(), "File");
  EXPECT_EQ(file.hotkeyChar, 'F');
  EXPECT_EQ(file.hotkeyX, 0);
  EXPECT_EQ(file.hotkeyWidth, 6);
  const MenuItem& board = menuItems.At(2, 0);
  EXPECT_EQ(board.x, 52);
  EXPECT_EQ(board.width, 60);
  EXPECT_EQ(board.idCode, 201);

  const MenuItem& newGame = menuItems.At(1, 1);
  // 166 = (11 characters × 8 + 20) for the caption + (10 + 6 × 8) for "CTRL+O". The panel picture
  // is this width plus 4.
  EXPECT_EQ(newGame.width, 166);
  EXPECT_EQ(newGame.x, 2);
  EXPECT_EQ(newGame.y, 2);
  EXPECT_EQ(newGame.caption.Trimmed(), "New Game...");
  EXPECT_EQ(newGame.shortcutText.Trimmed(), "CTRL+O");
  EXPECT_EQ(newGame.text.Trimmed(), "&New Game...#CTRL+O");
  EXPECT_EQ(newGame.shortcutCode, 100305 + 79);
  EXPECT_EQ(newGame.state, -1);
  EXPECT_EQ(newGame.separator, 0);
  const MenuItem& exit = menuItems.At(1, 2);
  // 26 is the first item's 2 plus one 24-pixel row.
  EXPECT_EQ(exit.y, 26);
  EXPECT_EQ(exit.separator, -1);
  EXPECT_EQ(exit.hotkeyChar, 'X');
  EXPECT_EQ(exit.hotkeyX, 8);
  EXPECT_EQ(exit.shortcutCode, 100305 + 81);
  const MenuItem& flip = menuItems.At(2, 1);
  EXPECT_EQ(flip.width, 76);
  EXPECT_EQ(flip.shortcutCode, 0);
  EXPECT_EQ(flip.shortcutText.Trimmed(), "");
  EXPECT_EQ(menuItems.At(2, 2).idCode, 0);  // beyond Board's last item
  // The title's 102 / 100 * 100 gives 100, and adding the item's idCode of 2 gives 102.
  EXPECT_EQ(ItemId(1, 2), 102);
  EXPECT_EQ(ItemId(2, 1), 201);

  // The program's own data follows "!".
  EXPECT_EQ(plat::core::ProgramData().Next(), "7");
}

// Lays out a definition with the defaults in an 8-pixel font.
void Layout(std::vector<std::string> items) {
  ResetMenuState();
  plat::core::ProgramData().SetItems(std::move(items));
  // Font 2 measured as 16 gives the default bar height of 24 and a margin of 10.
  ApplyDefaults(2, [](std::int32_t) { return 16; });
  LayoutMenus([](std::string_view s) { return static_cast<int>(8 * s.size()); }, 16);
}

TEST(Layout, OddDefinitionsStayUsable) {
  Layout({"A", "-First", "-Second", "*", "Empty", "*", "!"});
  // A separator sign on the first item is dropped.
  EXPECT_EQ(menuItems.At(1, 1).separator, 0);  // never above the first item
  EXPECT_EQ(menuItems.At(1, 1).caption.Trimmed(), "First");
  EXPECT_EQ(menuItems.At(1, 2).separator, -1);
  EXPECT_EQ(menuItems.ItemCount(2), 0);
  // A title with no items still gets a title record: 2 * 100 + 0.
  EXPECT_EQ(menuItems.At(2, 0).idCode, 200);

  // No "!": the end of the table ends the definition.
  Layout({"File", "Open", "*", "Edit", "Cut"});
  ASSERT_EQ(menuItems.Titles(), 2);
  EXPECT_EQ(menuItems.ItemCount(2), 1);
  EXPECT_FALSE(plat::core::ProgramData().Next().has_value());

  // A drop-down holds at most 99 items; the rest are read over.
  std::vector<std::string> many{"Big"};
  for (int i = 0; i < 120; ++i) many.push_back("Item");
  many.insert(many.end(), {"*", "Next", "Only", "*", "!", "after"});
  Layout(many);
  // Items are numbered within the last two digits of an id, so 99 is the most a title can hold.
  EXPECT_EQ(menuItems.ItemCount(1), 99);
  EXPECT_EQ(menuItems.ItemCount(2), 1);
  EXPECT_EQ(plat::core::ProgramData().Next(), "after");

  // Ids are 16-bit: titles past the 327th are read over, so no title's id
  // wraps into a bogus item count.
  std::vector<std::string> wide;
  for (int m = 0; m < 700; ++m) wide.insert(wide.end(), {"T", "*"});
  wide.insert(wide.end(), {"!", "after"});
  Layout(wide);
  // 327 * 100 = 32700 still fits in int16, whose maximum is 32767; a 328th title would need 32800.
  EXPECT_EQ(menuItems.Titles(), 327);
  EXPECT_EQ(menuItems.At(327, 0).idCode, 32700);
  EXPECT_EQ(plat::core::ProgramData().Next(), "after");

  Layout({"!"});
  EXPECT_EQ(menuItems.Titles(), 0);

  // Trailing blanks are neither measured nor drawn.
  Layout({"Ab  ", "Open  #CTRL+O  ", "*", "!"});
  // "Ab" measures 2 × 8 = 16, plus twice the margin of 10.
  EXPECT_EQ(menuItems.At(1, 0).width, 16 + 20);
  // "Open" gives 32 + 20, and "CTRL+O" gives 10 + 6 × 8, with the blanks around each left out.
  EXPECT_EQ(menuItems.At(1, 1).width, (32 + 20) + (10 + 48));
  EXPECT_EQ(menuItems.At(1, 1).shortcutCode, 100305 + 79);
}

TEST(FixedText, PadsAndCuts) {
  FixedText t;
  // Text over 64 characters is cut to 64. Shorter text is padded with blanks, which Trimmed drops.
  t.Set(std::string(70, 'x'));
  EXPECT_EQ(t.Trimmed(), std::string(64, 'x'));
  t.Set("ab  ");
  EXPECT_EQ(t.Bytes()[2], ' ');
  EXPECT_EQ(t.Trimmed(), "ab");
}

}  // namespace
}  // namespace menubar

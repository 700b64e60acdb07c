/*
 * Checks that the setters clamp their input and mark their bit in `given`, that ApplyDefaults
 * fills only fields left unset, choosing colours and sizes by screen and font height, and that
 * MenuSetItemState ignores any id that names no item.
 */
#include <gtest/gtest.h>

#include "menubar/menubar.h"
#include "menubar/records.h"
#include "menubar/settings.h"
#include "menubar/state.h"
#include "recording_screen.h"

namespace menubar {
namespace {

TEST(Settings, SettersClampAndMarkTheirGroup) {
  ResetMenuState();
  struct Case {
    void (*set)(std::int16_t);
    std::int16_t in, out;
    // A pointer to member lets one table check a different field per case.
    std::int16_t MenuSettings::*field;
    Given bit;
  } cases[] = {
      {MenuSetBarHeight, 5, 10, &MenuSettings::barHeight, kGivenBarHeight},
      {MenuSetBarHeight, 30, 30, &MenuSettings::barHeight, kGivenBarHeight},
      {MenuSetMargin, -4, 0, &MenuSettings::margin, kGivenMargin},
      {MenuSetIndent, -1, 0, &MenuSettings::indent, kGivenIndent},
      {MenuSetIndent, 7, 7, &MenuSettings::indent, kGivenIndent},
      {MenuSetShadow, -3, 0, &MenuSettings::shadow, kGivenShadow},
      {MenuSetTextShift, -2, -2, &MenuSettings::textShift, kGivenTextShift},
      {MenuSetUnderline, -5, -5, &MenuSettings::underlineOffset, kGivenUnderline},
      {MenuSetDropGap, -6, -6, &MenuSettings::dropGap, kGivenDropGap},
  };
  for (const Case& c : cases) {
    c.set(c.in);
    // Streaming the input names the failing case.
    EXPECT_EQ(menuSettings.*c.field, c.out) << c.in;
    EXPECT_TRUE(menuSettings.given & c.bit);
  }
}

TEST(Settings, DefaultsFillOnlyWhatWasNotSet) {
  ResetMenuState();
  // Set before the defaults, so ApplyDefaults must leave it at 9.
  MenuSetShadow(9);
  MenuSetStyle(0, 0, 0, 1);  // raised items choose the second colour set
  // Only font 2 measures 16 pixels high, and 2 is the screen's font.
  ApplyDefaults(2, [](std::int32_t font) { return font == 2 ? 16 : 0; });
  const MenuSettings& s = menuSettings;
  EXPECT_EQ(s.shadow, 9);
  EXPECT_EQ(s.itemRaised, 1);
  EXPECT_EQ(s.panelRaised, 0);
  EXPECT_EQ(s.highlightColor, Rgb(212, 208, 200));
  EXPECT_EQ(s.itemHighlightTextColor, Rgb(0, 0, 0));
  EXPECT_EQ(s.font, 2);
  EXPECT_EQ(s.given & kGivenFont, 0);  // the screen's font is taken, not given
  EXPECT_EQ(s.barHeight, 24);
  EXPECT_EQ(s.margin, 10);
  EXPECT_EQ(s.textShift, 1);
  EXPECT_EQ(s.underlineOffset, -1);
  // 2046 is binary 11111111110: bits 1 to 10 set and bit 0 clear.
  EXPECT_EQ(s.given, 2046);

  // A fresh reset on screen 1 with an 8-pixel font gives the other colours and raised panels and
  // titles.
  ResetMenuState();
  ApplyDefaults(1, [](std::int32_t) { return 8; });
  EXPECT_EQ(menuSettings.highlightColor, Rgb(10, 36, 106));
  EXPECT_EQ(menuSettings.itemHighlightTextColor, Rgb(255, 255, 255));
  EXPECT_EQ(menuSettings.disabledTextColor, Rgb(128, 128, 128));
  EXPECT_EQ(menuSettings.barColor, Rgb(212, 208, 200));
  EXPECT_EQ(menuSettings.panelRaised, -1);
  EXPECT_EQ(menuSettings.titleRaised, -1);
  EXPECT_EQ(menuSettings.shadow, 5);
  // In both runs the bar is 8 pixels taller than the font: 16 gives 24, and 8 gives 16.
  EXPECT_EQ(menuSettings.barHeight, 16);
}

TEST(Settings, ItemStateIgnoresIdsNamingNoItem) {
  testing::SetUpChessBar();
  // Ids run title times 100 plus item; these have a zero item, a missing item or title, a negative
  // sign, or the maximum value.
  for (std::int16_t id : {0, 100, 103, 202, 301, -101, 32767}) MenuSetItemState(id, 0);
  EXPECT_EQ(menuItems.At(1, 0).state, 0);
  EXPECT_EQ(menuItems.At(1, 1).state, -1);
  EXPECT_EQ(menuItems.At(1, 2).state, -1);
  EXPECT_EQ(menuItems.At(2, 1).state, -1);
  MenuSetItemState(102, 0);
  EXPECT_EQ(menuItems.At(1, 2).state, 0);
  // The current menu and item are set directly, and MenuCurrentId builds 2 * 100 + 1.
  menuSettings.currentMenu = 2;
  menuSettings.currentItem = 1;
  EXPECT_EQ(MenuCurrentId(), 201);
}

}  // namespace
}  // namespace menubar

/*
 * Each setter stores one group of values in the shared menuSettings and sets that group's bit in
 * `given`. ApplyDefaults, run at set-up, fills in only the groups whose bit is still clear, so
 * values set earlier survive. Some setters clamp their input: bar height to at least 10, and
 * margin, indent and shadow to at least 0. The queries read the shared records. MenuSetItemState
 * finds an item by an id of title * 100 + item.
 */
#include "menubar/settings.h"

#include <algorithm>

#include "menubar/menubar.h"
#include "menubar/records.h"

namespace menubar {

namespace {

MenuSettings& S() { return menuSettings; }

// The OR is done in int, so it is cast back to the 16-bit field; bits that are already set stay
// set.
void Give(Given bit) { S().given = static_cast<std::int16_t>(S().given | bit); }
bool Given_(Given bit) { return (S().given & bit) != 0; }

const std::int32_t kBlack = Rgb(0, 0, 0);
const std::int32_t kWhite = Rgb(255, 255, 255);
const std::int32_t kGrey212 = Rgb(212, 208, 200);
const std::int32_t kGrey128 = Rgb(128, 128, 128);
const std::int32_t kNavy = Rgb(10, 36, 106);

}  // namespace

void MenuSetBarColors(std::int32_t title, std::int32_t titleHover, std::int32_t titlePressed, std::int32_t bar,
                      std::int32_t barHover, std::int32_t barPressed) {
  MenuSettings& s = S();
  s.titleColor = title;
  s.titleHoverColor = titleHover;
  s.titlePressedColor = titlePressed;
  s.barColor = bar;
  s.barHoverColor = barHover;
  s.barPressedColor = barPressed;
  Give(kGivenBarColors);
}

void MenuSetItemColors(std::int32_t text, std::int32_t highlightText, std::int32_t disabledText,
                       std::int32_t disabledHighlightText, std::int32_t panel, std::int32_t highlight,
                       std::int32_t disabled, std::int32_t disabledHighlight) {
  MenuSettings& s = S();
  s.itemTextColor = text;
  s.itemHighlightTextColor = highlightText;
  s.disabledTextColor = disabledText;
  s.disabledHighlightTextColor = disabledHighlightText;
  s.panelColor = panel;
  s.highlightColor = highlight;
  s.disabledColor = disabled;
  s.disabledHighlightColor = disabledHighlight;
  Give(kGivenItemColors);
}

void MenuSetStyle(std::int16_t bar, std::int16_t panel, std::int16_t title, std::int16_t item) {
  S().barRaised = bar;
  S().panelRaised = panel;
  S().titleRaised = title;
  S().itemRaised = item;
  Give(kGivenStyle);
}

void MenuSetBarHeight(std::int16_t height) {
  // For example, a height of 4 becomes 10, while 24 is kept as it is.
  S().barHeight = std::max<std::int16_t>(height, 10);
  Give(kGivenBarHeight);
}

void MenuSetMargin(std::int16_t margin) {
  S().margin = std::max<std::int16_t>(margin, 0);
  Give(kGivenMargin);
}

void MenuSetIndent(std::int16_t indent) {
  S().indent = std::max<std::int16_t>(indent, 0);
  Give(kGivenIndent);
}

void MenuSetTextShift(std::int16_t shift) {
  S().textShift = shift;
  Give(kGivenTextShift);
}

void MenuSetUnderline(std::int16_t offset) {
  S().underlineOffset = offset;
  Give(kGivenUnderline);
}

void MenuSetDropGap(std::int16_t gap) {
  S().dropGap = gap;
  Give(kGivenDropGap);
}

void MenuSetShadow(std::int16_t shadow) {
  S().shadow = std::max<std::int16_t>(shadow, 0);
  Give(kGivenShadow);
}

void ApplyDefaults(std::int32_t screenFont, const std::function<int(std::int32_t)>& fontHeight) {
  // Unlike MenuLoadFont, this leaves kGivenFont clear, so a later set-up takes the screen's font
  // again at that time.
  if (!Given_(kGivenFont)) S().font = screenFont;  // its bit stays clear
  if (!Given_(kGivenBarColors)) MenuSetBarColors(kBlack, kBlack, kBlack, kGrey212, kGrey212, kGrey212);
  if (!Given_(kGivenItemColors)) {
    // itemRaised is read before the style defaults below are applied, so only a style set
    // beforehand counts here. Flat items (0) get a navy highlight with white text; raised items
    // get a grey highlight with black text.
    if (S().itemRaised == 0)
      MenuSetItemColors(kBlack, kWhite, kGrey128, kGrey128, kGrey212, kNavy, kGrey212, kNavy);
    else
      MenuSetItemColors(kBlack, kBlack, kGrey128, kGrey128, kGrey212, kGrey212, kGrey212, kGrey212);
  }
  if (!Given_(kGivenStyle)) MenuSetStyle(0, -1, -1, 0);
  // This measures the font chosen above. For example, a 16-pixel font gives a bar height of 24.
  if (!Given_(kGivenBarHeight)) MenuSetBarHeight(static_cast<std::int16_t>(fontHeight(S().font) + 8));
  if (!Given_(kGivenMargin)) MenuSetMargin(10);
  if (!Given_(kGivenIndent)) MenuSetIndent(0);
  if (!Given_(kGivenTextShift)) MenuSetTextShift(1);
  if (!Given_(kGivenUnderline)) MenuSetUnderline(-1);
  if (!Given_(kGivenDropGap)) MenuSetDropGap(0);
  if (!Given_(kGivenShadow)) MenuSetShadow(5);
}

std::int16_t MenuIsActive() { return S().active; }
std::int16_t MenuIsShown() { return S().shown; }
std::int16_t MenuBarHeight() { return S().barHeight; }
// For example, title 1 with item 2 current gives 102, and nothing current gives 0.
std::int16_t MenuCurrentId() { return static_cast<std::int16_t>(S().currentMenu * 100 + S().currentItem); }

void MenuSetItemState(std::int16_t id, std::int16_t state) {
  // For example, id 102 is title 1, item 2. Ids naming item 0 (the title's own record), or a title
  // or item out of range, change nothing.
  int title = id / 100, item = id % 100;
  if (title < 1 || title > menuItems.Titles() || item < 1 || item > menuItems.ItemCount(title)) return;
  menuItems.At(title, item).state = state;
}

}  // namespace menubar

// The menu bar's two module-wide records, the item table and the settings,
// with the fields in their documented order and widths, and the variables
// the mouse and keyboard handlers keep between polls.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace menubar {

// A 64-byte text field: blank-padded, cut at 64 bytes.
class FixedText {
 public:
  static constexpr std::size_t kSize = 64;
  FixedText() { bytes_.fill(' '); }
  void Set(std::string_view s);
  // The text with trailing blanks removed, as it is measured and drawn.
  std::string Trimmed() const;
  const std::array<char, kSize>& Bytes() const { return bytes_; }

 private:
  std::array<char, kSize> bytes_;
};

struct MenuItem {
  std::int16_t idCode = 0;
  FixedText text;
  FixedText caption;
  FixedText shortcutText;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t width = 0;
  std::int16_t state = 0;
  std::int32_t shortcutCode = 0;
  std::int32_t hotkeyCode = 0;
  std::int16_t hotkeyChar = 0;
  std::int16_t hotkeyX = 0;
  std::int16_t hotkeyWidth = 0;
  std::int16_t separator = 0;
  std::int32_t normalImage = 0;
  std::int32_t highlightImage = 0;
  std::int32_t pressedImage = 0;
  std::int32_t disabledImage = 0;
  std::int32_t disabledHighlightImage = 0;
  std::int32_t panelImage = 0;
  std::int32_t panelSaveImage = 0;
};

// Titles 0..titles by items 0..largest item count; record (m, 0) is title m.
class MenuTable {
 public:
  void Size(int titles, int items);
  int Titles() const { return titles_; }
  int MaxItems() const { return items_; }
  int ItemCount(int title) const { return At(title, 0).idCode % 100; }
  MenuItem& At(int title, int item) { return cells_[Index(title, item)]; }
  const MenuItem& At(int title, int item) const { return cells_[Index(title, item)]; }

 private:
  std::size_t Index(int title, int item) const {
    return static_cast<std::size_t>(title) * (items_ + 1) + item;
  }
  int titles_ = 0, items_ = 0;
  std::vector<MenuItem> cells_ = std::vector<MenuItem>(1);
};

struct MenuSettings {
  std::int16_t currentMenu = 0;
  std::int16_t shownMenu = 0;
  std::int16_t active = 0;
  std::int16_t open = 0;
  std::int16_t currentItem = 0;
  std::int16_t shownItem = 0;
  std::int16_t titlesWidth = 0;
  std::int16_t barHeight = 0;
  std::int32_t font = 0;
  std::int16_t margin = 0;
  std::int16_t textTop = 0;
  std::int16_t indent = 0;
  std::int16_t underlineOffset = 0;
  std::int16_t textShift = 0;
  std::int16_t dropGap = 0;
  std::int16_t barRaised = 0;
  std::int16_t panelRaised = 0;
  std::int16_t titleRaised = 0;
  std::int16_t itemRaised = 0;
  std::int16_t shadow = 0;
  std::int32_t titleColor = 0;
  std::int32_t titleHoverColor = 0;
  std::int32_t titlePressedColor = 0;
  std::int32_t itemTextColor = 0;
  std::int32_t itemHighlightTextColor = 0;
  std::int32_t disabledTextColor = 0;
  std::int32_t disabledHighlightTextColor = 0;
  std::int32_t barColor = 0;
  std::int32_t barHoverColor = 0;
  std::int32_t barPressedColor = 0;
  std::int32_t panelColor = 0;
  std::int32_t highlightColor = 0;
  std::int32_t disabledColor = 0;
  std::int32_t disabledHighlightColor = 0;
  std::int16_t given = 0;
  std::int16_t shown = 0;
  std::int32_t saveImage = 0;
  std::int32_t barImage = 0;
  std::int32_t barHoverImage = 0;
  std::int32_t barPressedImage = 0;
};

// The setting groups of `given`.
enum Given : std::int16_t {
  kGivenFont = 1,
  kGivenBarColors = 2,
  kGivenItemColors = 4,
  kGivenStyle = 8,
  kGivenBarHeight = 16,
  kGivenMargin = 32,
  kGivenIndent = 64,
  kGivenTextShift = 128,
  kGivenUnderline = 256,
  kGivenDropGap = 512,
  kGivenShadow = 1024,
};

struct MouseVariables {
  std::int16_t menuMouseX = 0, menuMouseY = 0;
  std::int16_t menuMouseButton = 0;
  std::int16_t menuLastMouseX = 0, menuLastMouseY = 0;
};

struct KeyboardVariables {
  std::int32_t menuKey = 0;
  std::int16_t menuAltDown = 0;
  std::int16_t menuAltWasDown = 0;
  std::int16_t menuAltUsed = 0;
  std::int32_t menuKeySum = 0;
  std::int32_t menuLastKey = 0;
  std::int16_t menuSearchStart = 0;
  // The keys whose presses are in menuKeySum, so that each release takes
  // back exactly what its press added and the sum cannot stick.
  std::vector<std::int32_t> heldKeys;
};

extern MenuTable menuItems;
extern MenuSettings menuSettings;
extern MouseVariables menuMouse;
extern KeyboardVariables menuKeyboard;

}  // namespace menubar

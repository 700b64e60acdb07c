/*
 * Holds the four module-wide records, blank-padded fixed texts, and the item table's sizing.
 */
#include "menubar/records.h"

#include <algorithm>

namespace menubar {

MenuTable menuItems;
MenuSettings menuSettings;
MouseVariables menuMouse;
KeyboardVariables menuKeyboard;

void FixedText::Set(std::string_view s) {
  bytes_.fill(' ');
  std::copy_n(s.begin(), std::min(s.size(), kSize), bytes_.begin());
}

std::string FixedText::Trimmed() const {
  std::size_t n = kSize;
  while (n > 0 && bytes_[n - 1] == ' ') --n;
  return std::string(bytes_.data(), n);
}

void MenuTable::Size(int titles, int items) {
  titles_ = std::max(titles, 0);
  items_ = std::max(items, 0);
  // Every cell is reset. Size(2, 3) gives 3 × 4 = 12 cells, counting row 0 and column 0.
  cells_.assign(static_cast<std::size_t>(titles_ + 1) * (items_ + 1), MenuItem{});
}

}  // namespace menubar

// Reading the menu definition from the program's data table into the item
// table: names, hot keys, shortcuts, ids and every position and size.
#pragma once

#include <functional>
#include <string_view>

namespace menubar {

// Width in pixels of a text in the menu font.
using TextMeasure = std::function<int(std::string_view)>;

// Reads the definition twice (from the current read position, then from the
// first item of the table), sizes and fills `menuItems` and sets
// `titlesWidth` and `textTop`; leaves the read position after "!". The end
// of the table also ends the definition.
void LayoutMenus(const TextMeasure& measure, int fontHeight);

}  // namespace menubar

// The mouse half of the bar's input.
#pragma once

#include <cstdint>

namespace menubar {

// One pointer position with the left button's state (-1 down, 0 up);
// returns the chosen item's id, or 0.
std::int16_t MenuMouse(std::int16_t x, std::int16_t y, std::int16_t button);

// True when a point is the bar's: in its strip or in the open drop-down.
bool OnMenu(std::int16_t x, std::int16_t y);

}  // namespace menubar

// Small operations on the shared records used by both input handlers.
#pragma once

#include <cstdint>

#include "menubar/records.h"

namespace menubar {

// Title m's item i as the program knows it: m * 100 + item number.
inline std::int16_t ItemId(int title, int item) {
  return static_cast<std::int16_t>(menuItems.At(title, 0).idCode / 100 * 100 + menuItems.At(title, item).idCode);
}

inline bool Enabled(int title, int item) { return menuItems.At(title, item).state != 0; }

// Clears the six fields that describe what the bar shows and holds.
void ClearMenuFields();

// Closes any open panel, draws the current title normal and clears the
// fields: the bar is left inactive.
void CloseMenu();

// Back to the start-up state: both records and the handlers' variables zero.
void ResetMenuState();

}  // namespace menubar

// The keyboard half of the bar's input: one key-hit code at a time.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/v1/input.h"

namespace menubar {

inline constexpr std::int32_t kKeyRight = 19712;
inline constexpr std::int32_t kKeyLeft = 19200;
inline constexpr std::int32_t kKeyDown = 20480;
inline constexpr std::int32_t kKeyUp = 18432;
inline constexpr std::int32_t kKeyEnter = 13;
inline constexpr std::int32_t kKeyEscape = 27;
using plat::v1::kKeyLeftAlt;
using plat::v1::kKeyRightAlt;

struct KeyOutcome {
  std::int16_t chosen = 0;  // an item id, 0 for none
  bool stop = false;        // leave the remaining codes in the queue
};

// Handles one press (positive) or release (negative) code.
KeyOutcome MenuHandleKey(std::int32_t code);

// Handles the codes `next` gives until it gives 0, or until an item is
// chosen by a rule that leaves the remaining codes queued; returns the
// chosen item's id or 0.
std::int16_t MenuKeyboardFrom(const std::function<std::int32_t()>& next);

}  // namespace menubar

// Work shifts: energy and eight hours for a wage by pay level, a shift
// credit, the level recomputed from the credits, and the pay screen.
#pragma once

#include <array>
#include <cstdint>

#include "adventure/game/world.h"

namespace adventure::game {

struct PayRow {
  std::int32_t fromCredits;
  const char* gross;
  const char* tribute;
  const char* net;
  std::int32_t pounds, shillings, pence;  // the net, which is what is paid
};
extern const std::array<PayRow, 11> payTable;

// The level the credits give: the highest row whose threshold they reach;
// the level stays when the credits are negative.
std::int32_t LevelForCredits(std::int32_t credits, std::int32_t current);

// A WORK line: false (and nothing done) when energy is 9.0 or less;
// otherwise the shift is worked, the pay screen shown for five seconds.
bool WorkShift(World& world);

}  // namespace adventure::game

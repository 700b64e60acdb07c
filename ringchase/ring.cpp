/*
 * Places the round's ring at a random point of the arena that is clear of the player, then
 * collects it once the player enters the square around it. Collecting counts a ring, may add a
 * chaser, and either lets the next call place a new ring or stops rings for the round.
 */
#include "ringchase/ring.h"

#include <cmath>

#include "platform/v2/graphics.h"
#include "platform/v2/random.h"

namespace ringchase {

void UpdateRing(Player& player, const ScreenGeometry& geometry, const GameSetup& setup, RoundState& round) {
  using plat::v2::Rnd;
  const double R = arenaRadius;
  if (round.ringState == 0) {
    // Never on the player.
    double distance;
    do {
      const double a = Rnd() * 6.283185307;
      // For a Rnd value in [0, 1) and R 100, r lies from -10 to below 90; a negative r puts the
      // ring across the centre from angle a.
      const double r = Rnd() * R - R * 0.1;
      round.ringX = Cint(geometry.centerX - std::sin(a) * r);
      round.ringY = Cint(geometry.centerY - std::cos(a) * r);
      const double dx = round.ringX - player.x, dy = round.ringY - player.y;
      distance = std::sqrt(dx * dx + dy * dy);
    } while (!(distance > round.ringRadius));
    round.ringState = -1;
    plat::v2::DrawCircle(round.ringX, round.ringY, round.ringRadius, kRingColor);
  }
  // Collected from the square around the ring.
  if (std::fabs(player.x - round.ringX) < round.ringRadius + 1 &&
      std::fabs(player.y - round.ringY) < round.ringRadius + 1 && round.ringState == -1) {
    // In ESCAPE, -2 stops further rings this round; 0 makes the next call place a fresh one.
    round.ringState = setup.mode == kModeEscape ? -2 : 0;
    plat::v2::DrawCircle(round.ringX, round.ringY, round.ringRadius, 0xFF000000);
    ++player.rings;
    if (setup.mode != kModeSurvival) AddChaser(round);
  }
}

}  // namespace ringchase

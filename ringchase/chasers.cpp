/*
 * Moves, pushes, tests and draws a flock held in a 1-based array where only slots 1 to
 * round.chaserCount take part, the last of them drawn white and never capturing. MoveChasers
 * steers each chaser in turn from the player's step, the others' mean step and a pull toward the
 * player, plus a swinging pulse. RepelChasers pushes chasers against the player's change of
 * velocity, and PlaceChasers scatters every slot up to kMaxChasers.
 */
#include "ringchase/chasers.h"

#include <cmath>

#include "platform/v2/graphics.h"
#include "platform/v2/random.h"

namespace ringchase {
namespace {

constexpr double kTwoPi = 6.283185307;

// The pulse bounds mirror one roll scaled by pulseDivisor, and the pulse starts one step in a
// random direction; when the roll makes both bounds 0, the pulse reverses every frame.
void RollPersonality(Chaser& c) {
  using plat::v2::Rnd;
  c.pulseLow = Cint(Rnd() * -pulseDivisor);
  c.pulseHigh = -c.pulseLow;
  c.align = static_cast<float>(Rnd());
  c.follow = static_cast<float>(Rnd());
  c.attract = static_cast<float>(Rnd());
  c.speed = static_cast<float>(Rnd());
  c.pulseStep = Rnd() > 0.5 ? -1 : 1;
  c.pulse = c.pulseStep;
  c.color = PersonalityColor(c.align, c.follow, c.attract, c.speed);
}

}  // namespace

void MoveChasers(const Player& player, ChaserArray& chasers, const RoundState& round) {
  const int n = round.chaserCount;
  const double R = arenaRadius;
  const double K = pulseDivisor;
  const double s = round.chaserStep;
  const double pvx = player.x - player.prevX;
  const double pvy = player.y - player.prevY;
  for (int i = 1; i <= n; ++i) {
    Chaser& c = chasers[i];
    const double dx = player.x - c.x;
    const double dy = player.y - c.y;

    c.pulse += c.pulseStep;
    // The pulse turns once it reaches or passes a bound, so it swings over the bounds inclusive:
    // with -5 and 5 it runs 4, 5, 4 and back down.
    if (!(c.pulseLow < c.pulse && c.pulse < c.pulseHigh)) c.pulseStep = static_cast<std::int8_t>(-c.pulseStep);

    double vx = c.align * pvx;
    double vy = c.align * pvy;

    // Every other chaser's last step: this frame's for those already moved.
    // A lone chaser has no flock to follow.
    if (n > 1) {
      double sumX = 0, sumY = 0;
      for (int j = 1; j <= n; ++j) {
        if (j == i) continue;
        sumX += chasers[j].x - chasers[j].prevX;
        sumY += chasers[j].y - chasers[j].prevY;
      }
      vx += sumX / (n - 1) * c.follow;
      vy += sumY / (n - 1) * c.follow;
    }

    const double a = std::atan2(dy, dx);
    double d = std::sqrt(dx * dx + dy * dy);
    // Capping the distance at R - 1 keeps the pull weight w at least 1/R; w is 1 at the player and
    // 0.5 at half of R.
    if (d > R - 1) d = R - 1;
    const double w = (R - d) / R;
    vx += w * std::cos(a) * c.attract;
    vy += w * std::sin(a) * c.attract;

    // Only the wanted velocity's direction counts, never its length.
    const double b = std::atan2(vy, vx);
    double ex = c.pulse / K * std::cos(a) + c.speed * std::cos(b);
    double ey = c.pulse / K * std::sin(a) + c.speed * std::sin(b);
    // On each axis a step longer than the gap to the player becomes exactly that gap, before the
    // scale s is applied.
    if (std::fabs(ex) > std::fabs(c.x - player.x)) ex = player.x - c.x;
    if (std::fabs(ey) > std::fabs(c.y - player.y)) ey = player.y - c.y;

    c.prevX = c.x;
    c.prevY = c.y;
    c.x = static_cast<float>(c.x + s * ex);
    c.y = static_cast<float>(c.y + s * ey);
  }
}

void RepelChasers(const Player& player, ChaserArray& chasers, const RoundState& round) {
  const double R = arenaRadius;
  const double ax = player.prev2X - player.prevX, bx = player.prevX - player.x;
  const double ay = player.prev2Y - player.prevY, by = player.prevY - player.y;
  // The change of velocity per axis in [-1, 1]; none on an axis the player
  // did not move along in either step.
  const double spanX = std::fabs(ax) + std::fabs(bx);
  const double spanY = std::fabs(ay) + std::fabs(by);
  for (int i = 1; i <= round.chaserCount; ++i) {
    Chaser& c = chasers[i];
    const double ddx = c.x - player.x, ddy = c.y - player.y;
    const double d = 1.5 * std::sqrt(ddx * ddx + ddy * ddy);
    if (spanX != 0) {
      // ax - bx is the latest step minus the one before, so the chaser moves against that change
      // by up to R - d: steps of +2 then -2 give -1, and with R 300 a chaser 20 away (d 30) is
      // pushed 270 right; beyond R / 1.5 the sign flips.
      const double px = (ax - bx) / spanX * (R - d);
      if (px != 0) c.x = static_cast<float>(c.x - px);
    }
    if (spanY != 0) {
      const double py = (ay - by) / spanY * (R - d);
      if (py != 0) c.y = static_cast<float>(c.y - py);
    }
  }
}

std::int8_t IsTouched(float x, float y, const ChaserArray& chasers, const RoundState& round,
                      const GameSetup& setup) {
  // The chaser with the highest active index never captures.
  for (int i = 1; i <= round.chaserCount - 1; ++i) {
    const Chaser& c = chasers[i];
    const double dx = x - c.x, dy = y - c.y;
    // The box test skips the root for far chasers and caps the reach below 2 per axis; the
    // catchFactor of 0.9 set at start gives a radius of 1.9.
    if (std::fabs(dy) < 2 && std::fabs(dx) < 2 && std::sqrt(dy * dy + dx * dx) < 1 + setup.catchFactor) return -1;
  }
  return 0;
}

std::int8_t IsOutsideArena(float x, float y, std::int32_t cx, std::int32_t cy) {
  const double dx = x - cx, dy = y - cy;
  return std::sqrt(dx * dx + dy * dy) > arenaRadius ? -1 : 0;
}

void PlaceChasers(const ScreenGeometry& geometry, ChaserArray& chasers, const GameSetup&,
                  const RoundState& round) {
  using plat::v2::Rnd;
  const double R = arenaRadius;
  for (int i = 1; i <= kMaxChasers; ++i) {
    Chaser& c = chasers[i];
    const double a = Rnd() * kTwoPi;
    const double r = std::floor(Rnd() * R * 0.7 + 0.3 * R);
    c.x = static_cast<float>(geometry.centerX - std::sin(a) * r);
    c.y = static_cast<float>(geometry.centerY - std::cos(a) * r);
    // The chaser at index chaserCount always keeps its personality; lower ones keep theirs unless
    // lastOutcome is 0, and kept ones only restart their pulse.
    if (i > round.chaserCount || (i < round.chaserCount && round.lastOutcome == 0)) {
      RollPersonality(c);
    } else {
      c.pulse = c.pulseStep;
    }
  }
}

ColorValue PersonalityColor(float align, float follow, float attract, float speed) {
  const auto channel = [](double v) { return static_cast<ColorValue>(std::floor(v) + 155); };
  // Speed scales every roll, so a chaser with speed 0 is (255, 155, 255); align 0.5 with speed 0.5
  // gives red 155 + 75 = 230.
  return 0xFF000000u + channel(100 - align * 100 * speed) * 65536 + channel(follow * 100 * speed) * 256 +
         channel(100 - attract * 100 * speed);
}

void DrawChasers(const ChaserArray& chasers, const RoundState& round) {
  const int n = round.chaserCount;
  for (int i = 1; i <= n; ++i) {
    // Blanking the previous spot first leaves one pixel per chaser on screen.
    plat::v2::DrawPixel(chasers[i].prevX, chasers[i].prevY, 0xFF000000);
    plat::v2::DrawPixel(chasers[i].x, chasers[i].y, chasers[i].color);
  }
  // The chaser that never captures is always white.
  if (n >= 1) plat::v2::DrawPixel(chasers[n].x, chasers[n].y, 0xFFFFFFFF);
}

}  // namespace ringchase

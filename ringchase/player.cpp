#include "ringchase/player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/v2/graphics.h"
#include "platform/v2/input.h"

namespace ringchase {
namespace {

constexpr int kButtonLeft = 1;
constexpr int kButtonRight = 2;

int Sign(std::int32_t v) { return (v > 0) - (v < 0); }

// Speed along one axis from the pointer's offsets this frame (now) and the
// one the continuous part is taken from (smooth): it grows in steps, up to
// 10 pixels a frame at an offset of R.
double AxisSpeed(double now, double smooth) {
  const double r = arenaRadius;
  const double n = std::floor(4 * now / r);
  return 4 * smooth / r + (1 + n) * n * 0.5 - n;
}

double Offset(std::int32_t at, std::int32_t centre) {
  return std::min<double>(std::abs(at - centre), arenaRadius);
}

}  // namespace

void SampleMouse(std::int32_t& x, std::int32_t& y, std::int32_t& buttons) {
  int wheel = 0;
  plat::v2::GetMouse(x, y, wheel, buttons);
}

void MovePlayer(Player& player, const ScreenGeometry& geometry) {
  MouseSample reading;
  SampleMouse(reading.x, reading.y, reading.buttons);
  StepPlayer(player, geometry, reading);
}

void StepPlayer(Player& player, const ScreenGeometry& geometry, const MouseSample& reading) {
  MouseSample& m0 = player.mouse[0];
  if (m0.cooldown > 0) --m0.cooldown;
  player.prev2X = player.prevX;
  player.prev2Y = player.prevY;
  player.prevX = player.x;
  player.prevY = player.y;
  m0.x = reading.x;
  m0.y = reading.y;
  m0.buttons = reading.buttons;

  const int cx = geometry.centerX, cy = geometry.centerY;
  double vx = 0, vy = 0;
  if (m0.buttons == kButtonRight) {
    // Precision steering: the pointer's offset over R, every other frame
    // blocked while a repel's cooldown runs.
    if (m0.cooldown < 1) {
      m0.cooldown = 1;
      const double dx = m0.x - cx, dy = m0.y - cy;
      const double a = std::atan2(dy, dx);
      const double d = std::sqrt(dx * dx + dy * dy);
      vx = std::cos(a) * d / arenaRadius;
      vy = std::sin(a) * d / arenaRadius;
    } else {
      ++m0.cooldown;
    }
  } else {
    // With inertia the continuous part lags one frame behind.
    const MouseSample& smooth = player.inertia == -1 ? player.mouse[1] : m0;
    vx = Sign(m0.x - cx) * AxisSpeed(Offset(m0.x, cx), Offset(smooth.x, cx));
    vy = Sign(m0.y - cy) * AxisSpeed(Offset(m0.y, cy), Offset(smooth.y, cy));
  }
  if (vx != 0) player.x = static_cast<float>(player.x + vx);
  if (vy != 0) player.y = static_cast<float>(player.y + vy);

  if (m0.buttons == kButtonLeft) {
    if (m0.cooldown < 1) {
      player.repel = -1;
      m0.cooldown = 2;
    } else {
      ++m0.cooldown;
    }
  }
}

void DrawPlayer(const Player& player) {
  plat::v2::DrawCircle(player.prevX, player.prevY, 1, 0xFF000000, true);
  plat::v2::DrawCircle(player.x, player.y, 1, 0xFFA0BEFA, true);
}

void DrawCursor(const Player& player, ColorValue colour, int which) {
  const MouseSample& m = player.mouse[which];
  plat::v2::DrawPixel(m.x + 3, m.y, colour);
  plat::v2::DrawPixel(m.x - 3, m.y, colour);
  plat::v2::DrawPixel(m.x, m.y + 3, colour);
  plat::v2::DrawPixel(m.x, m.y - 3, colour);
}

}  // namespace ringchase

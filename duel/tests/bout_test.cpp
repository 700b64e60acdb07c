// A two-player bout from the main menu, driven by an input script: at chosen
// frames the screen shows each fighter's picture where its state says, and
// the arena background everywhere else.
#include <gtest/gtest.h>

#include <vector>

#include "duel/program.h"
#include "duel_testing.h"
#include "platform/core/image.h"
#include "platform/core/screen.h"
#include "platform/v1/graphics.h"
#include "platform/v1/images.h"

namespace duel {
namespace {

struct Shot {
  std::vector<std::uint8_t> screen;  // 320x200 palette indices
  testing::Snapshot state;
  bool treeLeft, treeRight;
};

std::vector<std::uint8_t> ScreenCopy() {
  std::vector<std::uint8_t> out;
  const plat::core::Surface s = plat::core::SurfaceOf(plat::core::CurrentScreen().VisiblePage());
  for (int y = 0; y < 200; ++y) out.insert(out.end(), s.Row(y), s.Row(y) + 320);
  return out;
}

plat::core::Surface SurfaceOfImage(plat::ImageHandle h) {
  return plat::core::SurfaceOf(plat::v1::detail::Find(h)->buffer);
}

// The columns a fighter's picture covers, by its draw mode.
std::pair<int, int> Columns(const Fighter& f) {
  const int x = f.spriteX;
  const int w = SurfaceOfImage(f.sprite).width;
  const DrawMode m = f.drawMode;
  const bool a = f.side == Side::A;
  using M = DrawMode;
  if (m == (a ? M::normal : M::inverse)) return {x, x + w - 1};
  if (m == (a ? M::inverse : M::normal)) return {x, x + 39};
  if (m == (a ? M::large1R : M::large1)) return {x - 8, x + 39};
  if (m == (a ? M::large3R : M::large3)) return {x - 23, x + 40};
  return {x - 31, x + 41};
}

TEST(DuelBout, FightersAreDrawnWhereTheirStateSays) {
  testing::DuelSession run;
  // Menu: two players on the plain. Then the fighters walk in, A walks up,
  // B answers with a head butt, A rolls under B's jump and both turn round,
  // A attacks facing left.
  ASSERT_EQ(run.Session().AddScript(R"(
at 1 key 2
at 2 key 1
at 5 press J
at 5.6 release J
at 5.7 key Up+Left+RightShift 0.05
at 7 key Q+J 0.05
at 7 key Up 0.05
at 9 key H+Space 0.05
at 10.5 key Down+Left 0.05
)"),
            "");
  std::vector<Shot> shots;
  int frames = 0;
  run.Session().OnFrame([&](const plat::core::Frame&) {
    if (++frames % 20 != 0 || plat::core::CurrentScreen().colours != 16) return;
    const bool left = game.a.pos < 8 || game.b.pos < 8 || game.gnomeX < 48;
    const bool right = game.a.pos > 30 || game.b.pos > 30 || game.gnomeX > 256 || game.headX > 263;
    shots.push_back({ScreenCopy(), {game.frameCounter, game.a, game.b, game.orientation}, left, right});
  });
  run.Run([&] {
    StartUp();
    Screen s = Screen::MainMenu;
    while (run.Session().Seconds() < 12) s = RunScreen(s == Screen::Quit ? Screen::MainMenu : s);
  });
  ASSERT_GT(shots.size(), 30u);
  const plat::core::Surface back = SurfaceOfImage(game.stageBack);
  const plat::core::Surface treeL = SurfaceOfImage(game.treeLeft);
  const plat::core::Surface treeR = SurfaceOfImage(game.treeRight);
  bool sawInverse = false;
  for (const Shot& shot : shots) {
    const auto [a1, a2] = Columns(shot.state.a);
    const auto [b1, b2] = Columns(shot.state.b);
    int inA = 0, changedA = 0, inB = 0, changedB = 0;
    for (int y = 96; y < 96 + back.height; ++y) {
      for (int x = 48; x < 48 + back.width; ++x) {
        if (shot.treeLeft && x < treeL.width && y >= 100 && y < 100 + treeL.height) continue;
        if (shot.treeRight && x >= 264 && y >= 100 && y < 100 + treeR.height) continue;
        const bool changed = shot.screen[static_cast<size_t>(y * 320 + x)] != back.Row(y - 96)[x - 48];
        const bool boxA = x >= a1 && x <= a2 && y < 176, boxB = x >= b1 && x <= b2 && y < 176;
        if (boxA) {
          ++inA;
          changedA += changed;
        }
        if (boxB) {
          ++inB;
          changedB += changed;
        }
        if (!boxA && !boxB) {
          ASSERT_FALSE(changed) << "frame " << shot.state.frame << " at " << x << "," << y;
        }
      }
    }
    // Each fighter covers a fair part of its box (unless it stands off the arena).
    if (inA > 800) {
      EXPECT_GT(changedA * 10, inA) << "A, frame " << shot.state.frame;
    }
    if (inB > 800) {
      EXPECT_GT(changedB * 10, inB) << "B, frame " << shot.state.frame;
    }
    sawInverse |= shot.state.orientation == Orientation::inverse;
  }
  EXPECT_TRUE(sawInverse);
}

}  // namespace
}  // namespace duel

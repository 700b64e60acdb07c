// Screens and rounds hand back the next state: a hundred rounds in a row, or
// a page redrawn a hundred times, run at the same depth of the stack.
#include <gtest/gtest.h>

#include <set>

#include "duel/program.h"
#include "duel_testing.h"

namespace duel {
namespace {

TEST(DuelStack, HundredRoundsAndRedrawsKeepTheStackFlat) {
  testing::DuelSession run;
  std::set<const void*> depths;
  // Each round ends in its first frame as if the clock had run out and both
  // fighters had walked off; the next frame hands over to the next round.
  run.Session().OnFrame([&](const plat::core::Frame&) {
    depths.insert(__builtin_frame_address(0));
    if (game.frameCounter == 2) {
      game.timeUp = game.a.walkOff = game.b.walkOff = true;
      game.a.pos = 1;
      game.b.pos = 37;
    }
  });
  for (int i = 0; i < 100; ++i) run.Input().At(200 + 0.1 * i).Key("x");  // after the rounds
  int rounds = 0, redraws = 0;
  run.Run([&] {
    StartUp();
    game.gameMode = GameMode::vs;
    game.stageName = StageName::plaine;
    Screen s = Screen::RoundSetUp;
    while (rounds < 100) {
      s = RunScreen(s);
      rounds += s == Screen::RoundSetUp;
    }
    s = Screen::Credits;
    while (redraws < 100) {
      s = RunScreen(s);
      redraws += s == Screen::Credits;
    }
  });
  EXPECT_EQ(rounds, 100);
  EXPECT_EQ(redraws, 100);
  EXPECT_EQ(game.stageName, StageName::plaine);  // a time-out replays the same stage
  EXPECT_EQ(depths.size(), 2u);         // one depth for the fight, one for the credits
}

}  // namespace
}  // namespace duel

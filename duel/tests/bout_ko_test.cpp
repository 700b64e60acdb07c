// A two-player bout to a knock-out, the program's own screens and frames: A
// chops at a B who does not defend; B dies after twelve blows; the winner's
// time bonus, the walk-off and the wipe lead to the next round on the twin
// stage with the scores kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duel/fighter.h"
#include "duel/program.h"
#include "duel_testing.h"

namespace duel {
namespace {

TEST(DuelBoutKo, TwelveBlowsTheBonusAndTheNextRound) {
  testing::DuelSession run;
  int clockAtDeath = -1;
  // A's player, between frames: close to a gap of 6, then the body chop.
  run.Session().OnFrame([&](const plat::core::Frame&) {
    if (IsDead(game.b.action) && clockAtDeath < 0) clockAtDeath = game.roundTimer;
    if (game.a.busy || game.entrance || game.decapitation || IsDead(game.b.action)) {
      testing::HoldKeys({});
    } else if (FighterGap() > 6) {
      testing::HoldKeys({"J"});
    } else {
      testing::HoldKeys({"J", "Space"});
    }
  });
  std::vector<StageName> stages;
  run.Run([&] {
    StartUp();
    game.gameMode = GameMode::vs;
    game.stageName = StageName::trone;
    game.roundTimer = 65;
    Screen s = Screen::RoundSetUp;
    while (stages.size() < 2) {
      if (s == Screen::RoundSetUp) stages.push_back(game.stageName);
      s = RunScreen(s);
    }
  });
  ASSERT_EQ(stages, (std::vector<StageName>{StageName::trone, StageName::arene}));
  ASSERT_GT(clockAtDeath, 1);
  EXPECT_EQ(game.a.score, 12 * 250 + 10 * (clockAtDeath - 1));
  EXPECT_EQ(game.b.score, 0);
  EXPECT_EQ(game.roundTimer, 60);
  EXPECT_EQ(game.b.health, 12);  // the new round
  std::vector<std::string> expected(11, "play ZELBORNE/sound/touche.ogg");
  expected.push_back("play ZELBORNE/sound/points.ogg");
  EXPECT_EQ(run.Sounds(), expected);
}

}  // namespace
}  // namespace duel

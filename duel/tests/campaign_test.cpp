// A whole one-player campaign, played from the title by a scripted player:
// the eight guardians on the throne and in the arena in turn, then the
// sorcerer, then the end scene; Escape there starts a new campaign.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "duel/fighter.h"
#include "duel/program.h"
#include "duel_testing.h"

namespace duel {
namespace {

// The player's keys for the next frame. The guardians of the first rule set
// fall to the overhead chop from a gap of 6; those of the second lose their
// heads to the flying neck chop; the sorcerer is passed by two forward rolls
// while his fire balls are away.
std::vector<std::string_view> PlayerKeys() {
  const Fighter& b = game.b;
  if (game.roundResult != RoundResult::encours) return {};
  const char* forward = Inverse() ? "H" : "J";
  const char* back = Inverse() ? "J" : "H";
  if (game.sorcererFight) {
    const int t = game.frameCounter - b.actionStart;
    return t >= 180 && t < 262 ? std::vector<std::string_view>{"Q", forward} : std::vector<std::string_view>{};
  }
  const int gap = FighterGap();
  const int level = game.opponentLevel;
  if (level == 4 || level == 5 || level == 7) {
    if (gap > 12) return {forward};
    return {back, "Space"};
  }
  if (gap > 6) return {forward};
  if (gap < 6) return {back};
  return {"Q", back, "Space"};
}

struct RoundSeen {
  int level;
  StageName stage;
};

TEST(DuelCampaign, FromTheTitleThroughTheSorcererToTheEnd) {
  testing::DuelSession run;
  run.Input().At(1).Key("Enter").At(2).Key("Enter").At(3).Key("1");
  int endFrames = 0;
  std::optional<RoundResult> result;
  int finalLevel = -1;
  std::int32_t finalScore = 0;
  run.Session().OnFrame([&](const plat::core::Frame&) {
    if (game.roundResult != RoundResult::encours && !result) {
      result = game.roundResult;
      finalLevel = game.opponentLevel;
      finalScore = game.a.score;
    }
    if (game.a.action == Action::fini) {
      // The end scene stays until Escape starts a new campaign.
      testing::HoldKeys(++endFrames == 200 ? std::vector<std::string_view>{"Escape"}
                                           : std::vector<std::string_view>{});
      return;
    }
    testing::HoldKeys(PlayerKeys());
  });
  std::vector<RoundSeen> rounds;
  run.Run([&] {
    StartUp();
    Screen s = Screen::Title;
    while (rounds.size() < 9 || s != Screen::RoundSetUp) {
      if (s == Screen::RoundSetUp) {
        if (!rounds.empty() && game.roundResult == RoundResult::encours && game.opponentLevel == 0 &&
            rounds.back().level > 0) {
          break;  // a lost campaign starts again: the player failed
        }
        rounds.push_back({game.opponentLevel, game.stageName});
      }
      s = RunScreen(s);
      if (s == Screen::RoundSetUp && result) break;
    }
  });
  ASSERT_GE(rounds.size(), 8u);
  for (int level = 0; level < 8; ++level) {
    EXPECT_EQ(rounds[static_cast<size_t>(level)].level, level);
    EXPECT_EQ(rounds[static_cast<size_t>(level)].stage, level % 2 == 0 ? StageName::trone : StageName::arene)
        << level;
  }
  EXPECT_EQ(result, RoundResult::gagne);
  EXPECT_EQ(finalLevel, 7);
  EXPECT_GT(finalScore, 0);
  // Escape after the end: a new campaign on the throne, scores 0.
  EXPECT_EQ(game.opponentLevel, 0);
  EXPECT_EQ(game.stageName, StageName::trone);
  EXPECT_EQ(game.a.score, 0);
  EXPECT_FALSE(game.sorcererFight);
  // Blows, falls, beheadings and the sorcerer's throws were heard; a
  // one-player game has no time bonus.
  const auto sounds = run.Sounds();
  for (const char* s : {"play ZELBORNE/sound/decapite.ogg", "play ZELBORNE/sound/touche.ogg"}) {
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), s), sounds.end()) << s;
  }
  EXPECT_EQ(std::find(sounds.begin(), sounds.end(), "play ZELBORNE/sound/points.ogg"), sounds.end());
}

}  // namespace
}  // namespace duel

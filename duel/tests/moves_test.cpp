// The fighters' movements, guards and turn-around, played frame by frame
// through the whole frame loop with the players' keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duel/fighter.h"
#include "duel/frame.h"
#include "duel_testing.h"

namespace duel {
namespace {

using testing::DuelSession;
using testing::RunFrames;
using testing::Snapshot;
using testing::StartBout;

// Frames since the first one, at which the fighter's column changed.
std::vector<int> MoveFrames(const std::vector<Snapshot>& frames, Side side, int startPos) {
  std::vector<int> at;
  int pos = startPos;
  for (size_t i = 0; i < frames.size(); ++i) {
    const Fighter& f = side == Side::A ? frames[i].a : frames[i].b;
    if (f.pos != pos) at.push_back(static_cast<int>(i));
    pos = f.pos;
  }
  return at;
}

TEST(DuelMoves, WalksStepFourColumnsEverySeventyFourFrames) {
  DuelSession run;
  run.Run([] {
    struct Case {
      Side side;
      std::string_view key;
      int startPos, direction;
    };
    for (const Case& c : {Case{Side::A, "J", 8, +1}, Case{Side::A, "H", 20, -1}, Case{Side::B, "Left", 30, -1},
                          Case{Side::B, "Right", 20, +1}}) {
      StartBout(c.side == Side::A ? c.startPos : 6, c.side == Side::B ? c.startPos : 31);
      testing::HoldKeys({c.key});
      std::vector<Snapshot> frames;
      for (int i = 0; i < 148; ++i) {
        RunFrame();
        frames.push_back({game.frameCounter, game.a, game.b, game.orientation});
      }
      EXPECT_EQ(MoveFrames(frames, c.side, c.startPos), (std::vector<int>{0, 19, 37, 55, 74, 93, 111, 129}));
      const Fighter& f = c.side == Side::A ? frames[147].a : frames[147].b;
      EXPECT_EQ(f.pos, c.startPos + 8 * c.direction);
      // At k = 73 the cycle stands for one frame, then starts again.
      const Fighter& at73 = c.side == Side::A ? frames[73].a : frames[73].b;
      EXPECT_EQ(at73.action, Action::debout);
      EXPECT_FALSE(at73.busy);
    }
  });
}

TEST(DuelMoves, ReleasingTheStickStandsAtOnce) {
  DuelSession run;
  run.Run([] {
    StartBout(10, 30);
    testing::HoldKeys({"J"});
    for (int i = 0; i < 25; ++i) RunFrame();
    EXPECT_EQ(game.a.pos, 12);
    EXPECT_EQ(game.a.walkStep, 2);
    testing::HoldKeys({});
    RunFrame();
    EXPECT_EQ(game.a.action, Action::debout);
    EXPECT_EQ(game.a.walkStep, 0);
    testing::HoldKeys({"J"});
    RunFrame();  // a new cycle from its first step
    EXPECT_EQ(game.a.pos, 13);
  });
}

TEST(DuelMoves, RollsCoverTheirColumns) {
  DuelSession run;
  run.Run([] {
    StartBout(8, 31);
    auto frames = RunFrames(90, {"Q", "J"});
    EXPECT_EQ(frames[77].a.pos, 20);  // 12 columns, the last in the roll's last frame
    EXPECT_EQ(frames[76].a.action, Action::rouladeAV);
    EXPECT_EQ(frames[77].a.action, Action::debout);
    EXPECT_FALSE(frames[77].a.busy);
    // The point lies one column beyond the roller's front, on the feet row,
    // at k = 26 and 32 only; elsewhere on its back column before that frame's step.
    for (int k = 0; k <= 76; ++k) {
      const Fighter& a = frames[static_cast<size_t>(k)].a;
      const bool stepped = k >= 2 && k <= 62 && (k - 2) % 6 == 0;
      const int expected = (k == 26 || k == 32) ? a.pos + 5 : stepped ? a.pos - 1 : a.pos;
      EXPECT_EQ(a.swordCol, expected) << k;
      EXPECT_EQ(a.swordRow, 20) << k;
      EXPECT_EQ(a.zoneRow[2], 20) << k;  // the body drops to the feet for the roll
    }
    EXPECT_EQ(frames[77].a.swordRow, 17);  // one frame after a roll that did not pass
    EXPECT_EQ(frames[78].a.swordRow, 14);
    EXPECT_EQ(frames[77].a.zoneRow[2], 16);

    StartBout(25, 31);
    frames = RunFrames(90, {"Q", "H"});
    EXPECT_EQ(frames[76].a.pos, 15);  // 10 columns back
    EXPECT_EQ(frames[77].a.action, Action::debout);
    EXPECT_EQ(frames[2].a.frame, Picture::roulade6);
    EXPECT_EQ(frames[60].a.frame, Picture::roulade1);
  });
}

TEST(DuelMoves, JumpIsBeheadableOnlyOnItsWayDown) {
  DuelSession run;
  run.Run([] {
    StartBout(10, 30);
    auto frames = RunFrames(95, {"A"});
    for (int k = 0; k <= 90; ++k) {
      const Fighter& a = frames[static_cast<size_t>(k)].a;
      EXPECT_EQ(a.decapitable, k >= 61 && k <= 80) << k;
      EXPECT_EQ(a.zoneRow[4], a.zoneRow[3]) << k;
      EXPECT_TRUE(a.busy) << k;
      EXPECT_EQ(a.pos, 10);
    }
    EXPECT_EQ(frames[30].a.frame, Picture::saut2);
    EXPECT_EQ(frames[30].a.zoneCol[4], 11);
    EXPECT_EQ(frames[70].a.zoneCol[4], 11);  // the column after its own, in both facings
    EXPECT_EQ(frames[91].a.action, Action::debout);
    EXPECT_FALSE(frames[91].a.busy);
  });
}

// A movement hands over to an attack in the frame the key asks for it.
TEST(DuelMoves, AttacksStartInTheSameFrame) {
  DuelSession run;
  run.Run([] {
    struct Case {
      std::vector<std::string_view> keys;
      Action attack;
      Picture picture;  // at k = 0
      int move;             // columns moved in that frame
    };
    for (const Case& c : {Case{{"A", "Space"}, Action::cou, Picture::saut1, 0},
                          Case{{"Q", "Space"}, Action::genou, Picture::genou1, 0},
                          Case{{"J", "Space"}, Action::devant, Picture::devant1, 0},
                          Case{{"H", "Space"}, Action::decapite, Picture::none, 0}}) {
      StartBout(10, 30);
      game.a.frame = Picture::none;
      testing::HoldKeys(c.keys);
      RunFrame();
      EXPECT_EQ(game.a.action, c.attack);
      EXPECT_EQ(game.a.actionStart, game.frameCounter);
      EXPECT_TRUE(game.a.busy);
      EXPECT_EQ(game.a.frame, c.picture) << c.attack;
      EXPECT_EQ(game.a.pos, 10 + c.move);
    }
  });
}

TEST(DuelMoves, WalkingInIgnoresTheAttackKey) {
  DuelSession run;
  run.Run([] {
    testing::StartRound(GameMode::vs, StageName::trone);
    testing::HoldKeys({"Space", "RightShift"});
    for (int i = 0; i < 40; ++i) RunFrame();
    for (const Fighter* f : {&game.a, &game.b}) EXPECT_EQ(Text(f->action).rfind("avance", 0), 0u) << f->action;
    EXPECT_EQ(game.a.pos, 4);  // k = 0, 19, 37
    EXPECT_EQ(game.b.pos, 33);
  });
}

TEST(DuelGuards, RiseLatchAndTurnIntoAttacks) {
  DuelSession run;
  run.Run([] {
    // Head guard, player A: old picture for two frames, a step back at k = 2,
    // the guard up at k = 11 (the word itself from the next choice on).
    StartBout(15, 30);
    testing::HoldKeys({"A", "H"});
    std::vector<Snapshot> frames;
    for (int i = 0; i < 14; ++i) {
      RunFrame();
      frames.push_back({game.frameCounter, game.a, game.b, game.orientation});
    }
    EXPECT_EQ(frames[1].a.frame, Picture::debout);
    EXPECT_EQ(frames[2].a.frame, Picture::marche1);
    EXPECT_EQ(frames[2].a.pos, 14);
    EXPECT_EQ(frames[10].a.action, Action::protegeH1);
    EXPECT_TRUE(frames[10].a.busy);
    EXPECT_EQ(frames[11].a.action, Action::protegeH1);
    EXPECT_EQ(frames[11].a.frame, Picture::protegeH);
    EXPECT_TRUE(frames[11].a.protegeHHeld);
    EXPECT_FALSE(frames[11].a.busy);
    EXPECT_EQ(frames[12].a.action, Action::protegeH);
    // The held guard with the attack key: the spider spin in the same frame.
    testing::HoldKeys({"A", "H", "Space"});
    RunFrame();
    EXPECT_EQ(game.a.action, Action::araignee);
    EXPECT_EQ(game.a.frame, Picture::toile1);
    // Body guard: A's is up after 5 frames, B's after 10, each then held at once.
    StartBout(10, 25);
    testing::HoldKeys({"A", "J", "Up", "Left"});
    for (int k = 0; k < 12; ++k) {
      RunFrame();
      EXPECT_EQ(game.a.action, k >= 6 ? Action::protegeD : Action::protegeD1) << k;
      EXPECT_EQ(game.b.action, k >= 11 ? Action::protegeD : Action::protegeD1) << k;
    }
    EXPECT_TRUE(game.b.protegeDHeld);
    EXPECT_FALSE(game.a.decapitable);
  });
}

// Head guard, body guard, head guard again: the latch skips the rising and its step back.
TEST(DuelGuards, ARisenGuardIsTakenAgainAtOnce) {
  DuelSession run;
  run.Run([] {
    StartBout(15, 30);
    testing::HoldKeys({"A", "H"});
    for (int i = 0; i < 15; ++i) RunFrame();
    testing::HoldKeys({"A", "J"});
    for (int i = 0; i < 10; ++i) RunFrame();
    EXPECT_EQ(game.a.action, Action::protegeD);
    testing::HoldKeys({"A", "H"});
    RunFrame();
    EXPECT_EQ(game.a.action, Action::protegeH);
    EXPECT_EQ(game.a.pos, 14);  // only the first rising stepped back
  });
}

// A forward roll under a jump passes, then both fighters turn round together
// and the orientation flips once.
TEST(DuelTurnAround, BothFightersTurnAndTheOrientationFlipsOnce) {
  DuelSession run;
  run.Run([] {
    StartBout(10, 16);
    auto frames = RunFrames(120, {"Q", "J", "Up"});
    int flips = 0;
    for (size_t i = 1; i < frames.size(); ++i) flips += frames[i].orientation != frames[i - 1].orientation;
    EXPECT_EQ(flips, 1);
    EXPECT_EQ(frames[77].a.action, Action::retourne);
    EXPECT_EQ(frames[77].b.action, Action::retourne);
    EXPECT_EQ(frames[77].a.pos, 22);
    EXPECT_EQ(frames[107].orientation, Orientation::normal);
    EXPECT_EQ(frames[108].orientation, Orientation::inverse);
    EXPECT_EQ(frames[108].a.action, Action::deboutR);
    EXPECT_EQ(frames[108].b.action, Action::deboutR);
    EXPECT_FALSE(frames[108].a.busy || frames[108].b.busy);
    // Now A faces left: its forward walk is to the left, with the "R" words.
    testing::HoldKeys({"H"});
    RunFrame();
    EXPECT_EQ(game.a.action, Action::avanceR);
    EXPECT_EQ(game.a.pos, 21);
  });
}

}  // namespace
}  // namespace duel

// The eight attacks of both fighters, each started from rest by its keys and
// played to its end: the strike frame, the reach, the row it aims at, the
// pictures at the edges of its phases, the word it ends in.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "duel/fighter.h"
#include "duel/frame.h"
#include "duel_testing.h"

namespace duel {
namespace {

using testing::DuelSession;

struct AttackCase {
  const char* name;
  Side side;
  std::vector<std::string_view> keys;
  const char* word;
  int strike;  // k of the one frame the point reaches out
  int reach;   // its column, as an offset from the fighter's position then
  int row;     // the sword row at the strike
  std::vector<std::pair<int, const char*>> pictures;
  int done;  // k at which the fighter is free again
  const char* endWord;
  int moved;  // columns towards the opponent at the end
};

void PrintTo(const AttackCase& c, std::ostream* os) { *os << c.name; }

class Attack : public ::testing::TestWithParam<AttackCase> {};

TEST_P(Attack, StrikesOnceAndEnds) {
  const AttackCase& c = GetParam();
  DuelSession run;
  run.Run([&] {
    testing::StartBout(10, 28);
    testing::HoldKeys(c.keys);
    std::vector<Fighter> seen;
    for (int i = 0; i <= c.done + 1; ++i) {
      RunFrame();
      if (i == 0) testing::HoldKeys({});
      seen.push_back(c.side == Side::A ? game.a : game.b);
    }
    const int start = c.side == Side::A ? 10 : 28;
    const int forward = c.side == Side::A ? 1 : -1;
    EXPECT_EQ(seen[0].action, c.word);
    for (int k = 0; k < c.done; ++k) {
      const Fighter& f = seen[static_cast<size_t>(k)];
      if (k == c.strike) {
        EXPECT_EQ(f.swordCol, OffsetColumn(f, c.reach)) << "strike";
        EXPECT_EQ(f.swordRow, c.row) << "strike";
      } else {
        // Out of the strike frame the point stays within the fighter's own columns.
        const int front = OffsetColumn(f, 4);
        EXPECT_TRUE(FacesRight(f) ? f.swordCol <= front : f.swordCol >= front) << k;
        if (c.reach > 4) {
          EXPECT_NE(f.swordCol, OffsetColumn(f, c.reach)) << k;
        }
      }
      EXPECT_TRUE(f.busy) << k;
      EXPECT_EQ(f.action, c.word) << k;
    }
    for (const auto& [k, picture] : c.pictures) EXPECT_EQ(seen[static_cast<size_t>(k)].frame, picture) << k;
    const Fighter& end = seen[static_cast<size_t>(c.done)];
    EXPECT_EQ(end.action, c.endWord);
    EXPECT_FALSE(end.busy);
    EXPECT_EQ(end.pos, start + c.moved * forward);
  });
}

using P = std::vector<std::pair<int, const char*>>;
const std::vector<std::string_view> kUpA{"A", "Space"}, kUpB{"Up", "RightShift"};

INSTANTIATE_TEST_SUITE_P(
    Duel, Attack,
    ::testing::Values(
        AttackCase{"NeckChopA", Side::A, kUpA, "cou", 61, 7, 16,
                   P{{5, "saut1"}, {6, "cou1"}, {31, "cou2"}, {61, "cou3"}, {80, "cou3"}, {81, "cou2"}}, 91,
                   "debout", 0},
        AttackCase{"NeckChopB", Side::B, kUpB, "cou", 61, 7, 16, P{{6, "cou1"}, {61, "cou3"}}, 91, "debout", 0},
        AttackCase{"BodyChopA", Side::A, {"J", "Space"}, "devant", 37, 6, 18,
                   P{{18, "devant1"}, {19, "devant2"}, {37, "devant3"}, {75, "devant2"}}, 91, "debout", 0},
        AttackCase{"BodyChopB", Side::B, {"Left", "RightShift"}, "devant", 41, 6, 18,
                   P{{20, "devant1"}, {21, "devant2"}, {40, "devant2"}, {41, "devant3"}, {80, "devant3"},
                     {81, "devant2"}},
                   91, "debout", 0},
        AttackCase{"LegChopA", Side::A, {"Q", "Space"}, "genou", 37, 7, 20,
                   P{{0, "genou1"}, {19, "genou2"}, {37, "genou3"}, {75, "genou2"}}, 91, "assis2", 0},
        AttackCase{"LegChopB", Side::B, {"Down", "RightShift"}, "genou", 41, 7, 20,
                   P{{20, "genou1"}, {21, "genou2"}, {41, "genou3"}, {81, "genou2"}}, 91, "assis2", 0},
        AttackCase{"SpiderSpinA", Side::A, {"A", "H", "Space"}, "araignee", 37, 5, 18,
                   P{{12, "toile1"}, {13, "toile2"}, {25, "toile3"}, {37, "toile4"}}, 49, "debout", 0},
        AttackCase{"SpiderSpinB", Side::B, {"Up", "Right", "RightShift"}, "araignee", 37, 5, 18,
                   P{{37, "toile4"}}, 49, "debout", 0},
        AttackCase{"KickA", Side::A, {"Q", "J", "Space"}, "coupdepied", 31, 5, 20,
                   P{{30, "pied1"}, {31, "pied2"}, {60, "pied2"}, {61, "pied1"}, {91, "debout"}}, 101, "debout", 0},
        AttackCase{"KickB", Side::B, {"Down", "Left", "RightShift"}, "coupdepied", 31, 5, 20, P{{31, "pied2"}},
                   101, "debout", 0},
        AttackCase{"HeadButtA", Side::A, {"A", "J", "Space"}, "coupdetete", 38, 4, 16,
                   P{{18, "tete1"}, {37, "tete2"}, {38, "tete2"}, {57, "tete1"}, {75, "debout"}}, 75, "debout", 0},
        AttackCase{"HeadButtB", Side::B, {"Up", "Left", "RightShift"}, "coupdetete", 38, 4, 16, P{{38, "tete2"}},
                   75, "debout", 0},
        AttackCase{"FlyingNeckChopA", Side::A, {"H", "Space"}, "decapite", 101, 6, 16,
                   P{{2, "retourne1"}, {11, "retourne2"}, {31, "retourne3"}, {61, "cou1"}, {71, "cou2"},
                     {81, "cou3"}, {101, "cou3"}, {102, "cou2"}, {116, "debout"}},
                   116, "debout", 6},
        AttackCase{"FlyingNeckChopB", Side::B, {"Right", "RightShift"}, "decapite", 101, 6, 16,
                   P{{101, "cou3"}}, 116, "debout", 6},
        AttackCase{"OverheadChopA", Side::A, {"Q", "H", "Space"}, "front", 46, 7, 15,
                   P{{6, "front1"}, {21, "front2"}, {46, "front3"}, {61, "front2"}}, 91, "debout", 0},
        AttackCase{"OverheadChopB", Side::B, {"Down", "Right", "RightShift"}, "front", 46, 7, 15,
                   P{{10, "debout"}, {11, "front1"}, {31, "front2"}, {46, "front3"}, {70, "front3"}, {71, "front2"}},
                   91, "debout", 0}),
    [](const ::testing::TestParamInfo<AttackCase>& info) { return info.param.name; });

// Both fighters in the same attack: neither strikes, and A's strike frame is
// heard once. Different attacks both strike.
TEST(DuelClash, SameAttacksMakeNoStrike) {
  for (bool same : {true, false}) {
    DuelSession run;
    run.Run([&] {
      testing::StartBout(10, 28);
      testing::HoldKeys(same ? std::vector<std::string_view>{"A", "Space", "Up", "RightShift"}
                             : std::vector<std::string_view>{"A", "Space", "Left", "RightShift"});
      for (int k = 0; k <= 61; ++k) {
        RunFrame();
        if (k == 0) testing::HoldKeys({});
        if (k == 41 && !same) {
          EXPECT_EQ(game.b.swordCol, OffsetColumn(game.b, 6));  // B's body chop strikes
        }
      }
      if (same) {
        EXPECT_EQ(game.a.swordCol, game.a.pos);
        EXPECT_EQ(game.b.swordCol, game.b.pos + 4);
        EXPECT_EQ(game.a.frame, "cou3");
      } else {
        EXPECT_EQ(game.a.swordCol, game.a.pos + 7);
      }
    });
    EXPECT_EQ(run.Sounds(), same ? std::vector<std::string>{"play ZELBORNE/sound/tombe.ogg"}
                                 : std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace duel

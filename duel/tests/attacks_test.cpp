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

// One attack by one side; every k below indexes the frames recorded from the one that read the
// keys, which is k 0.
struct AttackCase {
  const char* name;
  Side side;
  std::vector<std::string_view> keys;
  Action word;
  int strike;  // k of the one frame the point reaches out
  int reach;   // its column, as an offset from the fighter's position then
  int row;     // the sword row at the strike
  // Pairs of k and the picture expected then; frames not listed are not checked.
  std::vector<std::pair<int, Picture>> pictures;
  // The loop records up to k done + 1, so seen[done] always exists.
  int done;  // k at which the fighter is free again
  Action endWord;
  // Multiplied by +1 for A and −1 for B, e.g. FlyingNeckChopA ends at 10 + 6 = 16.
  int moved;  // columns towards the opponent at the end
};

// Lets gtest name a failing case by its name.
void PrintTo(const AttackCase& c, std::ostream* os) { *os << c.name; }

class Attack : public ::testing::TestWithParam<AttackCase> {};

TEST_P(Attack, StrikesOnceAndEnds) {
  const AttackCase& c = GetParam();
  DuelSession run;
  run.Run([&] {
    // A starts at column 10 and B at 28, the starts the position check below relies on.
    testing::StartBout(10, 28);
    testing::HoldKeys(c.keys);
    std::vector<Fighter> seen;
    for (int i = 0; i <= c.done + 1; ++i) {
      RunFrame();
      // The keys are released after the first frame, so each attack starts from one press and
      // plays out with no input.
      if (i == 0) testing::HoldKeys({});
      // Copies the whole fighter, so later frames do not change what was recorded.
      seen.push_back(c.side == Side::A ? game.a : game.b);
    }
    const int start = c.side == Side::A ? 10 : 28;
    // A starts on the left and moves right, so its forward is +1; B's is −1.
    const int forward = c.side == Side::A ? 1 : -1;
    // The frame that reads the keys already starts the attack.
    EXPECT_EQ(seen[0].action, c.word);
    for (int k = 0; k < c.done; ++k) {
      const Fighter& f = seen[static_cast<size_t>(k)];
      if (k == c.strike) {
        // Measured from the fighter's position in that same frame, e.g. NeckChopA at k 61 reaches
        // offset 7 on row 16.
        EXPECT_EQ(f.swordCol, OffsetColumn(f, c.reach)) << "strike";
        EXPECT_EQ(f.swordRow, c.row) << "strike";
      } else {
        // Out of the strike frame the point stays within the fighter's own columns.
        const int front = OffsetColumn(f, 4);
        // FacesRight picks the side on which the front bounds the point, so the check holds after
        // the fighters turn round.
        EXPECT_TRUE(FacesRight(f) ? f.swordCol <= front : f.swordCol >= front) << k;
        // A reach of 4 or less lies within the front bound, so only longer reaches can be told
        // apart from the rest of the swing.
        if (c.reach > 4) {
          EXPECT_NE(f.swordCol, OffsetColumn(f, c.reach)) << k;
        }
      }
      // Busy and the attack word hold on every frame before done, with no early release.
      EXPECT_TRUE(f.busy) << k;
      EXPECT_EQ(f.action, c.word) << k;
    }
    for (const auto& [k, picture] : c.pictures) EXPECT_EQ(seen[static_cast<size_t>(k)].frame, picture) << k;
    // At done the fighter is free and in its end word; leg chops end crouched in assis2.
    const Fighter& end = seen[static_cast<size_t>(c.done)];
    EXPECT_EQ(end.action, c.endWord);
    EXPECT_FALSE(end.busy);
    EXPECT_EQ(end.pos, start + c.moved * forward);
  });
}

using A = Action;
using P = std::vector<std::pair<int, Picture>>;
using Pic = Picture;
// The up key with each side's attack key, shared with the clash test below.
const std::vector<std::string_view> kUpA{"A", "Space"}, kUpB{"Up", "RightShift"};

// Each case is named after its name field; B's rows check fewer pictures, chiefly the strike
// frame. KickA shows debout at k 91 yet stays busy until 101.
INSTANTIATE_TEST_SUITE_P(
    Duel, Attack,
    ::testing::Values(
        AttackCase{"NeckChopA", Side::A, kUpA, A::cou, 61, 7, 16,
                   P{{5, Pic::saut1}, {6, Pic::cou1}, {31, Pic::cou2}, {61, Pic::cou3}, {80, Pic::cou3},
                     {81, Pic::cou2}},
                   91, A::debout, 0},
        AttackCase{"NeckChopB", Side::B, kUpB, A::cou, 61, 7, 16, P{{6, Pic::cou1}, {61, Pic::cou3}}, 91, A::debout, 0},
        AttackCase{"BodyChopA", Side::A, {"J", "Space"}, A::devant, 37, 6, 18,
                   P{{18, Pic::devant1}, {19, Pic::devant2}, {37, Pic::devant3}, {75, Pic::devant2}}, 91, A::debout, 0},
        AttackCase{"BodyChopB", Side::B, {"Left", "RightShift"}, A::devant, 41, 6, 18,
                   P{{20, Pic::devant1}, {21, Pic::devant2}, {40, Pic::devant2}, {41, Pic::devant3}, {80, Pic::devant3},
                     {81, Pic::devant2}},
                   91, A::debout, 0},
        AttackCase{"LegChopA", Side::A, {"Q", "Space"}, A::genou, 37, 7, 20,
                   P{{0, Pic::genou1}, {19, Pic::genou2}, {37, Pic::genou3}, {75, Pic::genou2}}, 91, A::assis2, 0},
        AttackCase{"LegChopB", Side::B, {"Down", "RightShift"}, A::genou, 41, 7, 20,
                   P{{20, Pic::genou1}, {21, Pic::genou2}, {41, Pic::genou3}, {81, Pic::genou2}}, 91, A::assis2, 0},
        AttackCase{"SpiderSpinA", Side::A, {"A", "H", "Space"}, A::araignee, 37, 5, 18,
                   P{{12, Pic::toile1}, {13, Pic::toile2}, {25, Pic::toile3}, {37, Pic::toile4}}, 49, A::debout, 0},
        AttackCase{"SpiderSpinB", Side::B, {"Up", "Right", "RightShift"}, A::araignee, 37, 5, 18,
                   P{{37, Pic::toile4}}, 49, A::debout, 0},
        AttackCase{"KickA", Side::A, {"Q", "J", "Space"}, A::coupdepied, 31, 5, 20,
                   P{{30, Pic::pied1}, {31, Pic::pied2}, {60, Pic::pied2}, {61, Pic::pied1}, {91, Pic::debout}}, 101,
                   A::debout, 0},
        AttackCase{"KickB", Side::B, {"Down", "Left", "RightShift"}, A::coupdepied, 31, 5, 20, P{{31, Pic::pied2}},
                   101, A::debout, 0},
        AttackCase{"HeadButtA", Side::A, {"A", "J", "Space"}, A::coupdetete, 38, 4, 16,
                   P{{18, Pic::tete1}, {37, Pic::tete2}, {38, Pic::tete2}, {57, Pic::tete1}, {75, Pic::debout}}, 75,
                   A::debout, 0},
        AttackCase{"HeadButtB", Side::B, {"Up", "Left", "RightShift"}, A::coupdetete, 38, 4, 16, P{{38, Pic::tete2}},
                   75, A::debout, 0},
        AttackCase{"FlyingNeckChopA", Side::A, {"H", "Space"}, A::decapite, 101, 6, 16,
                   P{{2, Pic::retourne1}, {11, Pic::retourne2}, {31, Pic::retourne3}, {61, Pic::cou1}, {71, Pic::cou2},
                     {81, Pic::cou3}, {101, Pic::cou3}, {102, Pic::cou2}, {116, Pic::debout}},
                   116, A::debout, 6},
        AttackCase{"FlyingNeckChopB", Side::B, {"Right", "RightShift"}, A::decapite, 101, 6, 16,
                   P{{101, Pic::cou3}}, 116, A::debout, 6},
        AttackCase{"OverheadChopA", Side::A, {"Q", "H", "Space"}, A::front, 46, 7, 15,
                   P{{6, Pic::front1}, {21, Pic::front2}, {46, Pic::front3}, {61, Pic::front2}}, 91, A::debout, 0},
        AttackCase{"OverheadChopB", Side::B, {"Down", "Right", "RightShift"}, A::front, 46, 7, 15,
                   P{{10, Pic::debout}, {11, Pic::front1}, {31, Pic::front2}, {46, Pic::front3}, {70, Pic::front3},
                     {71, Pic::front2}},
                   91, A::debout, 0}),
    [](const ::testing::TestParamInfo<AttackCase>& info) { return info.param.name; });

// Both fighters in the same attack: neither strikes, and A's strike frame is
// heard once. Different attacks both strike.
TEST(DuelClash, SameAttacksMakeNoStrike) {
  // Each pass runs in a new session, so its recorded sounds and state are separate.
  for (bool same : {true, false}) {
    DuelSession run;
    run.Run([&] {
      testing::StartBout(10, 28);
      // Same: both neck chops. Otherwise B does a body chop, keys Left and RightShift.
      testing::HoldKeys(same ? std::vector<std::string_view>{"A", "Space", "Up", "RightShift"}
                             : std::vector<std::string_view>{"A", "Space", "Left", "RightShift"});
      for (int k = 0; k <= 61; ++k) {
        RunFrame();
        if (k == 0) testing::HoldKeys({});
        // k 41 is BodyChopB's strike frame, at offset 6.
        if (k == 41 && !same) {
          EXPECT_EQ(game.b.swordCol, OffsetColumn(game.b, 6));  // B's body chop strikes
        }
      }
      // After frame 61, neck chop's strike frame, neither point has reached out: A's is at its
      // position and B's 4 columns on.
      if (same) {
        EXPECT_EQ(game.a.swordCol, game.a.pos);
        EXPECT_EQ(game.b.swordCol, game.b.pos + 4);
        EXPECT_EQ(game.a.frame, Picture::cou3);
      } else {
        // A faces right, so its neck chop's reach of 7 is pos + 7.
        EXPECT_EQ(game.a.swordCol, game.a.pos + 7);
      }
    });
    // The sounds are read after the run; only the same-attack pass plays one sound.
    EXPECT_EQ(run.Sounds(), same ? std::vector<std::string>{"play ZELBORNE/sound/tombe.ogg"}
                                 : std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace duel

// The race step on scripted keys: typing, the check and its boost,
// friction, drift, the camera's wrap and the end of the race.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "quizrace/race.h"

namespace quizrace {
namespace {

// Builds a table with no file: each answer becomes a question named q plus its number, in order,
// and maxAnswerLength is the digit count past which typing is cleared.
QuestionTable Table(std::initializer_list<int> answers, int maxAnswerLength = 4) {
  QuestionTable table;
  table.maxAnswerLength = maxAnswerLength;
  for (int a : answers) table.questions.push_back({"q" + std::to_string(a), a});
  return table;
}

// Marks each listed digit as held for this frame, indexed by the digit; an empty list means no
// keys.
FrameKeys Digits(std::initializer_list<int> held) {
  FrameKeys keys;
  for (int d : held) keys.digit[static_cast<std::size_t>(d)] = true;
  return keys;
}

// Steps one frame per entry of `frames` and gives the answer text after each.
std::vector<std::string> Typed(RaceState& race, const QuestionTable& table, const std::vector<FrameKeys>& frames) {
  std::vector<std::string> shown;
  for (const FrameKeys& keys : frames) {
    AdvanceRace(race, table, keys, [] { return 0.0; });
    shown.push_back(race.answerText);
  }
  return shown;
}

TEST(RaceStart, CarAndViewStartAtTheLeftOfTheRoad) {
  RaceState race;
  EXPECT_EQ(race.car().x, 10);
  EXPECT_EQ(race.car().y, 60);
  EXPECT_EQ(race.car().speed, 2);
  EXPECT_EQ(race.car().degrees, 270);
  FollowCamera(race);
  EXPECT_EQ(race.cameraX, 0);
  EXPECT_EQ(race.cameraY, 0);
}

// A held digit types once: frames 2 and 3 add nothing and the key-free frame lets it go. Digits
// held together go in by key index, so 3 and 1 add "13"; no check ever matches 99999.
TEST(RaceTyping, EachPressAddsItsDigitOnceInKeyOrder) {
  RaceState race;
  const QuestionTable table = Table({99999});
  EXPECT_EQ(Typed(race, table, {Digits({4}), Digits({4}), Digits({4}), {}, Digits({4}), Digits({3, 1})}),
            (std::vector<std::string>{"4", "4", "4", "4", "44", "4413"}));
}

// Backspace acts before its frame's digits: with 5 held too, the frame ends on "5".
TEST(RaceTyping, BackspaceEmptiesTheAnswerEveryFrameItIsHeld) {
  RaceState race;
  const QuestionTable table = Table({99999});
  FrameKeys backspace;
  backspace.backspace = true;
  FrameKeys backspaceAndFive = Digits({5});
  backspaceAndFive.backspace = true;
  EXPECT_EQ(Typed(race, table, {Digits({1}), Digits({2}), backspace, backspace, backspaceAndFive, backspace}),
            (std::vector<std::string>{"1", "12", "", "", "5", ""}));
}

// With a longest answer of 2, "123" is still shown in its own frame and emptied in the next,
// key-free one.
TEST(RaceTyping, AnAnswerPastTheLongestIsShownOneFrameThenCleared) {
  RaceState race;
  const QuestionTable table = Table({99}, 2);
  EXPECT_EQ(Typed(race, table, {Digits({1}), Digits({2}), Digits({3}), {}, Digits({4})}),
            (std::vector<std::string>{"1", "12", "123", "", "4"}));
}

// The race starts on the first question, answer 12, so typing it needs no draw; only the third
// frame, with no question active, takes one.
TEST(RaceCheck, RightAnswerBoostsInTheFrameOfItsLastDigitAndAsksAgainNextFrame) {
  RaceState race;
  const QuestionTable table = Table({12, 7, 5});
  std::vector<double> draws = {0.5};
  auto rnd = [&draws] {
    const double v = draws.front();
    draws.erase(draws.begin());
    return v;
  };
  EXPECT_FALSE(AdvanceRace(race, table, Digits({1}), rnd));
  EXPECT_FLOAT_EQ(race.car().speed, 2 - 0.003f);
  EXPECT_FALSE(AdvanceRace(race, table, Digits({2}), rnd));
  EXPECT_EQ(race.answerText, "");
  EXPECT_EQ(race.questionActive, 0);
  EXPECT_FLOAT_EQ(race.car().speed, 2 - 0.006f + 0.5f);
  EXPECT_FALSE(AdvanceRace(race, table, {}, rnd));
  EXPECT_EQ(race.currentQuestion, 2);  // floor(0.5 * 3) + 1
  EXPECT_EQ(race.questionActive, 1);
  EXPECT_TRUE(draws.empty());
}

TEST(RaceCheck, ChoiceCoversEveryQuestion) {
  const QuestionTable table = Table({1, 2, 3});
  // A draw maps to floor(draw x 3) + 1: 0.34 gives floor(1.02) + 1 = 2, and 0.999999 gives 3.
  for (auto [draw, expected] : {std::pair{0.0, 1}, {0.34, 2}, {0.999999, 3}}) {
    RaceState race;
    race.questionActive = 0;
    AdvanceRace(race, table, {}, [draw = draw] { return draw; });
    EXPECT_EQ(race.currentQuestion, expected) << draw;
  }
}

// The draw 0.9 picks question 2 (floor(1.8) + 1), whose answer 0 matches the empty text in that
// same frame: 2 - 0.003 + 0.5 = 2.497.
TEST(RaceCheck, AnswerZeroIsSolvedByTheEmptyAnswerWhenChosen) {
  RaceState race;
  race.questionActive = 0;
  const QuestionTable table = Table({5, 0});
  AdvanceRace(race, table, {}, [] { return 0.9; });
  EXPECT_EQ(race.questionActive, 0);
  EXPECT_FLOAT_EQ(race.car().speed, 2.497f);
}

// With no questions the active flag stays 1 and nothing is drawn or boosted; only friction acts.
TEST(RaceCheck, WithoutQuestionsNothingIsAskedOrChecked) {
  RaceState race;
  const QuestionTable none;
  EXPECT_EQ(Typed(race, none, {Digits({0})}), std::vector<std::string>{"0"});
  EXPECT_EQ(race.questionActive, 1);
  EXPECT_FLOAT_EQ(race.car().speed, 1.997f);
}

TEST(RaceMovement, FrictionStopsTheCarAndTheDriftWithIt) {
  RaceState race;
  const QuestionTable table = Table({5});
  int frames = 0;
  while (race.car().speed > 0) {
    AdvanceRace(race, table, {}, [] { return 0.0; });
    ++frames;
  }
  EXPECT_EQ(frames, 667);  // 2 / 0.003, the last step clamped at 0
  const Car stopped = race.car();
  const int index = race.driftIndex;
  for (int i = 0; i < 50; ++i) AdvanceRace(race, table, {}, [] { return 0.0; });
  EXPECT_EQ(race.car().speed, 0);
  EXPECT_EQ(race.car().x, stopped.x);
  EXPECT_EQ(race.car().y, stopped.y);
  EXPECT_EQ(race.driftIndex, index);
}

// At speed 5 the car keeps 5 - 999 x 0.003 = 2.003 after 999 frames, so the drift runs its whole
// cycle: y sinks to 80, rises to 59, and the next frame wraps to index 1 and y 60.
TEST(RaceMovement, CarMovesRightBySpeedAndDriftsDownThenUpOnePixelACycle) {
  RaceState race;
  race.car().speed = 5;  // stays above 0 for the whole cycle
  const QuestionTable table = Table({99999});
  float lowest = race.car().y, highest = race.car().y;
  const float x0 = race.car().x;
  for (int frame = 1; frame <= 999; ++frame) {
    AdvanceRace(race, table, {}, [] { return 0.0; });
    lowest = std::max(lowest, race.car().y);
    highest = std::min(highest, race.car().y);
  }
  EXPECT_EQ(race.driftIndex, 999);
  EXPECT_EQ(race.car().y, 59);
  EXPECT_EQ(lowest, 80);
  EXPECT_EQ(highest, 59);
  EXPECT_NEAR(race.car().x - x0, 999 * (5 - 0.003 * 500), 1);  // speed falls linearly
  AdvanceRace(race, table, {}, [] { return 0.0; });
  EXPECT_EQ(race.driftIndex, 1);  // entry 1000 is never used
  EXPECT_EQ(race.car().y, 60);
}

TEST(RaceCamera, FollowsTheCarAndJumpsBackPastTheWrapPoint) {
  struct Step {
    float carX, carY;
    int cameraX, cameraY;
    float carXAfter;
  };
  // The camera sits 300 left of and 100 above the car, never below 0 (1000.4 and 150 give 700 and
  // 50); past 1800.4 the car goes back to x 300 while the camera keeps 1501 until the next call.
  for (const Step& s : {Step{250, 60, 0, 0, 250}, Step{1000.4f, 150, 700, 50, 1000.4f},
                        Step{1800.4f, 60, 1500, 0, 1800.4f}, Step{1801.4f, 60, 1501, 0, 300}}) {
    RaceState race;
    race.car().x = s.carX;
    race.car().y = s.carY;
    FollowCamera(race);
    EXPECT_EQ(race.cameraX, s.cameraX) << s.carX;
    EXPECT_EQ(race.cameraY, s.cameraY) << s.carX;
    EXPECT_EQ(race.car().x, s.carXAfter) << s.carX;
  }
  RaceState race;
  race.car().x = 1801.4f;
  FollowCamera(race);
  FollowCamera(race);
  EXPECT_EQ(race.cameraX, 0);  // the view follows one frame later
}

// Each even frame solves question 7, so the 23rd boost lands on frame 44: 2 + 23 x 0.5 - 45 x
// 0.003 = 13.365 passes 13, while 22 boosts leave 2 + 11 - 43 x 0.003 = 12.871.
TEST(RaceEnd, FromTheStartTakesTwentyThreeQuickAnswers) {
  RaceState race;
  const QuestionTable table = Table({7});
  int answers = 0;
  for (int frame = 0; frame < 1000; ++frame) {
    // Press on even frames, release on odd ones: the fastest typing there is.
    const bool press = frame % 2 == 0;
    const float before = race.car().speed;
    const bool ended = AdvanceRace(race, table, press ? Digits({7}) : FrameKeys{}, [] { return 0.0; });
    answers += race.car().speed > before;
    if (ended) break;
  }
  EXPECT_EQ(answers, 23);
  EXPECT_GT(10 * race.car().speed, 130);
}

TEST(RaceEnd, TheLimitIsPassedNotReached) {
  const QuestionTable table = Table({99999});
  // The two speeds lie one 0.003 friction step either side of 13: 13.003 does not end the race in
  // one frame, and 13.004 does.
  for (auto [speed, ends] : {std::pair{13.003f, false}, {13.004f, true}}) {
    RaceState race;
    race.car().speed = speed;
    EXPECT_EQ(AdvanceRace(race, table, {}, [] { return 0.0; }), ends) << speed;
  }
}

}  // namespace
}  // namespace quizrace

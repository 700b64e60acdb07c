// The question file as a table of small files: what each gives, and that a
// bad one leaves an empty table with a reason for the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/harness/scratch_dir.h"
#include "platform/v2/files.h"
#include "quizrace/questions.h"

namespace quizrace {
namespace {

namespace fs = std::filesystem;

using Pairs = std::vector<std::pair<std::string, int>>;

struct Case {
  const char* name;
  const char* content;  // null: no file at all
  int maxAnswerLength;
  Pairs questions;
  const char* problem;  // part of the reason for an empty table
};

// A question line longer than the item reader's limit: its tail is read as
// the answer, which is no number.
const std::string kOverlong = " 4\n 2\nSides on a hexagon?\n 6\n" + std::string(5000, 'x') + "?\n 8\n";

// A question line cut at the limit whose tail is a lone 0.
const std::string kCutBeforeZero = " 4\n 1\n" + std::string(4096, 'x') + "0\n";

const Case kCases[] = {
    {"CrLfLinesOneAndTwoLinePairs", " 4\r\n 3\r\n1 + 2 = , 3\r\nLegs on a spider? \r\n 8\r\n\"a, b\",  12\r\n", 4,
     {{"1 + 2 = ", 3}, {"Legs on a spider? ", 8}, {"a, b", 12}}, ""},
    {"QuotedTextKeepsCommasAndDropsTheRest", "2\n1\n\"x, y, z\" tail,5\n", 2, {{"x, y, z", 5}}, ""},
    {"NumbersWithPointOrExponentAreRounded", "3.6\n3\nq1,12.5\nq2,13.5\nq3,1.5E1\n", 4,
     {{"q1", 12}, {"q2", 14}, {"q3", 15}}, ""},
    {"ShortCountReadsOnlyThatMany", "2\n1\nfirst,1\nsecond,2\n", 2, {{"first", 1}}, ""},
    {"CountBeyondThePairsKeepsTheWholeOnes", "2\n5\nfirst,1\nsecond,2\n", 2, {{"first", 1}, {"second", 2}}, ""},
    {"PairWithoutItsAnswerIsDropped", "2\n2\nfirst,1\nsecond\r\n", 2, {{"first", 1}}, ""},
    // An answer that is no number would read as 0, which the empty answer
    // solves; a written 0 stays a 0.
    {"AnswersThatAreNoNumbersAreDropped",
     " 4\n 5\nLegs on a spider?\n eight\nSides on a hexagon?\n 6\nq3,\nZero?,0\n\"Quoted\",\"8\"\n", 4,
     {{"Sides on a hexagon?", 6}, {"Zero?", 0}}, ""},
    {"NoAnswerIsANumber", " 4\n 2\nLegs on a spider?\n eight\nSides on a hexagon?\n six\n", 0, {},
     "data/m.txt has no number for an answer"},
    {"OverlongQuestionIsDropped", kOverlong.c_str(), 4, {{"Sides on a hexagon?", 6}}, ""},
    {"ZeroTailOfACutQuestionIsDropped", kCutBeforeZero.c_str(), 0, {}, "has no number for an answer"},
    {"ZeroCountIsRefused", "2\n0\nfirst,1\n", 0, {}, "bad count (0)"},
    {"NegativeCountIsRefused", "2\n-3\nfirst,1\n", 0, {}, "bad count (-3)"},
    {"CountTheFileCannotHoldIsRefused", "2\n100000000\nfirst,1\n", 0, {}, "bad count (100000000)"},
    {"EmptyFile", "", 0, {}, "data/m.txt is empty"},
    {"HeaderWithoutQuestions", " 4\r\n 3\r\n", 0, {}, "holds no whole question"},
    {"MissingFile", nullptr, 0, {}, "data/m.txt not found"},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LoadQuestionsTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { fs::create_directory(dir_ / "data"); }
  plat::harness::ScratchDir dir_{plat::harness::ScratchDir::kEnter};
};

TEST_P(LoadQuestionsTest, ReadsTheFile) {
  const Case& c = GetParam();
  if (c.content) dir_.Write("data/m.txt", c.content);

  const QuestionTable table = LoadQuestions();

  Pairs got;
  for (const Question& q : table.questions) got.emplace_back(q.text, q.answer);
  EXPECT_EQ(got, c.questions);
  if (c.questions.empty()) {
    EXPECT_NE(table.problem.find(c.problem), std::string::npos) << table.problem;
  } else {
    EXPECT_EQ(table.problem, "");
    EXPECT_EQ(table.maxAnswerLength, c.maxAnswerLength);
    EXPECT_EQ(table.At(table.questionCount()).text, c.questions.back().first);
  }
  // The file number is given back on every road, a failed open included.
  EXPECT_EQ(plat::v2::FreeFile(), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, LoadQuestionsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An answer that reads as 0 stays only when it is written wholly as a
// number; anything else would be solved by the empty answer.
TEST(LoadQuestions, AZeroAnswerStaysOnlyWhenWrittenWhollyAsANumber) {
  const struct {
    const char* item;
    bool kept;
  } items[] = {
      {"0", true},          {" 0  ", true},      {"-0.4", true},  {"+0", true},        {".4", true},
      {"0.0", true},        {"0e5", true},       {"0D-2\r", true},
      {"0 apples?", false}, {"0W", false},       {"\"0\"", false}, {" \"0\" ", false}, {"0e", false},
      {"0.0.0", false},     {"00:00", false},    {"-", false},    {".", false},        {"", false},
  };
  for (const auto& c : items) {
    plat::harness::ScratchDir dir(plat::harness::ScratchDir::kEnter);
    fs::create_directory("data");
    dir.Write("data/m.txt", std::string(" 4\n 1\nZero?,") + c.item + "\n");
    const QuestionTable table = LoadQuestions();
    if (c.kept) {
      ASSERT_EQ(table.questionCount(), 1) << c.item;
      EXPECT_EQ(table.At(1).answer, 0) << c.item;
    } else {
      EXPECT_EQ(table.questionCount(), 0) << c.item;
      EXPECT_NE(table.problem.find("has no number for an answer"), std::string::npos) << c.item;
    }
  }
}

}  // namespace
}  // namespace quizrace

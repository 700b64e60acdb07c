// The game as a player meets it, headless on the virtual clock: in-process
// for what single frames show, and the real binary from the title screen to
// the end screen.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/present.h"
#include "platform/harness/png.h"
#include "platform/harness/process.h"
#include "platform/harness/session.h"
#include "quizrace/pictures.h"
#include "quizrace/program.h"
#include "quizrace/questions.h"
#include "quizrace/tests/play_folder.h"

namespace quizrace {
namespace {

using plat::core::Frame;
using play::PlayFolder;
using play::TextAt;
namespace fs = std::filesystem;

constexpr const char* kTwoQuestions = " 2\r\n 2\r\n3 + 4 = , 7\r\nLegs on a spider? \r\n 8\r\n";

// The rows [top, bottom) of two pictures are alike.
bool SameRows(const Frame& a, const Frame& b, int top, int bottom) {
  if (a.width != b.width) return false;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.At(x, y) != b.At(x, y)) return false;
  return true;
}

Frame Load(const fs::path& picture) {
  Frame frame;
  EXPECT_TRUE(plat::harness::LoadPng(picture.string(), frame)) << picture;
  return frame;
}

// Runs the game in `folder` from an input script; keeps each race frame.
class InProcess {
 public:
  explicit InProcess(const PlayFolder& folder) : old_(fs::current_path()) { fs::current_path(folder.path()); }
  ~InProcess() { fs::current_path(old_); }

  int Run(const std::string& script) {
    plat::harness::Options options;
    options.face = plat::core::Face::kV2;
    options.timeLimit = 30;
    plat::harness::Session session(options);
    EXPECT_EQ(session.AddScript(script), "");
    session.OnFrame([this](const Frame& f) { frames.push_back(f); });
    return session.Run([] { QuizRaceMain(); });
  }

  std::vector<Frame> frames;

 private:
  fs::path old_;
};

TEST(QuizRaceProgram, TitleThenRaceFramesShowSpeedQuestionAndTypedAnswer) {
  PlayFolder folder(kTwoQuestions);
  InProcess game(folder);
  const std::string splash = (folder.path() / "splash.png").string();
  ASSERT_EQ(game.Run("at 0.4 screenshot " + splash +
                     "\nat 0.5 key Space\nat 0.8 key 9\nat 0.9 key Backspace\nat 1.2 key 7\nat 1.6 key Escape\n"),
            0);

  EXPECT_TRUE(SameRows(Load(splash), Load(folder.path() / "data" / "m.bmp"), 0, 200));
  ASSERT_GT(game.frames.size(), 50u);
  // The first frame shows the page not drawn yet; the second the first drawing.
  EXPECT_EQ(TextAt(game.frames[0], 10, 170, 13), std::string(13, ' '));
  EXPECT_EQ(TextAt(game.frames[1], 10, 170, 13), "Speed 20 km/h");
  EXPECT_EQ(TextAt(game.frames[1], 160, 170, 9), "3 + 4 =  ");

  bool wrongShown = false;
  int boosts = 0;
  for (std::size_t i = 2; i < game.frames.size(); ++i) {
    wrongShown = wrongShown || TextAt(game.frames[i], 160, 170, 9) == "3 + 4 = 9";
    const int before = std::atoi(TextAt(game.frames[i - 1], 58, 170, 3).c_str());
    const int now = std::atoi(TextAt(game.frames[i], 58, 170, 3).c_str());
    if (now > before) {
      ++boosts;
      EXPECT_TRUE(now - before == 4 || now - before == 5) << before << " -> " << now;
    }
  }
  EXPECT_TRUE(wrongShown);
  EXPECT_EQ(boosts, 1);  // 9 was wrong and erased; 7 was right
}

// A digit held as the focus goes was typed once: let go away from the
// window or held on through the return (the keyboard's repeats after it are
// no press), it types nothing more, and a right answer held on is taken
// once.
TEST(QuizRaceProgram, ADigitHeldIntoAFocusLossIsTypedOnce) {
  const auto heldOn = [](const std::string& digit) {
    std::string lines = "at 0.8 press " + digit + "\nat 1 focus-lost\n";
    for (double t = 1.7; t < 2.1; t += 0.04) lines += "at " + std::to_string(t) + " repeat " + digit + "\n";
    return lines + "at 2.2 release " + digit + "\n";
  };
  struct Case {
    const char* what;
    std::string keys;
    const char* shown;  // the question and the answer typed, at the end
    int boosts;
  };
  const Case cases[] = {
      {"a wrong digit let go away", "at 0.8 press 1\nat 1 focus-lost\nat 1.1 release 1\n", "3 + 4 = 1 ", 0},
      {"a wrong digit held on", heldOn("1"), "3 + 4 = 1 ", 0},
      {"the right answer held on", heldOn("7"), "3 + 4 =   ", 1},
  };
  for (const Case& c : cases) {
    PlayFolder folder(" 2\r\n 1\r\n3 + 4 = , 7\r\n");
    InProcess game(folder);
    ASSERT_EQ(game.Run("at 0.5 key Space\n" + c.keys + "at 2.5 key Escape\n"), 0);
    ASSERT_FALSE(game.frames.empty());
    EXPECT_EQ(TextAt(game.frames.back(), 160, 170, 10), c.shown) << c.what;
    int boosts = 0;  // the first frame shows the page not drawn yet
    for (std::size_t i = 2; i < game.frames.size(); ++i)
      boosts += std::atoi(TextAt(game.frames[i], 58, 170, 3).c_str()) >
                std::atoi(TextAt(game.frames[i - 1], 58, 170, 3).c_str());
    EXPECT_EQ(boosts, c.boosts) << c.what;
  }
}

// Without a question to ask, the race says why where the question would be
// and goes on: no key pressed, the car slows down.
TEST(QuizRaceProgram, WithoutQuestionsTheRaceSaysWhyAndGoesOn) {
  struct Case {
    const char* questions;  // the file, or null for none
    const char* message;
  };
  for (const Case& c : {Case{nullptr, "No questions: data/m.txt not found"},
                        // Answers that are no numbers would read as 0 and answer themselves.
                        Case{" 4\n 2\nLegs on a spider?\n eight\nSides on a hexagon?\n six\n",
                             "No questions: data/m.txt has no number for an answer"}}) {
    PlayFolder folder(c.questions);
    InProcess game(folder);
    ASSERT_EQ(game.Run("at 0.5 key Space\nat 1 key 5\nat 1.5 key Escape\n"), 0);
    const std::string message = c.message;
    const int cells = static_cast<int>(message.size()) + 1;
    // With no longest answer to allow, a digit shows for one frame.
    EXPECT_EQ(std::count_if(game.frames.begin(), game.frames.end(),
                            [&](const Frame& f) { return TextAt(f, 160, 170, cells) == message + "5"; }),
              1)
        << message;
    ASSERT_FALSE(game.frames.empty());
    EXPECT_EQ(TextAt(game.frames.back(), 160, 170, cells), message + " ");
    EXPECT_EQ(TextAt(game.frames.back(), 10, 170, 13), "Speed 17 km/h");
  }
}

TEST(QuizRaceBinary, RacesFromTheTitleToTheTimeOnTheEndScreen) {
  PlayFolder folder(" 1\r\n 1\r\n3 + 4 = , 7\r\n");
  // Every tenth of a second the right answer: each one gains 0.5 and
  // friction takes 0.03 in between, so the 24th passes 13 from 2.
  std::string script = "at 0.5 key Space\n";
  for (int i = 0; i < 30; ++i) script += "+0.1 key 7\n";
  script += "at 8 key Escape\n";
  folder.Write("race.script", script);

  plat::harness::ProgramRun run;
  run.program = QUIZRACE_BINARY;
  run.workdir = folder.path().string();
  run.env = {{"SUITE_HEADLESS", "1"},
             {"SUITE_SCRIPT", "race.script"},
             {"SUITE_SCREENSHOT", "0.3:title.png,7:end.png"},
             {"SUITE_TIME_LIMIT", "30"}};
  ASSERT_EQ(plat::harness::RunProgram(run), 0);

  const Frame backdrop = Load(folder.path() / "data" / "m.bmp");
  const Frame end = Load(folder.path() / "end.png");
  EXPECT_TRUE(SameRows(Load(folder.path() / "title.png"), backdrop, 0, 200));
  EXPECT_TRUE(SameRows(end, backdrop, 0, 165));
  EXPECT_EQ(TextAt(end, 160, 170, 15), "Your time 2 sec");  // the 24th answer at 2.9 s, 2.4 s in
}

// A FIFO named data/m.txt would hold the game in its open for ever: it is
// refused at once, the race says so, and Escape ends the game as usual.
TEST(QuizRaceBinary, AQuestionFileThatIsAFifoIsRefusedAndEscapeStillEnds) {
  PlayFolder folder(nullptr);
  ASSERT_EQ(::mkfifo((folder.path() / "data" / "m.txt").c_str(), 0600), 0);
  folder.Write("race.script", "at 0.5 key Space\nat 1.5 key Escape\n");

  plat::harness::ProgramRun run;
  run.program = QUIZRACE_BINARY;
  run.workdir = folder.path().string();
  run.env = {{"SUITE_HEADLESS", "1"},
             {"SUITE_SCRIPT", "race.script"},
             {"SUITE_SCREENSHOT", "1:race.png"},
             {"SUITE_TIME_LIMIT", "30"}};
  run.wallSeconds = 60;
  ASSERT_EQ(plat::harness::RunProgram(run), 0);
  const std::string message = "No questions: data/m.txt is not a file";
  EXPECT_EQ(TextAt(Load(folder.path() / "race.png"), 160, 170, static_cast<int>(message.size())), message);
}

TEST(QuizRaceData, QuestionFileLoadsWholeAndEveryQuestionFitsTheWindow) {
  const fs::path file = play::GeneratedData() / "m.txt";
  const QuestionTable table = LoadQuestions(file.string());
  ASSERT_EQ(table.problem, "");
  EXPECT_GE(table.questionCount(), 50);
  bool quotedComma = false;
  for (const Question& q : table.questions) {
    EXPECT_LE(static_cast<int>(std::to_string(q.answer).size()), table.maxAnswerLength) << q.text;
    EXPECT_LE(160 + 8 * static_cast<int>(q.text.size() + table.maxAnswerLength), 600) << q.text;
    EXPECT_NE(q.answer, 0) << q.text;  // the empty answer would solve it
    quotedComma = quotedComma || q.text.find(',') != std::string::npos;
  }
  EXPECT_TRUE(quotedComma);
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n') {
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "a line without CR at byte " << i;
    }
}

TEST(QuizRaceData, PicturesHaveTheirSizesTheRoadRepeatsAndTheCarIsCutOut) {
  std::vector<Frame> pictures;
  for (const PictureFile& f : kPictureFiles) {
    // The folder is spelt both ways in the table; the files sit in one.
    const std::string name = fs::path(f.file).filename().string();
    pictures.push_back(Load(play::GeneratedData() / name));
    EXPECT_EQ(pictures.back().width, f.width) << name;
    EXPECT_EQ(pictures.back().height, f.height) << name;
  }
  const Frame& road = pictures[kRoad];
  for (int y = 0; y < road.height; ++y)
    for (int x = 0; x + 1500 < road.width; ++x)
      ASSERT_EQ(road.At(x, y), road.At(x + 1500, y)) << x << "," << y;
  constexpr std::uint32_t kSeeThrough = 0xFFFF00FFu;
  const Frame& car = pictures[kCarPicture];
  EXPECT_EQ(car.At(0, 0), kSeeThrough);
  EXPECT_EQ(car.At(69, 43), kSeeThrough);
  EXPECT_NE(car.At(35, 25), kSeeThrough);
}

}  // namespace
}  // namespace quizrace

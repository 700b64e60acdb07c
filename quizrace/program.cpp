/*
 * Runs the game as a loop of stages, each function drawing one screen, reading Escape and
 * returning the next stage. All stages share one Program, whose workPage the screens flip every
 * frame.
 */
#include "quizrace/program.h"

#include "platform/v2/end.h"
#include "platform/v2/graphics.h"
#include "platform/v2/input.h"
#include "platform/v2/random.h"
#include "platform/v2/timing.h"
#include "quizrace/pictures.h"
#include "quizrace/questions.h"
#include "quizrace/race.h"
#include "quizrace/screens.h"

namespace quizrace {
namespace {

using namespace plat;
using namespace plat::v2;

constexpr ScanCode kEscape = 1;
constexpr ScanCode kBackspace = 14;
// Digit d from 1 to 9 is scan code kDigitOne + d - 1, so 9 is 10; 0 has its own code.
constexpr ScanCode kDigitOne = 2;  // "1" to "9" are 2 to 10
constexpr ScanCode kDigitZero = 11;

enum class Stage { Splash, Race, End, Leave };

struct Program {
  Pictures pictures;
  QuestionTable table;
  RaceState race;
  std::int32_t workPage = 0;
  double startTime = 0, frameTime = 0;
};

FrameKeys ReadKeys() {
  FrameKeys keys;
  keys.backspace = KeyDown(kBackspace) != 0;
  keys.digit[0] = KeyDown(kDigitZero) != 0;
  for (int d = 1; d <= 9; ++d) keys.digit[static_cast<std::size_t>(d)] = KeyDown(kDigitOne + d - 1) != 0;
  return keys;
}

Stage Splash(Program& p) {
  DrawSplash(p.pictures);
  Sleep();
  // The race clock starts after the splash, so the end time, the last race frame's Timer less
  // this, leaves the splash out.
  p.startTime = Timer();
  return Stage::Race;
}

Stage RaceFrame(Program& p) {
  p.frameTime = Timer();
  Sleep(10);
  FollowCamera(p.race);
  DrawRaceFrame(p.pictures, p.race, p.table, p.workPage);
  // The frame is drawn before this frame's keys move the car, and a race that ends here goes to
  // End even with Escape held.
  if (AdvanceRace(p.race, p.table, ReadKeys(), [] { return Rnd(); })) return Stage::End;
  return KeyDown(kEscape) ? Stage::Leave : Stage::Race;
}

Stage EndFrame(Program& p) {
  Sleep(100);
  DrawEndFrame(p.pictures, p.frameTime - p.startTime, p.workPage);
  return KeyDown(kEscape) ? Stage::Leave : Stage::End;
}

void Run() {
  // Seeds Rnd, which picks every question after the first.
  Randomize(Timer());
  ScreenRes(600, 200, 32, 2, kScreenWindow);
  Program p;  // the pictures, in the order of their table
  Sleep(100);
  p.table = LoadQuestions();
  Stage stage = Stage::Splash;
  while (stage != Stage::Leave) {
    switch (stage) {
      case Stage::Splash: stage = Splash(p); break;
      case Stage::Race: stage = RaceFrame(p); break;
      case Stage::End: stage = EndFrame(p); break;
      case Stage::Leave: break;
    }
  }
}  // the pictures are freed here

}  // namespace

void QuizRaceMain() {
  Run();
  EndProgram(0);
}

}  // namespace quizrace

// Keys as a fast typist and an impatient player give them: digits typed
// within one frame, and Escape pressed before the race has started.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/present.h"
#include "platform/harness/session.h"
#include "quizrace/program.h"
#include "quizrace/tests/play_folder.h"

namespace quizrace {
namespace {

using play::PlayFolder;
using play::TextAt;
namespace fs = std::filesystem;

struct Played {
  int status = 0;
  double seconds = 0;
  std::vector<plat::core::Frame> frames;
};

Played Play(const char* questions, const std::string& script) {
  PlayFolder folder(questions);
  const fs::path old = fs::current_path();
  fs::current_path(folder.path());
  Played played;
  {
    plat::harness::Options options;
    options.face = plat::core::Face::kV2;
    options.timeLimit = 30;
    plat::harness::Session session(options);
    EXPECT_EQ(session.AddScript(script), "");
    session.OnFrame([&](const plat::core::Frame& f) { played.frames.push_back(f); });
    played.status = session.Run([] { QuizRaceMain(); });
    played.seconds = session.Seconds();
  }
  fs::current_path(old);
  return played;
}

int LastSpeed(const Played& played) {
  if (played.frames.empty()) return -1;
  return std::atoi(TextAt(played.frames.back(), 58, 170, 3).c_str());
}

TEST(QuizRaceKeys, DigitsTypedWithinOneFrameAnswerInTheOrderTyped) {
  for (const char* answer : {"4321", "11", "90", "2020"}) {
    const std::string questions = std::string(" 4\n 1\nType it:, ") + answer + "\n";
    // A second of race: friction alone takes the speed from 20 to 17 km/h.
    const Played played =
        Play(questions.c_str(), std::string("at 0.5 key Space\nat 1 type ") + answer + "\nat 1.5 key Escape\n");
    EXPECT_EQ(played.status, 0);
    EXPECT_EQ(LastSpeed(played), 22) << answer;
  }
}

TEST(QuizRaceKeys, EscapePressedDuringStartUpEndsTheRaceInItsFirstFrame) {
  // The Escape typed during start-up ends the splash's wait for a key, as a
  // key typed ahead, also when it cuts the start-up's short pause; it ends
  // the race in its first frame.
  for (const char* escape : {"at 0 key Escape\n", "at 0.05 key Escape 0\n", "at 0.05 key Escape\n"}) {
    const Played played = Play(" 2\n 1\n3 + 4 = , 7\n", std::string(escape) + "at 0.5 key Space\n");
    EXPECT_EQ(played.status, 0) << escape;
    EXPECT_LE(played.frames.size(), 3u) << escape;
    EXPECT_LT(played.seconds, 0.5) << escape << "ended by the Escape, not the Space";
  }
}

TEST(QuizRaceKeys, EscapeTappedOnTheTitleEndsTheGameAtOnce) {
  // The title's wait for a key takes the press; the race's first frame looks
  // at the keys only after its pause, and still sees it.
  for (const char* escape : {"at 1 key Escape 0\n", "at 1 key Escape 0.005\n"}) {
    const Played played = Play(" 2\n 1\n3 + 4 = , 7\n", escape);
    EXPECT_EQ(played.status, 0) << escape;
    EXPECT_LE(played.frames.size(), 3u) << escape;
  }
}

}  // namespace
}  // namespace quizrace

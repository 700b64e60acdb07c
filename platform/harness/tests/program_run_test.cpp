// The real demo binaries driven headless through the SUITE_* settings:
// script in, screenshots, trace and exit status out.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "platform/harness/png.h"
#include "platform/harness/process.h"
#include "platform/harness/scratch_dir.h"

namespace {

using namespace plat;

class ProgramRun : public ::testing::Test {
 protected:
  int Run(const char* program, const std::string& script, std::map<std::string, std::string> env = {},
          std::vector<std::string> args = {}) {
    dir_.Write("input.txt", script);
    harness::ProgramRun run;
    run.program = program;
    run.args = std::move(args);
    run.workdir = dir_.path().string();
    run.env = {{"SUITE_HEADLESS", "1"}, {"SUITE_SCRIPT", "input.txt"}, {"SUITE_TRACE", "trace.txt"}};
    for (const auto& [name, value] : env) run.env[name] = value;
    return harness::RunProgram(run);
  }
  std::string Trace() const { return dir_.Read("trace.txt"); }
  core::Frame Png(const char* name) const {
    core::Frame f;
    EXPECT_TRUE(harness::LoadPng((dir_ / name).string(), f)) << name;
    return f;
  }

  harness::ScratchDir dir_;
};

TEST_F(ProgramRun, Face1DemoTakesKeysMouseAndSoundAndEndsAfterAKey) {
  int status = Run(DEMO1,
                   "at 0.5 press Right\n"
                   "at 1.0 release Right\n"
                   "at 1.5 click 50 60\n"
                   "at 2 key Space\n"
                   "at 2.5 screenshot mid.png\n"
                   "at 3 key Escape\n"
                   "at 4 key Enter\n",
                   {{"SUITE_SCREENSHOT", "end.png"}});
  EXPECT_EQ(status, 0);
  core::Frame mid = Png("mid.png");
  ASSERT_EQ(mid.width, 320);
  ASSERT_EQ(mid.height, 200);
  const std::uint32_t yellow = 0xFFFFFF55u, blue = 0xFF0000AAu;  // default palette 14 and 1
  EXPECT_EQ(mid.At(50, 60), yellow);
  EXPECT_EQ(mid.At(69, 79), yellow);
  EXPECT_EQ(mid.At(70, 80), blue);
  core::Frame end = Png("end.png");
  int prompt = 0;
  for (int x = 0; x < 200; ++x) prompt += end.At(x, 196) != blue;
  EXPECT_GT(prompt, 10);
  std::string trace = Trace();
  EXPECT_NE(trace.find("sound play demo_beep.wav"), std::string::npos) << trace;
  EXPECT_NE(trace.find("exit 0"), std::string::npos) << trace;
}

TEST_F(ProgramRun, Face2DemoFollowsTheMouseAndEndsWithItsStatus) {
  int status = Run(DEMO2,
                   "at 0.5 move 100 50\n"
                   "at 0.6 down left\n"
                   "at 1 screenshot d2.png\n"
                   "at 1.5 press Escape\n");
  EXPECT_EQ(status, 3);
  core::Frame shot = Png("d2.png");
  ASSERT_EQ(shot.width, 320);
  EXPECT_EQ(shot.At(100, 50), 0xFFFF0000u);  // the cross, red while the button is down
  EXPECT_EQ(shot.At(150, 90), 0xFF00FF00u);  // the box's corner
  EXPECT_EQ(shot.At(160, 100), 0xFF000000u);  // not filled
}

// The same demos in a real window (Xvfb), scripted on the virtual clock.
TEST_F(ProgramRun, BothDemosRunInARealWindow) {
#ifndef XVFB_RUN
  GTEST_SKIP() << "Xvfb is not installed";
#else
  const std::map<std::string, std::string> window = {
      {"SUITE_HEADLESS", "0"},     {"SUITE_CLOCK", "virtual"},  {"SDL_VIDEODRIVER", "x11"},
      {"SDL_AUDIODRIVER", "dummy"}, {"SUITE_SCREENSHOT", "end.png"},
      // SDL's X11 libraries leave allocations at exit that cannot be named.
      {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}};
  auto underXvfb = [](const char* demo) {
    return std::vector<std::string>{demo};
  };
  EXPECT_EQ(Run(XVFB_RUN,
                "at 0.5 press Right\n"
                "at 1.0 release Right\n"
                "at 2 key Space\n"
                "at 3 key Escape\n"
                "at 4 key Enter\n",
                window, underXvfb(DEMO1)),
            0);
  std::string trace = Trace();
  EXPECT_NE(trace.find("window open 320x200"), std::string::npos) << trace;
  EXPECT_NE(trace.find("sound play demo_beep.wav"), std::string::npos) << trace;
  EXPECT_NE(trace.find("exit 0"), std::string::npos) << trace;
  core::Frame end = Png("end.png");
  ASSERT_EQ(end.width, 320);
  EXPECT_EQ(end.At(225, 100), 0xFFFFFF55u);  // the box moved right while the key was held
  EXPECT_EQ(end.At(150, 100), 0xFF0000AAu);

  EXPECT_EQ(Run(XVFB_RUN, "at 0.5 move 100 50\nat 1 close\nat 1.5 press Escape\n", window, underXvfb(DEMO2)), 3);
  trace = Trace();
  EXPECT_NE(trace.find("window open 320x200"), std::string::npos) << trace;
#endif
}

// SDL falls back to its invisible offscreen driver when there is no display:
// a real run must end with a message instead of waiting where no one sees it.
TEST_F(ProgramRun, ARealRunWithoutADisplayEndsWithStatus1) {
  const std::map<std::string, std::string> noDisplay = {
      {"SUITE_HEADLESS", "0"}, {"SUITE_CLOCK", "virtual"}, {"SUITE_TIME_LIMIT", "5"},
      {"SDL_VIDEODRIVER", ""}, {"DISPLAY", ""},           {"WAYLAND_DISPLAY", ""}};
  EXPECT_EQ(Run(DEMO1, "at 1 key Escape\n", noDisplay), 1);
  EXPECT_EQ(Run(DEMO2, "at 1 key Escape\n", noDisplay), 1);
}

TEST_F(ProgramRun, AStuckRunEndsAtTheTimeLimitAndABadScriptIsRefused) {
  EXPECT_EQ(Run(DEMO2, "", {{"SUITE_TIME_LIMIT", "5"}}), 124);
  EXPECT_EQ(Run(DEMO2, "at 1 jump\n"), 2);
  EXPECT_EQ(Run(DEMO2, "", {{"SUITE_NUM_LOCK", "0"}}), 2);  // on or off, nothing else
  // A script that is no regular file is refused at once: a FIFO would
  // otherwise hold the program in its open for ever.
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  for (const char* script : {"fifo", "."}) {
    harness::ProgramRun run;
    run.program = DEMO2;
    run.workdir = dir_.path().string();
    run.env = {{"SUITE_HEADLESS", "1"}, {"SUITE_SCRIPT", script}};
    run.wallSeconds = 30;
    EXPECT_EQ(harness::RunProgram(run), 2) << script;
  }
}

}  // namespace

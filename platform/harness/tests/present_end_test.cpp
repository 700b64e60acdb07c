// What the window shows under each face's rules; runtime errors and the end.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/end.h"
#include "platform/core/error.h"
#include "platform/core/present.h"
#include "platform/harness/session.h"
#include "platform/v1/end.h"
#include "platform/v1/window.h"
#include "platform/v2/end.h"
#include "platform/v2/present.h"

namespace {

using namespace plat;

// A one-pixel screen whose colour the test sets.
class OnePixelScreen {
 public:
  OnePixelScreen() {
    core::SetScreenSource(
        [this](core::Frame& f) {
          f.width = f.height = 1;
          f.pixels.assign(1, colour_);
        },
        [this] { return changes_; });
  }
  ~OnePixelScreen() { core::SetScreenSource(nullptr, nullptr); }
  void Draw(std::uint32_t colour) {
    colour_ = colour;
    ++changes_;
  }

 private:
  std::uint32_t colour_ = 0xFF000000u;
  std::uint64_t changes_ = 0;
};

std::uint32_t Shown() { return core::ShownFrame().pixels.empty() ? 0 : core::ShownFrame().At(0, 0); }

TEST(Presentation, Face1IsAutomaticUntilTheFirstDisplayThenShowsOnlyPresentedFrames) {
  harness::Session session;
  OnePixelScreen screen;
  screen.Draw(0xFF111111u);
  EXPECT_EQ(Shown(), 0xFF111111u);
  v1::Display();
  screen.Draw(0xFF222222u);
  EXPECT_EQ(Shown(), 0xFF111111u);  // nothing new between Display calls
  v1::Display();
  EXPECT_EQ(Shown(), 0xFF222222u);
  EXPECT_EQ(session.Frames(), 2u);
  screen.Draw(0xFF333333u);
  core::SetAutomaticPresentation();  // as after EndProgramAfterKey
  EXPECT_EQ(Shown(), 0xFF333333u);
}

TEST(Presentation, Face2HoldsTheVisiblePageBetweenOutermostLockAndUnlock) {
  harness::Session session;
  OnePixelScreen screen;
  screen.Draw(0xFF0000FFu);
  EXPECT_EQ(Shown(), 0xFF0000FFu);
  v2::ScreenLock();
  v2::ScreenLock();
  screen.Draw(0xFF00FF00u);
  v2::ScreenUnlock();
  EXPECT_EQ(Shown(), 0xFF0000FFu);  // still held by the outer lock
  v2::ScreenUnlock();
  EXPECT_EQ(Shown(), 0xFF00FF00u);
  v2::ScreenUnlock();  // unbalanced: ignored
  screen.Draw(0xFFFF0000u);
  EXPECT_EQ(Shown(), 0xFFFF0000u);
}

TEST(RuntimeError, HeadlessReportContinuesAndAsksOncePerSubject) {
  harness::Session session;
  int asked = 0;
  core::SetErrorAsker([&](int, std::string_view) {
    ++asked;
    return true;
  });
  for (int frame = 0; frame < 3; ++frame) core::ReportRuntimeError(core::kErrorInvalidHandle, "Invalid handle", -5);
  core::ReportRuntimeError(core::kErrorInvalidHandle, "Invalid handle", -6);
  core::SetErrorAsker(nullptr);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(core::RuntimeErrorLog().size(), 4u);  // every occurrence is still reported
}

TEST(RuntimeError, WithoutAnAskerThePolicyDecidesAndEndEndsWithStatus1) {
  harness::Session session;
  EXPECT_EQ(session.Run([] { core::ReportRuntimeError(4, "Out of DATA"); }), 0);
  ASSERT_EQ(core::RuntimeErrorLog().size(), 1u);
  EXPECT_TRUE(core::RuntimeErrorLog()[0].continued);
  core::SetErrorAsker([](int, std::string_view) { return false; });
  EXPECT_EQ(session.Run([] { core::ReportRuntimeError(4, "Out of DATA"); }), 1);
  core::SetErrorAsker(nullptr);
}

TEST(ProgramEnd, StatusReachesTheHarnessAndEndHooksRunOnce) {
  harness::Session session;
  int hookRuns = 0;
  int id = core::AddEndHook([&](int) { ++hookRuns; });
  EXPECT_EQ(session.Run([] { v2::EndProgram(3); }), 3);
  EXPECT_EQ(session.Run([] { v1::EndProgram(); }), 0);
  core::RemoveEndHook(id);
  EXPECT_EQ(hookRuns, 2);
  EXPECT_EQ(session.TraceOf("exit"), (std::vector<std::string>{"3", "0"}));
}

}  // namespace

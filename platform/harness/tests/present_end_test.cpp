// What the window shows under each face's rules; runtime errors and the end.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/end.h"
#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/core/present.h"
#include "platform/core/pump.h"
#include "platform/harness/scratch_dir.h"
#include "platform/harness/session.h"
#include "platform/v1/end.h"
#include "platform/v1/graphics.h"
#include "platform/v1/input.h"
#include "platform/core/window.h"
#include "platform/v1/window.h"
#include "platform/v2/end.h"
#include "platform/v2/files.h"
#include "platform/v2/present.h"

namespace {

using namespace plat;

// A one-pixel screen whose colour the test sets.
class OnePixelScreen {
 public:
  // Registers a pixel source and a change count that Draw raises on each call. Both lambdas
  // capture this, so the destructor must unregister them before the screen goes away.
  OnePixelScreen() {
    core::SetScreenSource(
        [this](core::Frame& f) {
          // Every frame built from this source is 1×1, filled with the colour last drawn.
          f.width = f.height = 1;
          f.pixels.assign(1, colour_);
        },
        [this] { return changes_; });
  }
  // Clears both callbacks so core keeps no pointer into a destroyed screen.
  ~OnePixelScreen() { core::SetScreenSource(nullptr, nullptr); }
  void Draw(std::uint32_t colour) {
    colour_ = colour;
    ++changes_;
  }

 private:
  // Starts as opaque black, so a frame taken before any Draw still has a defined colour.
  std::uint32_t colour_ = 0xFF000000u;
  std::uint64_t changes_ = 0;
};

// Returns 0 while nothing has been shown, instead of reading pixel (0,0) of an empty frame. Every
// colour these tests draw has alpha FF, so 0 never matches a real picture.
std::uint32_t Shown() { return core::ShownFrame().pixels.empty() ? 0 : core::ShownFrame().At(0, 0); }

// Before the first Display, a draw shows at once. After it, 0xFF222222 waits for the next Display,
// and Frames counts 2 by then. Turning automatic presentation back on shows 0xFF333333 with no
// Display.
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

// 0xFF222222 is overdrawn by 0xFF333333 before the second Display, so the harness only receives
// the pictures present at each Display and at the outer unlock.
TEST(Presentation, EachFinishedFrameReachesTheHarnessAsShown) {
  harness::Session session;
  OnePixelScreen screen;
  std::vector<std::uint32_t> frames;
  session.OnFrame([&](const core::Frame& f) { frames.push_back(f.At(0, 0)); });
  screen.Draw(0xFF111111u);
  v1::Display();
  screen.Draw(0xFF222222u);  // half-drawn, never presented
  screen.Draw(0xFF333333u);
  v1::Display();
  core::SetAutomaticPresentation();
  v2::ScreenLock();
  screen.Draw(0xFF444444u);
  v2::ScreenUnlock();
  EXPECT_EQ(frames, (std::vector<std::uint32_t>{0xFF111111u, 0xFF333333u, 0xFF444444u}));
}

// Locks nest, so only the unlock that closes the outermost lock shows 0xFF00FF00. The extra unlock
// leaves presentation automatic, and the red draw shows at once.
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

// The third argument is -5 three times, then -6. The asker runs once for each distinct value,
// which makes 2 asks, while the log keeps all 4. The trace line ends with the asker's true answer
// as "(continue)".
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
  EXPECT_EQ(session.TraceOf("error").front(), "258 Invalid handle (continue)");
}

// With no asker, the error is logged as continued and Run returns 0. An asker answering false ends
// the run with status 1.
TEST(RuntimeError, WithoutAnAskerThePolicyDecidesAndEndEndsWithStatus1) {
  harness::Session session;
  EXPECT_EQ(session.Run([] { core::ReportRuntimeError(4, "Out of DATA"); }), 0);
  ASSERT_EQ(core::RuntimeErrorLog().size(), 1u);
  EXPECT_TRUE(core::RuntimeErrorLog()[0].continued);
  core::SetErrorAsker([](int, std::string_view) { return false; });
  EXPECT_EQ(session.Run([] { core::ReportRuntimeError(4, "Out of DATA"); }), 1);
  core::SetErrorAsker(nullptr);
}

// The one hook runs at both ends, status 3 and then 0. It is removed before the test returns
// because it holds hookRuns by reference.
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

// PrintString adds CR LF to the text. The file is still open at EndProgram, so the check relies on
// the end flushing and closing it, which frees number 1.
TEST(ProgramEnd, FilesAreClosedAndCompleteWhenTheProgramEnds) {
  harness::Session session;
  const harness::ScratchDir dir;
  const std::string path = (dir / "end.txt").string();
  EXPECT_EQ(session.Run([&] {
    v2::FileOpen(path, v2::kOpenOutput, 1);
    v2::PrintString(1, "saved");
    v2::EndProgram(0);
  }),
            0);
  EXPECT_EQ(dir.Read("end.txt"), "saved\r\n");
  EXPECT_EQ(v2::FreeFile(), 1);  // number 1 is free again
}

// Keys arrive at 0 s (A), 2 s (LeftShift) and 3 s (Enter). A 3-second run shows that only Enter
// ended the wait.
TEST(ProgramEnd, AfterKeyPromptsOnTheLastRowAndEndsOnTheFirstNewKey) {
  harness::Session session;
  session.Input().At(0).Key("A").At(2).Key("LeftShift").At(3).Key("Enter");
  int status = session.Run([] {
    v1::ScreenMode(13);
    v1::ClearScreen(1);  // blue
    v1::Display();
    core::Pump();  // "A" is typed before the prompt: it must not end the wait
    v1::EndProgramAfterKey();
  });
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(session.Seconds(), 3, 0.01);  // Shift alone did not end it either
  EXPECT_EQ(v1::InKey(), "");               // "A" was dropped, Enter taken
  // Automatic refresh is back on: the prompt shows without Display.
  const core::Frame& shown = session.Shown();
  // Mode 13 here is 320×200. The prompt is expected in the last 8-pixel row (y 192–199) and within
  // the first 25 character cells (x below 200).
  ASSERT_EQ(shown.height, 200);
  const std::uint32_t blue = shown.At(0, 0);
  int promptPixels = 0;
  for (int y = 192; y < 200; ++y)
    for (int x = 0; x < 25 * 8; ++x) promptPixels += shown.At(x, y) != blue;
  EXPECT_GT(promptPixels, 100);
  // Row 191, just above the prompt's row, must stay all blue.
  for (int x = 0; x < 320; ++x) EXPECT_EQ(shown.At(x, 191), blue);  // the rest of the picture stays
}

// A window close scripted at 1 s ends the prompt then, with status 0.
TEST(ProgramEnd, WindowCloseDuringThePromptEndsWithZero) {
  harness::Session session;
  session.Input().At(1).Close();
  EXPECT_EQ(session.Run([] {
    v1::ScreenMode(13);
    v1::EndProgramAfterKey();
  }),
            0);
  EXPECT_NEAR(session.Seconds(), 1, 0.01);
}

// The icon is taken from the 16×8 image. The bad handle -77 adds exactly one invalid-handle error
// and leaves that icon in place.
TEST(Window, IconFromAnImageAndABadHandleIsReported) {
  harness::Session session;
  session.Run([] {
    v1::ScreenMode(13);
    ImageHandle image = v1::ImageCreate(16, 8, 32);
    v1::SetDest(image);
    v1::ClearScreen(0xFF102030u);
    v1::SetDest(0);
    v1::SetWindowIcon(image);
    v1::SetWindowIcon(-77);
  });
  EXPECT_EQ(core::Window().icon.width, 16);
  EXPECT_EQ(core::Window().icon.At(3, 3), 0xFF102030u);
  ASSERT_EQ(core::RuntimeErrorLog().size(), 1u);
  EXPECT_EQ(core::RuntimeErrorLog()[0].number, core::kErrorInvalidHandle);
}

// A failed open is traced with its name, mode and the error number as its result.
TEST(Trace, RecordsFileOpensWithTheirResult) {
  harness::Session session;
  core::OpenFile("no such file.txt", core::OpenMode::kInput, 1);
  core::FileCloseAll();
  EXPECT_EQ(session.TraceOf("file"),
            (std::vector<std::string>{"open no such file.txt input -> " + std::to_string(core::kErrorFileNotFound)}));
}

}  // namespace

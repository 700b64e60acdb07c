// A real window under Xvfb: the screen is shown scaled, presentation rules
// hold on screen, and window events reach the input model.
#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "platform/backend/tests/keymap_watch.h"
#include "platform/backend/tests/top_windows.h"
#include "platform/backend/window.h"
#include "platform/core/input.h"
#include "platform/core/pump.h"
#include "platform/core/screen.h"
#include "platform/harness/desk/x_desk.h"
#include "platform/harness/png.h"
#include "platform/harness/session.h"
#include "platform/v2/graphics.h"
#include "platform/v2/input.h"
#include "platform/v2/present.h"
#include "platform/v2/timing.h"

namespace {

using namespace plat;

// The window pixel at the middle of screen pixel (x, y).
std::uint32_t WindowAt(const core::Frame& window, int x, int y) {
  const core::Screen& s = core::CurrentScreen();
  return window.At((2 * x + 1) * window.width / (2 * s.width), (2 * y + 1) * window.height / (2 * s.height));
}

class RealWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Options o;
    o.face = core::Face::kV2;
    session_ = std::make_unique<harness::Session>(o);
    if (!backend::StartWindow("smoke")) GTEST_SKIP() << "no display";
    v2::ScreenRes(80, 50, 32, 1, v2::kScreenWindow);
    v2::SetColor(0xFFFFFFFFu, 0xFF000000u);
    v2::ClearScreen();
    v2::DrawLine(0, 0, 39, 49, 0xFFFF0000u, core::LineKind::FilledBox);
    v2::DrawLine(40, 0, 79, 49, 0xFF0000FFu, core::LineKind::FilledBox);
    core::Pump();
    backend::PresentWindow();
  }
  void TearDown() override {
    backend::StopWindow();
    session_.reset();
  }
  std::unique_ptr<harness::Session> session_;
};

TEST_F(RealWindow, ShowsTheScreenScaledByAWholeNumber) {
  core::Frame window;
  ASSERT_TRUE(backend::ReadWindowPixels(window));
  EXPECT_EQ(window.width % 80, 0);
  EXPECT_EQ(window.width / 80, window.height / 50);
  EXPECT_GT(window.width / 80, 1);  // a small screen is enlarged
  EXPECT_EQ(WindowAt(window, 10, 25), 0xFFFF0000u);
  EXPECT_EQ(WindowAt(window, 70, 25), 0xFF0000FFu);

  // The screenshot is the screen itself at its own size.
  ASSERT_TRUE(session_->Screenshot("smoke.png"));
  core::Frame shot;
  ASSERT_TRUE(harness::LoadPng("smoke.png", shot));
  ASSERT_EQ(shot.width, 80);
  ASSERT_EQ(shot.height, 50);
  for (int y = 0; y < 50; y += 7)
    for (int x = 0; x < 80; x += 9) EXPECT_EQ(shot.At(x, y), WindowAt(window, x, y)) << x << "," << y;
  std::remove("smoke.png");
}

TEST_F(RealWindow, HeldFramesStayOnScreenUntilUnlock) {
  v2::ScreenLock();
  v2::DrawLine(0, 0, 79, 49, 0xFF00FF00u, core::LineKind::FilledBox);
  backend::PresentWindow();
  core::Frame window;
  ASSERT_TRUE(backend::ReadWindowPixels(window));
  EXPECT_EQ(WindowAt(window, 10, 25), 0xFFFF0000u);
  v2::ScreenUnlock();
  backend::PresentWindow();
  ASSERT_TRUE(backend::ReadWindowPixels(window));
  EXPECT_EQ(WindowAt(window, 10, 25), 0xFF00FF00u);
}

// A still picture drawn again and again is given to the window once; an
// exposed window still gets it again.
TEST_F(RealWindow, TheSamePictureIsPresentedOnceAndAgainWhenExposed) {
  auto pumpLater = [] {
    SDL_Delay(20);  // past the shortest time between two pictures
    core::Pump();
  };
  const auto drawn = [] {
    v2::ClearScreen();
    v2::DrawLine(0, 0, 39, 49, 0xFFFF0000u, core::LineKind::FilledBox);
    v2::DrawLine(40, 0, 79, 49, 0xFF0000FFu, core::LineKind::FilledBox);
  };
  pumpLater();
  const std::uint64_t presents = backend::WindowPresents();
  for (int frame = 0; frame < 3; ++frame) {
    drawn();
    pumpLater();
  }
  EXPECT_EQ(backend::WindowPresents(), presents);

  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  exposed.window.windowID = backend::WindowId();
  SDL_PushEvent(&exposed);
  pumpLater();
  EXPECT_EQ(backend::WindowPresents(), presents + 1);

  v2::DrawLine(0, 0, 9, 9, 0xFF00FF00u, core::LineKind::FilledBox);
  pumpLater();
  EXPECT_EQ(backend::WindowPresents(), presents + 2);
  core::Frame window;
  ASSERT_TRUE(backend::ReadWindowPixels(window));
  EXPECT_EQ(WindowAt(window, 5, 5), 0xFF00FF00u);
  EXPECT_EQ(WindowAt(window, 70, 25), 0xFF0000FFu);
}

TEST_F(RealWindow, KeyAndMouseEventsReachTheInputModel) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_UP;
  key.key.keysym.sym = SDLK_UP;
  SDL_PushEvent(&key);
  key.type = SDL_KEYUP;
  SDL_PushEvent(&key);
  core::Pump();
  EXPECT_EQ(v2::InKey(), "\xffH");

  SDL_Event enter{};
  enter.type = SDL_WINDOWEVENT;
  enter.window.event = SDL_WINDOWEVENT_ENTER;
  SDL_PushEvent(&enter);
  // A click in the middle of the window pixels that show screen pixel (30, 20).
  core::Frame window;
  ASSERT_TRUE(backend::ReadWindowPixels(window));
  int scale = window.width / 80;
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.state = SDL_PRESSED;
  click.button.windowID = backend::WindowId();
  click.button.x = 30 * scale + scale / 2;
  click.button.y = 20 * scale + scale / 2;
  SDL_PushEvent(&click);
  core::Pump();
  int x, y, wheel, buttons;
  ASSERT_EQ(v2::GetMouse(x, y, wheel, buttons), 0);
  EXPECT_EQ(buttons, 1);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 20);
}

// A key event as SDL gives it, stamped `at` (SDL_GetTicks).
void PushKey(Uint32 type, SDL_Scancode code, bool repeat, Uint32 at) {
  SDL_Event e{};
  e.type = type;
  e.key.timestamp = at;
  e.key.windowID = backend::WindowId();
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  SDL_PeepEvents(&e, 1, SDL_ADDEVENT, 0, 0);  // SDL_PushEvent would stamp it now
}

// The presses of a key a loop sees that reads it once a pass, as the quiz
// race reads its digits; the key-hit queue meanwhile.
int PressesSeen(ScanCode scan, std::vector<std::int32_t>& hits) {
  int presses = 0;
  bool held = false;
  for (int pass = 0; pass < 6; ++pass) {
    const bool now = v2::KeyDown(scan) != 0;
    presses += now && !held;
    held = now;
    v2::Sleep(10);
  }
  while (const std::int32_t hit = core::TakeKeyHit()) hits.push_back(hit);
  return presses;
}

// SDL's X11 back end gives a key released and pressed again within 2 ms
// ("11" typed by xdotool) as a press and a repeat without a release.
TEST_F(RealWindow, ARepeatSoonerThanAnyKeyboardRepeatsIsANewPress) {
  struct Case {
    Uint32 repeatAfterMs;
    int presses;
    std::vector<std::int32_t> hits;
  };
  const Case cases[] = {{2, 2, {'1', -'1', '1', -'1'}}, {500, 1, {'1', '1', -'1'}}};
  for (const Case& c : cases) {
    core::Pump();  // the window is looked at before the keys come
    const Uint32 at = SDL_GetTicks() + 1;
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_1, false, at);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_1, true, at + c.repeatAfterMs);
    PushKey(SDL_KEYUP, SDL_SCANCODE_1, false, at + c.repeatAfterMs);
    std::vector<std::int32_t> hits;
    EXPECT_EQ(PressesSeen(2, hits), c.presses) << c.repeatAfterMs << " ms";
    EXPECT_EQ(hits, c.hits) << c.repeatAfterMs << " ms";
  }
}

// SDL releases the keys still down when the window loses the focus, just
// before it says so: those releases make no taps (an Escape pressed during
// a wipe and held into the loss ends nothing), while a tap already complete
// stays.
TEST_F(RealWindow, ReleasesMadeByAFocusLossAreNoTaps) {
  struct Case {
    const char* what;
    bool releasedFirst;  // in a pump of its own, before the loss
    bool tap;
  };
  const Case cases[] = {{"held into the loss", false, false}, {"released before the loss", true, true}};
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  lost.window.windowID = backend::WindowId();
  for (const Case& c : cases) {
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, false, SDL_GetTicks());
    core::Pump();  // the press is in, not looked at yet
    PushKey(SDL_KEYUP, SDL_SCANCODE_ESCAPE, false, SDL_GetTicks());
    if (c.releasedFirst) core::Pump();
    SDL_PushEvent(&lost);
    core::Pump();
    EXPECT_EQ(v2::KeyDown(1) != 0, c.tap) << c.what;
    v2::Sleep(10);
  }
}

// Each screen gets one window, made ready for the renderer that draws it: a
// window made again takes the focus away, and the keys typed meanwhile.
TEST(WindowStart, TheWindowIsMadeOnceWithItsRenderer) {
  for (const int kind : {v2::kScreenWindow, v2::kScreenFullScreen}) {
    backend::testing::TopWindows x;
    if (!x.Watching()) GTEST_SKIP() << "no display";
    harness::Options o;
    o.face = core::Face::kV2;
    harness::Session session(o);
    ASSERT_TRUE(backend::StartWindow("smoke"));
    v2::ScreenRes(80, 50, 32, 1, kind);
    core::Pump();
    backend::PresentWindow();
    x.Update();
    EXPECT_EQ(x.Shown(), 1) << kind;
    EXPECT_EQ(x.ShownThenGone(), 0) << kind;
    // Xvfb has no direct rendering, so OpenGL could only draw on the CPU:
    // the window comes up without waiting for OpenGL to load.
    for (const char* library : {"libGL.so.1", "libGLX.so.0"})
      EXPECT_EQ(dlopen(library, RTLD_LAZY | RTLD_NOLOAD), nullptr) << library << " loaded, " << kind;
    backend::StopWindow();
  }
}

// Pumps the window until `done`, for at most 5 s of the real clock.
bool PumpUntil(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    core::Pump();
    SDL_Delay(5);
  }
  return true;
}

bool HasFocus() { return (SDL_GetWindowFlags(SDL_GetWindowFromID(backend::WindowId())) & SDL_WINDOW_INPUT_FOCUS) != 0; }

constexpr unsigned kModifiersHeld = core::kModLeftShift | core::kModRightShift | core::kModLeftCtrl |
                                    core::kModRightCtrl | core::kModLeftAlt | core::kModRightAlt;

// Alt+Tab away and back as the X server gives it. A window manager takes the
// keyboard when Tab goes down, Alt goes up while it holds it, and it gives
// the focus to another window; without one the focus goes to the desktop
// with Alt held. Either way SDL makes Alt's release itself, and the key-hit
// queue shows nothing of Alt: no reader takes it for a lone tap. The same
// for Ctrl and Shift.
TEST_F(RealWindow, AModifierHeldAsTheFocusGoesLeavesNothingInTheKeyHitQueue) {
  harness::XDesk desk;
  if (!desk.Open()) GTEST_SKIP() << "no X test extension";
  const harness::XDesk::WindowId window = desk.WaitForWindow(SDL_GetWindowTitle(SDL_GetWindowFromID(backend::WindowId())), 5);
  ASSERT_NE(window, 0u);
  struct Case {
    const char* what;
    const char* key;
    bool windowManager;
  };
  const Case cases[] = {
      {"Alt+Tab under a window manager", "Alt_L", true},
      {"Alt held as the focus goes to the desktop", "Alt_L", false},
      {"right Alt", "Alt_R", true},
      {"Ctrl", "Control_L", false},
      {"Shift", "Shift_R", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    desk.Focus(window);
    ASSERT_TRUE(PumpUntil(HasFocus));
    while (core::TakeKeyHit() != 0) {}
    desk.Key(c.key, true);
    ASSERT_TRUE(PumpUntil([] { return (core::HeldModifiers() & kModifiersHeld) != 0; }));
    desk.LetGoAway(c.key, c.windowManager);
    ASSERT_TRUE(PumpUntil([] { return !HasFocus(); }));
    desk.Focus(window);
    ASSERT_TRUE(PumpUntil(HasFocus));
    desk.Tap("Down");
    std::vector<std::int32_t> hits;
    PumpUntil([&] {
      while (const std::int32_t hit = core::TakeKeyHit()) hits.push_back(hit);
      return !hits.empty() && hits.back() == -20480;
    });
    EXPECT_EQ(hits, (std::vector<std::int32_t>{20480, -20480}));
    EXPECT_EQ(core::HeldModifiers() & kModifiersHeld, 0u);
  }
}

// Alt+Tab typed at once under a window manager that holds Alt+Tab as its
// own: the window gets Alt's press and release, the manager's grab of the
// Tab between them. The manager takes the whole keyboard and gives the focus
// to another window after the release (at a macro's speed; the window may
// read the keyboard back, Alt still down, and then Alt's release, as they
// come), or before it (at a person's). Nothing of Alt reaches the key-hit
// queue; a lone Alt tap typed in the window still does.
TEST_F(RealWindow, AltTabTypedAtOnceLeavesNothingInTheKeyHitQueue) {
  harness::XDesk desk;
  if (!desk.Open()) GTEST_SKIP() << "no X test extension";
  const harness::XDesk::WindowId window = desk.WaitForWindow(SDL_GetWindowTitle(SDL_GetWindowFromID(backend::WindowId())), 5);
  ASSERT_NE(window, 0u);
  desk.TakeAltShortcut("Tab");
  const harness::XDesk::WindowId other = desk.OpenWindow();
  ASSERT_NE(other, 0u);
  enum class Order { ReadAsTheyCome, ReadTogether, GrabBeforeTheRelease };
  const std::pair<const char*, Order> cases[] = {
      {"read as they come", Order::ReadAsTheyCome},
      {"read together", Order::ReadTogether},
      {"the manager's grab before the Alt release", Order::GrabBeforeTheRelease},
  };
  const auto typedHits = [](std::int32_t last) {
    std::vector<std::int32_t> hits;
    PumpUntil([&] {
      while (const std::int32_t hit = core::TakeKeyHit()) hits.push_back(hit);
      return !hits.empty() && hits.back() == last;
    });
    return hits;
  };
  const auto altHeld = [] { return (core::HeldModifiers() & core::kModLeftAlt) != 0; };
  for (const auto& [what, order] : cases) {
    SCOPED_TRACE(what);
    desk.Focus(window);
    ASSERT_TRUE(PumpUntil(HasFocus));
    while (core::TakeKeyHit() != 0) {}
    backend::testing::KeymapWatch keymaps;
    desk.Key("Alt_L", true);
    desk.Key("Tab", true);
    if (order == Order::GrabBeforeTheRelease) desk.TakeKeyboard();
    desk.Key("Tab", false);
    if (order == Order::ReadAsTheyCome) {
      ASSERT_TRUE(PumpUntil([&] { return keymaps.Seen() > 0; }));
      ASSERT_TRUE(altHeld());
    }
    desk.Key("Alt_L", false);
    if (order == Order::ReadAsTheyCome) {
      ASSERT_TRUE(PumpUntil([&] { return !altHeld(); }));
    }
    if (order != Order::GrabBeforeTheRelease) desk.TakeKeyboard();
    desk.GiveKeyboardBack();
    desk.Focus(other);
    ASSERT_TRUE(PumpUntil([] { return !HasFocus(); }));
    desk.Focus(window);
    ASSERT_TRUE(PumpUntil(HasFocus));
    desk.Tap("Down");
    EXPECT_EQ(typedHits(-20480), (std::vector<std::int32_t>{20480, -20480}));
    EXPECT_EQ(core::HeldModifiers() & kModifiersHeld, 0u);
  }
  desk.Tap("Alt_L");
  desk.Tap("Down");
  EXPECT_EQ(typedHits(-20480), (std::vector<std::int32_t>{100308, -100308, 20480, -20480}));
}

// A key held on as the focus goes and comes back reaches the window again
// only as the server's repeats of it, the first of which SDL takes for a
// new press: it is no press here (no wait ends, nothing typed, no key hit,
// not held) until it is let go and pressed again. Whether the desktop takes
// the focus or a window manager's Alt+Tab holds the keyboard on the way.
TEST_F(RealWindow, AKeyHeldThroughAFocusLossIsNotPressedAgainByItsRepeats) {
  harness::XDesk desk;
  if (!desk.Open()) GTEST_SKIP() << "no X test extension";
  const harness::XDesk::WindowId window = desk.WaitForWindow(SDL_GetWindowTitle(SDL_GetWindowFromID(backend::WindowId())), 5);
  ASSERT_NE(window, 0u);
  const Uint8* sdlKeys = SDL_GetKeyboardState(nullptr);
  for (const bool windowManager : {false, true}) {
    SCOPED_TRACE(windowManager ? "under a window manager" : "the desktop takes the focus");
    desk.Focus(window);
    ASSERT_TRUE(PumpUntil(HasFocus));
    const std::uint64_t presses = core::KeyPresses();
    desk.Key("Down", true);
    ASSERT_TRUE(PumpUntil([&] { return core::KeyPresses() == presses + 1; }));
    if (windowManager) {
      desk.TakeKeyboard();
      desk.GiveKeyboardBack();
    }
    desk.FocusDesktop();
    ASSERT_TRUE(PumpUntil([] { return !HasFocus(); }));
    core::ClearTypedKeys();
    while (core::TakeKeyHit() != 0) {}
    desk.Focus(window);
    // SDL holds the key again from the server's first repeat on.
    ASSERT_TRUE(PumpUntil([&] { return sdlKeys[SDL_SCANCODE_DOWN] != 0; }));
    desk.WaitForRepeats(3);
    core::Pump();
    EXPECT_EQ(core::KeyPresses(), presses + 1);
    EXPECT_EQ(v2::KeyDown(80), 0);
    EXPECT_EQ(core::TypedKeyCount(), 0u);
    EXPECT_EQ(core::TakeKeyHit(), 0);
    // Let go and pressed again here, it is a key like any other.
    desk.Key("Down", false);
    ASSERT_TRUE(PumpUntil([&] { return sdlKeys[SDL_SCANCODE_DOWN] == 0; }));
    desk.Tap("Down");
    ASSERT_TRUE(PumpUntil([&] { return core::KeyPresses() == presses + 2; }));
    EXPECT_EQ(core::TakeKeyHit(), 20480);
    EXPECT_NE(v2::KeyDown(80), 0);
    v2::Sleep(10);
  }
}

TEST_F(RealWindow, CloseButtonIsAKeyForFace2) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  core::Pump();
  EXPECT_EQ(v2::InKey(), "\xffk");
}

}  // namespace

// Script lines reach an OpenGL program as the SDL events a real keyboard,
// mouse, window and pad would give, with the same meaning as in the faces.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/gl.h"
#include "platform/harness/session.h"

namespace {

using namespace plat;

// Only the modifiers the script below changes are named, so each expected line lists just Left
// Shift, Caps Lock and Num Lock.
std::string Modifiers(Uint16 mod) {
  std::string text;
  if (mod & KMOD_LSHIFT) text += " shift";
  if (mod & KMOD_CAPS) text += " caps";
  if (mod & KMOD_NUM) text += " num";
  return text;
}

// Each event becomes one short line, so a whole run compares as a list of strings. Text input
// shows only its first byte, so in the expected list each byte of a multibyte text arrives as its
// own event.
std::string Describe(const SDL_Event& e) {
  char text[64];
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return std::string(e.type == SDL_KEYDOWN ? "down " : "up ") + SDL_GetScancodeName(e.key.keysym.scancode) +
             Modifiers(e.key.keysym.mod) + (e.key.repeat ? " repeat" : "");
    case SDL_TEXTINPUT:
      // The cast to unsigned char makes a byte above 0x7f print as two hex digits rather than a
      // sign-extended value.
      std::snprintf(text, sizeof text, "text %02x", static_cast<unsigned char>(e.text.text[0]));
      return text;
    case SDL_MOUSEMOTION:
      std::snprintf(text, sizeof text, "motion %d,%d by %d,%d", e.motion.x, e.motion.y, e.motion.xrel, e.motion.yrel);
      return text;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      std::snprintf(text, sizeof text, "button %d %s at %d,%d", e.button.button,
                    e.type == SDL_MOUSEBUTTONDOWN ? "down" : "up", e.button.x, e.button.y);
      return text;
    case SDL_MOUSEWHEEL:
      return "wheel " + std::to_string(e.wheel.y);
    case SDL_WINDOWEVENT:
      return e.window.event == SDL_WINDOWEVENT_ENTER ? "enter"
             : e.window.event == SDL_WINDOWEVENT_LEAVE ? "leave"
             : e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ? "focus lost"
                                                             : "window " + std::to_string(e.window.event);
    case SDL_CONTROLLERDEVICEADDED:
      return "pad " + std::to_string(e.cdevice.which) + " added";
    case SDL_CONTROLLERAXISMOTION:
      return "pad " + std::to_string(e.caxis.which) + " axis " + std::to_string(e.caxis.axis) + " " +
             std::to_string(e.caxis.value);
    case SDL_CONTROLLERBUTTONDOWN:
      return "pad " + std::to_string(e.cbutton.which) + " button " + std::to_string(e.cbutton.button) + " down";
    case SDL_QUIT:
      return "quit";
    default:
      return "event " + std::to_string(e.type);
  }
}

// A scripted run of an OpenGL program, with SDL's video started (SDL's key
// symbols, and SDL's own events beside the script's).
class GlEvents : public ::testing::Test {
 protected:
  // Each test gets a fresh harness session before Start, so Start sees a scripted run. Start
  // returns a status only when it refuses, hence ASSERT_FALSE.
  void SetUp() override {
    harness::Options options;
    options.face = core::Face::kV2;
    session_ = std::make_unique<harness::Session>(options);
    char name[] = "gl_events_test";
    char* argv[] = {name, nullptr};
    ASSERT_FALSE(gl::Start(1, argv));
    ASSERT_TRUE(gl::StartVideo(nullptr)) << SDL_GetError();
  }
  // SDL is shut before the session goes, the reverse of SetUp's order.
  void TearDown() override {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    session_.reset();
  }
  std::unique_ptr<harness::Session> session_;
};

TEST_F(GlEvents, ScriptLinesArriveAsSdlEventsAtTheirTimes) {
  harness::Session& session = *session_;
  ASSERT_EQ(session.AddScript("at 0.1 press CapsLock\n"
                              "+0 release CapsLock\n"
                              "at 0.2 type aB\\n\n"  // typed as given, Caps Lock on
                              "at 0.3 move 10 20\n"
                              "+0 click 10 20 right 0\n"
                              "+0 wheel -2\n"
                              "+0 move 4 25\n"
                              "at 0.5 press Left\n"
                              "+0 repeat Left\n"
                              "+0 focus-lost\n"
                              "+0 leave\n"
                              "+0 enter\n"
                              "at 0.7 pad 2 connect\n"
                              "+0 pad 2 axis 1 -32768\n"
                              "+0 pad 2 button 2 down\n"
                              "at 0.8 type \xc3\xa9\n"  // bytes no key types
                              "at 0.9 close\n"),
            "");
  std::vector<std::string> seen;
  std::vector<double> times;
  // WaitEvent blocks until something is due. Then every pending event is drained and timed on the
  // session's clock, and the quit at 0.9 ends the run.
  session.Run([&] {
    for (;;) {
      gl::WaitEvent();
      for (SDL_Event e; gl::PollEvent(e);) {
        seen.push_back(Describe(e));
        times.push_back(session.Seconds());
        if (e.type == SDL_QUIT) return;
      }
    }
  });
  // By this list, the script's pads and buttons count from 1 and SDL's from 0 (pad 2 is 1, button
  // 2 is 1), and the right button is SDL's 3. The pointer enters before its first move, whose
  // offset is from 0,0; the second move is 4-10, 25-20 = -6,5. B is typed with Left Shift around
  // it, and Caps Lock shows on the Left keys at 0.5 but not on the typed keys.
  const std::vector<std::string> expected = {
      "down CapsLock caps num", "up CapsLock caps num",
      "down A num", "text 61", "up A num",
      "down Left Shift shift caps num", "down B shift num", "text 42", "up B shift num", "up Left Shift caps num",
      "down Return num", "up Return num",
      "enter", "motion 10,20 by 10,20", "button 3 down at 10,20", "button 3 up at 10,20", "wheel -2",
      "motion 4,25 by -6,5",
      "down Left caps num", "down Left caps num repeat", "up Left caps num", "focus lost", "leave", "enter",
      "pad 1 added", "pad 1 axis 1 -32768", "pad 1 button 1 down",
      "text c3", "text a9",
      "quit",
  };
  EXPECT_EQ(seen, expected);
  ASSERT_EQ(times.size(), expected.size());
  // Within a millisecond: the first and last events come at the times their script lines name.
  EXPECT_NEAR(times.front(), 0.1, 0.001);
  EXPECT_NEAR(times.back(), 0.9, 0.001);
}

// SDL's X11 back end gives a key released and pressed again within 2 ms
// ("11" typed by xdotool) as a press and a repeat without a release; a
// program that skips repeats, as the voxel editor does, would lose the second.
TEST_F(GlEvents, ARepeatSoonerThanAnyKeyboardRepeatsArrivesAsAReleaseAndANewPress) {
  // repeatAfterMs is the gap from the press to the repeat and to the release, which share one
  // stamp.
  struct Case {
    Uint32 repeatAfterMs;
    std::vector<std::string> seen;
  };
  const Case cases[] = {
      {2, {"down 1", "up 1", "down 1", "up 1"}},
      {500, {"down 1", "down 1 repeat", "up 1"}},
  };
  for (const Case& c : cases) {
    SDL_Event e;
    while (gl::PollEvent(e)) {}  // the window system is read before the keys come
    // Stamps are on SDL's tick clock: the press at `at`, the repeat and release repeatAfterMs
    // later, e.g. at+2 in the first case.
    const Uint32 at = SDL_GetTicks() + 1;
    for (const auto& [type, repeat, stamp] : {std::tuple{SDL_KEYDOWN, 0, at}, std::tuple{SDL_KEYDOWN, 1, at + c.repeatAfterMs},
                                              std::tuple{SDL_KEYUP, 0, at + c.repeatAfterMs}}) {
      SDL_Event key{};
      key.type = type;
      key.key.timestamp = stamp;
      key.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      key.key.repeat = static_cast<Uint8>(repeat);
      key.key.keysym.scancode = SDL_SCANCODE_1;
      SDL_PeepEvents(&key, 1, SDL_ADDEVENT, 0, 0);  // SDL_PushEvent would stamp it now
    }
    std::vector<std::string> seen;
    while (gl::PollEvent(e)) seen.push_back(Describe(e));
    EXPECT_EQ(seen, c.seen) << c.repeatAfterMs << " ms";
  }
}

}  // namespace

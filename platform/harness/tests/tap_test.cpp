// Taps shorter than a frame: a press released before the program polled it
// still reads as held, for one pass; keys typed within one pass show one per
// pass in the order typed.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/harness/session.h"
#include "platform/v1/input.h"
#include "platform/v1/timing.h"
#include "platform/v2/graphics.h"
#include "platform/v2/input.h"
#include "platform/v2/present.h"
#include "platform/v2/timing.h"

namespace {

using namespace plat;

constexpr int kEscapeScan = 1;

int LeftButton() {
  int x, y, wheel, buttons;
  v2::GetMouse(x, y, wheel, buttons);
  return buttons & 1;
}

// Empties the typed-key buffer (or face 1's key-hit queue), then reads the
// key: a tap in the wait after one frame's read is taken before the next.
bool TakeThenRead(int scan, bool hits) {
  if (hits) {
    while (v1::KeyHit() != 0) {
    }
    return v1::KeyDown(scan) != 0;
  }
  while (!v2::InKey().empty()) {
  }
  return v2::KeyDown(scan) != 0;
}

// The frames (10 ms each, frame n read at 0.5 + n / 100 s) in which `held` read true, in a loop
// that reads it once a frame and then waits out the frame.
// `take` runs first, at 0.25 s.
std::vector<int> FramesHeld(const std::string& script, const std::function<bool()>& held,
                            const std::function<void()>& take = {}) {
  harness::Session session;
  EXPECT_EQ(session.AddScript(script), "");
  std::vector<int> frames;
  session.Run([&] {
    v2::SleepUninterrupted(250);
    if (take) take();
    v2::SleepUninterrupted(250);
    for (int frame = 0; frame < 100; ++frame) {
      if (held()) frames.push_back(frame);
      v2::SleepUninterrupted(10);
    }
  });
  return frames;
}

TEST(Taps, APressAndReleaseWithinOneFrameReadsAsHeldInTheNextPassOnly) {
  struct Case {
    const char* what;
    std::string script;
    std::function<bool()> held;
    std::vector<int> frames;
  };
  const auto escape = [] { return v2::KeyDown(kEscapeScan) != 0; };
  const Case cases[] = {
      {"key tap", "at 1.005 key Escape 0\n", escape, {51}},
      {"face 1 key tap", "at 1.005 key Escape 0\n", [] { return v1::KeyDown(27) != 0; }, {51}},
      {"click tap", "at 0 move 5 5\nat 1.005 click 5 5 left 0\n", [] { return LeftButton() != 0; }, {51}},
      {"pad button tap", "at 0 pad 1 connect\nat 1.005 pad 1 button 1 down\nat 1.005 pad 1 button 1 up\n",
       [] { return v1::JoystickButton(1) != 0; }, {51}},
      // A press the program saw is released as it comes.
      {"key held 25 ms", "at 1.005 key Escape 0.025\n", escape, {51, 52}},
      // Taken from the typed keys after one frame's read and before the
      // next, in frame 50's wait (each frame polls twice here).
      {"key tap taken as typed", "at 1.01 key Escape 0\n", [] { return TakeThenRead(kEscapeScan, false); }, {51}},
      {"key held 20 ms taken as typed", "at 1.01 key Escape 0.02\n",
       [] { return TakeThenRead(kEscapeScan, false); }, {51, 52}},
      {"key tap taken as a hit", "at 1.01 key Escape 0\n", [] { return TakeThenRead(27, true); }, {51}},
      // Releases made by a focus loss are no taps; a tap complete before it stays.
      {"focus lost", "at 1.005 press Escape\nat 1.005 focus-lost\n", escape, {}},
      {"tapped, then the focus lost", "at 1.005 key Escape 0\nat 1.005 focus-lost\n", escape, {51}},
  };
  for (const Case& c : cases) EXPECT_EQ(FramesHeld(c.script, c.held), c.frames) << c.what;
}

// A key tap waits for the program's next look at the keyboard through any
// number of short waits (a wipe, a reveal) or a wait it cut short, but not
// past a look that asks for other keys, nor past a wait no key can cut that
// is a screen of its own. A click nobody reads is gone a tenth of a second
// after its release.
TEST(Taps, AKeyTapWaitsForTheNextLookThroughShortWaitsOnly) {
  const auto frames = [](int count, bool looking) {
    return [count, looking] {
      for (int i = 0; i < count; ++i) {
        if (looking) v2::KeyDown(kEscapeScan);
        v2::SleepUninterrupted(10);
      }
    };
  };
  const char* const key = "at 1 key Z 0\n";
  const char* const click = "at 0 move 5 5\nat 1 click 5 5 left 0\n";
  const auto z = [] { return v2::KeyDown(44) != 0; };
  struct Case {
    const char* what;
    const char* script;
    std::function<void()> after;  // from 0.99 s
    std::function<bool()> held;
    bool seen;
  };
  const Case cases[] = {
      {"key, a second of short waits", key, frames(100, false), z, true},
      {"key, a wait it cut short", key, [] { v2::Sleep(1000); }, z, true},
      {"key, looks at other keys", key, frames(5, true), z, false},
      {"key, a second's wait no key cuts", key, [] { v2::SleepUninterrupted(1000); }, z, false},
      {"click, a second of short waits", click, frames(100, false), [] { return LeftButton() != 0; }, false},
  };
  for (const Case& c : cases) {
    harness::Session session;
    ASSERT_EQ(session.AddScript(c.script), "");
    bool held = false;
    session.Run([&] {
      v2::SleepUninterrupted(990);
      c.after();
      held = c.held();
    });
    EXPECT_EQ(held, c.seen) << c.what;
  }
  // The typed-key view has the tap whatever the key view did with it.
  harness::Session session;
  ASSERT_EQ(session.AddScript(key), "");
  std::string typed;
  session.Run([&] {
    v2::SleepUninterrupted(3000);
    typed = v2::InKey();
  });
  EXPECT_EQ(typed, "z");
}

// A key the program took from the typed-key buffer (or face 1's key-hit
// queue) still shows once, in its turn if that comes in the pass it was
// taken or the next, and is then forgotten, read or not; a key still down
// reads as held.
TEST(Taps, AKeyTakenAsTypedShowsOnceInItsTurnAndReadsAsHeldWhileDown) {
  struct Case {
    const char* what;
    const char* script;
    std::function<void()> take;  // at 0.25 s
    std::function<bool()> held;
    std::vector<int> frames;
  };
  const auto inKey = [](int n) {
    return [n] {
      for (int i = 0; i < n; ++i) EXPECT_NE(v2::InKey(), "");
    };
  };
  const auto escape = [] { return v2::KeyDown(kEscapeScan) != 0; };
  const Case cases[] = {
      // A line answered and then left: the line took the Escape, which was
      // still to wait its turn behind the line's keys in the next pass.
      {"typed taps", "at 0.1 type 0\\n\nat 0.2 key Escape 0\n", inKey(3), escape, {}},
      {"typed tap", "at 0.2 key Escape 0\n", inKey(1), escape, {0}},
      {"face 1 hit", "at 0.2 key Escape 0\n", [] { EXPECT_EQ(v1::KeyHit(), 27); },
       [] { return v1::KeyDown(27) != 0; }, {0}},
      // Two taps, the first taken: still two, not one long press.
      {"one of two taps", "at 0.2 key Escape 0\nat 0.2 key Escape 0\n", inKey(1), escape, {0, 2}},
      {"held", "at 0.2 type 0\nat 0.2 press Escape\nat 0.545 release Escape\n", inKey(2), escape,
       {0, 1, 2, 3, 4}},
      {"released after it showed", "at 0.2 press Escape\nat 0.3 release Escape\n", inKey(1), escape, {0}},
      // Shown before it was taken: readable to the end of that pass only.
      {"taken after it showed", "at 0.2 key Escape 0\n",
       [] {
         EXPECT_FALSE(v2::KeyDown(44));
         EXPECT_NE(v2::InKey(), "");
         EXPECT_TRUE(v2::KeyDown(kEscapeScan));
       },
       escape, {}},
      // Taps taken while the program reads no key are gone when it starts.
      {"taken while no key is read", "at 0.2 type zz\n", {},
       [frame = 0]() mutable {
         if (frame++ >= 10) return v2::KeyDown(44) != 0;
         while (!v2::InKey().empty()) {
         }
         return false;
       },
       {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FramesHeld(c.script, c.held, c.take), c.frames) << c.what;
}

// A loop that reads the digit keys once a frame in key order and adds a
// digit when its key goes down, as a typed answer is read.
std::string DigitsTyped(const std::string& script, bool drawsEachFrame) {
  harness::Session session;
  EXPECT_EQ(session.AddScript(script), "");
  std::string typed;
  session.Run([&] {
    if (drawsEachFrame) v2::ScreenRes(64, 16, 32, 2, 0);
    std::array<bool, 10> latch{};
    for (int frame = 0; frame < 200; ++frame) {
      v2::SleepUninterrupted(10);
      if (drawsEachFrame) {
        v2::ScreenLock();
        v2::ClearScreen();
        v2::ScreenUnlock();
      }
      for (int d = 0; d <= 9; ++d) {
        const bool down = v2::KeyDown(d == 0 ? 11 : d + 1) != 0;
        if (down && !latch[static_cast<std::size_t>(d)]) typed += static_cast<char>('0' + d);
        latch[static_cast<std::size_t>(d)] = down;
      }
    }
  });
  return typed;
}

TEST(Taps, KeysTypedWithinOneFrameAreShownOnePerPassInTheOrderTyped) {
  struct Case {
    const char* script;
    const char* typed;
  };
  const Case cases[] = {
      {"at 1 type 4321", "4321"},
      {"at 1 type 90", "90"},
      {"at 1 type 2020", "2020"},
      {"at 1 type 11", "11"},
      {"at 1 type 1\nat 1.012 type 1\nat 1.024 type 2\nat 1.036 type 1", "1121"},
      // A tap and a held key, either way round; keys pressed together and
      // held show together.
      {"at 1 type 4\nat 1 press 3\nat 1.05 release 3", "43"},
      {"at 1 press 4\nat 1 type 3\nat 1.05 release 4", "43"},
      {"at 1 press 4\nat 1 press 3\nat 1.05 release 4\nat 1.05 release 3", "34"},
      // Slow typing is read as it comes.
      {"at 1 key 5\nat 1.2 key 5\nat 1.4 key 6", "556"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DigitsTyped(c.script, false), c.typed) << c.script;
    EXPECT_EQ(DigitsTyped(c.script, true), c.typed) << c.script << " (drawing)";
  }
}

// A menu waits for a key and then asks which it was: each press moves it
// once, also with no pass between the press and the question, and keys typed
// ahead in one instant end one wait each. The key that left the screen
// before (a title that waits for any key and reads none) is gone by then.
TEST(Taps, AWaitForAKeyShowsThePressThatEndedIt) {
  harness::Session session;
  ASSERT_EQ(session.AddScript("at 0.5 key 2 0\n"
                              "at 1 key Down\nat 1.3 key Down\nat 1.35 key Down\n"
                              "at 2 key Down 0\nat 2 key Down 0\nat 2 key Up 0\n"
                              "at 3 key Space\n"),
            "");
  std::vector<int> moves;
  session.Run([&] {
    v2::Sleep();
    do {
      v2::Sleep();
      moves.push_back(v2::KeyDown(3) ? 2 : v2::KeyDown(80) ? 1 : v2::KeyDown(72) ? -1 : 0);
    } while (!v2::KeyDown(57));
  });
  EXPECT_EQ(moves, (std::vector<int>{1, 1, 1, 1, 1, -1, 0}));
}

// What a program sees of keys typed at a wait for any key: the press that
// ended it reads as held at the next look, through any number of timed waits,
// and is gone after that look or when the next wait for any key begins. The
// taps typed with it (by the time it ended, or within 50 ms, as a macro's keys
// come) end the waits for any key that follow, one each, but no
// look sees them; a reader that takes them as typed, or a wait no key can
// cut that is a screen of its own, ends them. Steps: w waits for any key, t
// waits 10 ms, U waits a second no key cuts, p and P wait 200 ms and a
// second or until a key, k empties the typed keys, l looks at Space, Escape
// and Z and notes those held, then a dot.
TEST(Taps, ThePressThatEndedAWaitShowsToTheNextLookItsBurstMatesToWaitsOnly) {
  struct Case {
    const char* what;
    const char* script;
    const char* steps;
    const char* seen;
  };
  const Case cases[] = {
      {"tap, five frame pauses", "at 1 key Escape 0\n", "wtttttltl", "E.."},
      {"5 ms press, five frame pauses", "at 1 key Escape 0.005\n", "wtttttltl", "E.."},
      {"two taps at once", "at 1 key Space 0\nat 1 key Escape 0\nat 3 key Z 0\n", "wtltlwlwl", "S..E.Z."},
      {"a tap 4 ms after", "at 1 key Space 0\nat 1.004 key Escape 0\nat 3 key Z 0\n", "wtltlwlwl", "S..E.Z."},
      {"a tap 30 ms after", "at 1 key Space 0\nat 1.03 key Escape 0\nat 3 key Z 0\n", "wttttltlwl", "S..E."},
      {"a tap 100 ms after", "at 1 key Space 0\nat 1.1 key Escape 0\n", "wtttttttttttltl", "S.E."},
      {"two taps, the next wait at once", "at 1 key Space 0\nat 1 key Escape 0\nat 3 key Z 0\n", "wwlwl", "E.Z."},
      {"gone when the next wait begins", "at 1 key Escape 0\nat 2 key Z 0\n", "wwl", "Z."},
      {"the second tap taken as typed", "at 1 key Space 0\nat 1 key Escape 0\nat 2 key Z 0\n", "wkwl", "Z."},
      {"a second no key cuts", "at 1 key Space 0\nat 1 key Escape 0\nat 2.5 key Z 0\n", "wUwl", "Z."},
      // A burst-mate whose press comes just after the wait ended, and which a
      // look would otherwise meet before its release.
      {"a tap pressed just after the end", "at 1 key Space 0\nat 1.0001 press Escape\nat 1.0003 release Escape\n",
       "wltlwl", "S..E."},
      // Let go only after the 50 ms (a busy machine), before any look.
      {"a key held over the end, let go later",
       "at 1 key Space 0\nat 1 press Escape\nat 1.065 release Escape\nat 3 key Z 0\n", "wlttttttttwl", "S.E."},
      // A key that cuts a short pause (under a second) was typed on the screen
      // after it, and ends its wait for any key; one that cuts a second's
      // pause acted there.
      {"a tap cuts a short pause", "at 1 key Space 0\nat 1.1 key Escape 0\nat 3 key Z 0\n", "wpwlwl", "E.Z."},
      {"a 50 ms press cuts a short pause", "at 1 key Space 0\nat 1.1 key Escape\nat 3 key Z 0\n", "wpwl", "E."},
      {"a tap cuts a second's pause", "at 1 key Space 0\nat 1.1 key Escape 0\nat 3 key Z 0\n", "wPwl", "Z."},
  };
  for (const Case& c : cases) {
    harness::Session session;
    ASSERT_EQ(session.AddScript(c.script), "");
    std::string seen;
    session.Run([&] {
      for (const char* step = c.steps; *step != 0; ++step) {
        switch (*step) {
          case 'w': v2::Sleep(); break;
          case 't': v2::SleepUninterrupted(10); break;
          case 'U': v2::SleepUninterrupted(1000); break;
          case 'p': v2::Sleep(200); break;
          case 'P': v2::Sleep(1000); break;
          case 'k':
            while (!v2::InKey().empty()) {
            }
            break;
          default:
            for (const auto& [scan, name] : {std::pair{57, 'S'}, std::pair{kEscapeScan, 'E'}, std::pair{44, 'Z'}})
              if (v2::KeyDown(scan)) seen += name;
            seen += '.';
        }
      }
    });
    EXPECT_EQ(seen, c.seen) << c.what;
  }
}


// Auto-repeats of a key held down when a wait begins end no wait (an arrow
// held while the hero walks into a dialog) and type nothing while a wait for
// any key lasts; a new press ends it. A key whose press ended a menu's wait
// for a key goes on ending its waits while held, so holding Down scrolls the
// menu. Held on through a focus loss, a key's repeats after it are no press
// at all. The program walks (reads Down once a frame) for a second, then runs
// a menu until Space, noting D for each step down: one that asks which keys
// are held after each wait, or one that reads the typed keys (emptied first)
// and waits when there are none; or it waits 1.5 s, which a key may cut short.
TEST(Taps, RepeatsOfAKeyHeldIntoAWaitDoNotEndIt) {
  const auto repeats = [](double from, double to) {
    std::string lines;
    for (double t = from; t < to; t += 0.04) lines += "at " + std::to_string(t) + " repeat Down\n";
    return lines;
  };
  struct Case {
    const char* what;
    std::string script;
    const char* moves;  // the menus'
    double pauseEnds;   // the 1.5 s wait's
  };
  const Case cases[] = {
      {"held from the walk", "at 0.5 press Down\n" + repeats(1.2, 1.6) + "at 1.6 release Down\nat 2 key Space 0\n",
       "S", 2.0},
      {"pressed in the menu", "at 1.1 press Down\n" + repeats(1.5, 1.6) + "at 1.6 release Down\nat 2 key Space 0\n",
       "DDDDS", 1.1},
      {"held from the walk through a focus loss",
       "at 0.5 press Down\nat 0.9 focus-lost\n" + repeats(1.2, 1.6) + "at 1.6 release Down\nat 2 key Space 0\n", "S",
       2.0},
      {"pressed in the menu, held through a focus loss",
       "at 1.1 press Down\nat 1.3 focus-lost\n" + repeats(1.5, 1.6) + "at 1.6 release Down\nat 2 key Space 0\n",
       "DS", 1.1},
      {"held from the walk, pressed again", "at 0.5 press Down\n" + repeats(1.2, 1.3) +
           "at 1.3 release Down\nat 1.4 press Down\n" + repeats(1.8, 1.9) + "at 1.9 release Down\nat 2 key Space 0\n",
       "DDDDS", 1.4},
  };
  enum class Then { kLookingMenu, kTypedMenu, kPause };
  for (const Case& c : cases) {
    for (const Then then : {Then::kLookingMenu, Then::kTypedMenu, Then::kPause}) {
      harness::Session session;
      ASSERT_EQ(session.AddScript(c.script), "");
      std::string moves;
      double pauseEnds = 0;
      session.Run([&] {
        for (int frame = 0; frame < 100; ++frame) {
          v2::KeyDown(80);
          v2::SleepUninterrupted(10);
        }
        switch (then) {
          case Then::kLookingMenu:
            for (v2::Sleep(); !v2::KeyDown(57); v2::Sleep())
              if (v2::KeyDown(80)) moves += 'D';
            break;
          case Then::kTypedMenu:
            while (!v2::InKey().empty()) {
            }
            for (std::string key = v2::InKey(); key != " "; key = v2::InKey()) {
              if (key.empty()) v2::Sleep();
              if (key == "\xffP") moves += 'D';
            }
            break;
          case Then::kPause:
            v2::Sleep(1500);
            pauseEnds = session.Seconds();
            return;
        }
        moves += 'S';
      });
      if (then == Then::kPause) EXPECT_NEAR(pauseEnds, c.pauseEnds, 0.001) << c.what;
      else EXPECT_EQ(moves, c.moves) << c.what << (then == Then::kTypedMenu ? ", typed" : ", looking");
    }
  }
}

}  // namespace

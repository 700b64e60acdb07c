// SDL's key repeats read as the keyboard made them: when a repeat stands for
// a release and a new press, and when it is a held key's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/key_events.h"

namespace plat::backend {
namespace {

// One step: a look at the window system at `at`, or a press ('p') or a
// repeat ('r') of one key stamped `at`.
struct Step {
  char what;  // 'l', 'p' or 'r'
  Uint32 at;
};

// What each repeat was taken for: 'n' a new press, 'r' a repeat.
std::string RepeatsTaken(const std::vector<Step>& steps) {
  KeyRepeats repeats;
  std::string taken;
  for (const Step& s : steps) {
    if (s.what == 'l') {
      repeats.Looked(s.at);
      continue;
    }
    SDL_KeyboardEvent e{};
    e.type = SDL_KEYDOWN;
    e.timestamp = s.at;
    e.repeat = s.what == 'r';
    e.keysym.scancode = SDL_SCANCODE_1;
    const bool again = repeats.PressedAgain(e);
    if (s.what == 'r') taken += again ? 'n' : 'r';
  }
  return taken;
}

TEST(KeyRepeats, ARepeatTooSoonAfterItsPressIsANewOne) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::string taken;
  };
  const Case cases[] = {
      {"\"11\" typed at once", {{'l', 1000}, {'p', 1003}, {'r', 1005}}, "n"},
      {"\"111\"", {{'l', 1000}, {'p', 1003}, {'r', 1004}, {'l', 1010}, {'r', 1012}}, "nn"},
      {"a key held", {{'l', 1000}, {'p', 1003}, {'l', 1010}, {'r', 1663}, {'r', 1703}, {'r', 1743}}, "rrr"},
      // Read together after the window went unread for a second: the press
      // may have come long before its repeats.
      {"held while nobody looked", {{'l', 1000}, {'p', 2000}, {'r', 2000}, {'r', 2000}}, "rr"},
      {"no look before the press", {{'p', 5}, {'r', 6}}, "r"},
      {"across the clock's wrap", {{'l', 0xFFFFFFF0u}, {'p', 0xFFFFFFFAu}, {'r', 3}}, "n"},
  };
  for (const Case& c : cases) EXPECT_EQ(RepeatsTaken(c.steps), c.taken) << c.what;
}

}  // namespace
}  // namespace plat::backend

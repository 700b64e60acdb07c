// SDL's key events read as the keyboard made them: when a repeat stands for
// a release and a new press, and when it is a held key's own; which key
// events SDL makes from the keyboard's state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/key_events.h"

// Last: X's headers define names such as None that others use.
#include <SDL_syswm.h>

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

// Events as SDL gives them, one letter each, all of one key (code 116): 'k'
// the server's keymap event with the key down, '0' one with no key down,
// 'P' and 'R' the server's press and release of the key, 's' another server
// event, 'G' and 'U' the server's focus events of a keyboard grab and its
// end, 'o' its focus event of the focus going, 'g' and 'l' focus gained and
// lost, 'm' a pointer move, 'd', 'r' and 'u' SDL's press, repeat and
// release. What ServerKeys made of them:
struct Taken {
  std::string made;     // each key event: 'e' from the keyboard's state, 'h' in the window
  std::string presses;  // each press or repeat of SDL's: 'p' a press, 'r' a repeat
  int keyboardTaken = 0;  // server events told as another client taking the keyboard
};

Taken KeysTaken(const std::string& events) {
  constexpr unsigned kCode = 116;
  ServerKeys server;
  Taken taken;
  for (char c : events) {
    SDL_Event e{};
    SDL_SysWMmsg message{};
    message.subsystem = SDL_SYSWM_X11;
    XEvent& x = message.msg.x11.event;
    switch (c) {
      case 'k':
      case '0':
        x.type = KeymapNotify;
        if (c == 'k') x.xkeymap.key_vector[kCode / 8] = static_cast<char>(1 << (kCode % 8));
        break;
      case 'P':
      case 'R':
        x.type = c == 'P' ? KeyPress : KeyRelease;
        x.xkey.keycode = kCode;
        break;
      case 's': x.type = PropertyNotify; break;
      case 'G':
      case 'U':
      case 'o':
        x.type = c == 'U' ? FocusIn : FocusOut;
        x.xfocus.mode = c == 'o' ? NotifyNormal : c == 'G' ? NotifyGrab : NotifyUngrab;
        x.xfocus.detail = NotifyNonlinear;
        break;
      case 'g':
      case 'l':
        e.type = SDL_WINDOWEVENT;
        e.window.event = c == 'g' ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        break;
      case 'm': e.type = SDL_MOUSEMOTION; break;
      default:
        e.type = c == 'u' ? SDL_KEYUP : SDL_KEYDOWN;
        e.key.repeat = c == 'r';
        break;
    }
    if (e.type == 0) {
      e.type = SDL_SYSWMEVENT;
      e.syswm.msg = &message;
    }
    const ServerKeys::Told told = server.Take(e);
    const bool fromState = told == ServerKeys::Told::FromState;
    if (told == ServerKeys::Told::KeyboardTaken) ++taken.keyboardTaken;
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) taken.made += fromState ? 'e' : 'h';
    if (e.type == SDL_KEYDOWN) taken.presses += e.key.repeat ? 'r' : 'p';
  }
  return taken;
}

TEST(ServerKeys, KeysSdlMakesFromTheKeyboardsStateAreToldFromTheWindowsOwn) {
  struct Case {
    const char* what;
    std::string events, made;
  };
  const Case cases[] = {
      {"let go while a window manager held the keyboard", "0uu", "ee"},
      {"then a key typed in the window", "0usdsu", "ehh"},
      {"held as the focus comes back", "gd", "e"},
      {"typed in the window", "sdsu", "hh"},
      {"a key event after other events", "0md", "h"},
      {"no server events at all (another driver)", "du", "hh"},
      {"the focus loss's own releases are no state's", "sdulg", "hh"},
  };
  for (const Case& c : cases) EXPECT_EQ(KeysTaken(c.events).made, c.made) << c.what;
}

TEST(ServerKeys, TheServersRepeatsOfAKeyHeldFromBeforeAreNoPresses) {
  struct Case {
    const char* what;
    std::string events, presses;
  };
  const Case cases[] = {
      {"typed in the window", "0PdRu", "p"},
      {"held in the window", "0PdPrPr", "prr"},
      {"held on as the focus went and came back", "kPdPr", "rr"},
      {"then let go and pressed again", "kPdRuPd", "rp"},
      {"a modifier SDL finds held, with no press of the server's", "kd", "p"},
      {"a release and a press at once, which SDL takes for a repeat", "0PdRPr", "pr"},
      {"no server events at all (another driver)", "dr", "pr"},
  };
  for (const Case& c : cases) EXPECT_EQ(KeysTaken(c.events).presses, c.presses) << c.what;
}

// Alt+Tab typed at once under a window manager: the window gets Alt's press
// and release, the manager's grab of the Tab between them and its grab of
// the whole keyboard after them.
TEST(ServerKeys, AnotherClientTakingTheKeyboardIsTold) {
  struct Case {
    const char* what;
    std::string events;
    int keyboardTaken;
  };
  const Case cases[] = {
      {"Alt+Tab at once, the manager's grab last", "PdGUkRuG", 2},
      {"the keyboard given back, the focus gone", "Uo", 0},
      {"a plain focus loss", "PdoR", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(KeysTaken(c.events).keyboardTaken, c.keyboardTaken) << c.what;
}

}  // namespace
}  // namespace plat::backend

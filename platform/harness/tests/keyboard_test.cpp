// Key codes of both faces from one stream of physical key events.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/keys.h"
#include "platform/harness/session.h"
#include "platform/v1/input.h"
#include "platform/v2/files.h"
#include "platform/v2/graphics.h"
#include "platform/v2/input.h"
#include "platform/v2/text.h"

namespace {

using namespace plat;

core::KeyId K(const char* name) {
  auto id = core::KeyByName(name);
  EXPECT_TRUE(id.has_value()) << name;
  return id.value_or(0);
}
void Down(const char* name, bool repeat = false) { core::KeyEvent(K(name), true, repeat); }
void Up(const char* name) { core::KeyEvent(K(name), false); }

std::vector<int> Hits() {
  std::vector<int> codes;
  while (int c = v1::KeyHit()) codes.push_back(c);
  return codes;
}

class Keyboard : public ::testing::Test {
 protected:
  harness::Session session_;
};

TEST_F(Keyboard, KeyHitCodesOfSingleKeys) {
  struct Case {
    const char* key;
    int code;
  };
  const Case cases[] = {
      {"Enter", 13},         {"Escape", 27},        {"Space", 32},        {"1", 49},
      {"7", 55},             {"A", 97},             {"Q", 113},           {"Up", 18432},
      {"Down", 20480},       {"Left", 19200},       {"Right", 19712},     {"F1", 15104},
      {"F10", 17408},        {"F11", 34048},        {"F12", 34304},       {"Delete", 21248},
      {"Insert", 20992},     {"Home", 18176},       {"End", 20224},       {"PageUp", 18688},
      {"PageDown", 20736},   {"NumLock", 100300},   {"CapsLock", 100301}, {"ScrollLock", 100302},
      {"RightShift", 100303}, {"LeftShift", 100304}, {"RightCtrl", 100305}, {"LeftCtrl", 100306},
      {"RightAlt", 100307},  {"LeftAlt", 100308},
  };
  for (const Case& c : cases) {
    core::ResetInput();
    core::SetLockStates(false, false);
    Down(c.key);
    Up(c.key);
    EXPECT_EQ(Hits(), (std::vector<int>{c.code, -c.code})) << c.key;
  }
}

TEST_F(Keyboard, KeyDownScanCodesOfTheKeysProgramsAskFor) {
  struct Case {
    const char* key;
    int scan;
  };
  const Case cases[] = {
      {"Escape", 1}, {"1", 2},      {"9", 10},     {"0", 11},     {"Backspace", 14}, {"W", 17},
      {"I", 23},     {"Enter", 28}, {"Z", 44},     {"X", 45},     {"C", 46},         {"Space", 57},
      {"Up", 72},    {"Left", 75},  {"Right", 77}, {"Down", 80},  {"LeftCtrl", 29},  {"RightCtrl", 29},
      {"LeftAlt", 56}, {"RightAlt", 56}, {"F11", 87}, {"F12", 88}, {"Delete", 83},   {"LeftShift", 42},
  };
  for (const Case& c : cases) {
    core::ResetInput();
    Down(c.key);
    EXPECT_EQ(v2::KeyDown(c.scan), -1) << c.key;
    EXPECT_EQ(v2::KeyDown(c.scan + 1), 0) << c.key;
    Up(c.key);
    EXPECT_EQ(v2::KeyDown(c.scan), 0) << c.key;
  }
}

TEST_F(Keyboard, LettersKeepTheirCodeUnderCtrlAndAltAndFollowShift) {
  // The menu bar's worked example: Ctrl+O, then Alt+F, then Shift+a.
  Down("LeftCtrl");
  Down("O");
  Up("O");
  Up("LeftCtrl");
  Down("RightAlt");
  Down("F");
  Up("F");
  Up("RightAlt");
  Down("RightShift");
  Down("A");
  Up("A");
  Up("RightShift");
  EXPECT_EQ(Hits(), (std::vector<int>{100306, 111, -111, -100306, 100307, 102, -102, -100307, 100303, 65, -65,
                                      -100303}));
}

TEST_F(Keyboard, ReleaseNegatesThePressCodeEvenWhenShiftChangedBetween) {
  Down("LeftShift");
  Down("A");  // 'A'
  Up("LeftShift");
  Up("A");  // still -65, not -97
  Down("1");
  Down("RightShift");
  Up("1");  // -49, not -33
  Up("RightShift");
  EXPECT_EQ(Hits(), (std::vector<int>{100304, 65, -100304, -65, 49, 100303, -49, -100303}));
}

TEST_F(Keyboard, ModifiersAndLocksNeverRepeatButOrdinaryKeysDo) {
  Down("LeftAlt");
  Down("LeftAlt", true);
  Down("LeftAlt", true);
  Down("CapsLock");
  Down("CapsLock", true);
  Up("CapsLock");
  Down("X");
  Down("X", true);
  Up("X");
  Up("LeftAlt");
  // Caps Lock is on now: X gives its upper-case code.
  EXPECT_EQ(Hits(), (std::vector<int>{100308, 100301, -100301, 88, 88, -88, -100308}));
}

// Keys held into a focus loss, or let go while another window had the
// keyboard, or held as another window took it, make no tap or chord in the
// key-hit queue: a modifier pressed alone leaves nothing there; a reader that
// took a press gets its release, the modifiers' last; a tap complete before
// the loss stays.
TEST_F(Keyboard, KeysHeldIntoAFocusLossMakeNoTapOrChordInTheKeyHitQueue) {
  struct Case {
    const char* what;
    // +key press, -key release, "hit" KeyHit, "lost" focus loss,
    // "~+key" / "~-key" pressed / let go elsewhere, "taken" the keyboard
    // taken by another window
    std::vector<std::string> steps;
    std::vector<int> hits;  // read at "hit" steps (0 left out), then the rest
  };
  const Case cases[] = {
      {"Alt alone, looked for", {"+LeftAlt", "hit", "lost"}, {}},
      {"Ctrl and Shift alone", {"+LeftCtrl", "+RightShift", "lost", "+Down", "-Down"}, {20480, -20480}},
      {"Alt let go elsewhere", {"+LeftAlt", "hit", "~-LeftAlt", "lost"}, {}},
      {"Ctrl with a key, read", {"+LeftCtrl", "+Up", "hit", "hit", "lost"}, {100306, 18432, -18432, -100306}},
      {"Alt with an arrow: the arrow let go first", {"+LeftAlt", "+Down", "lost"}, {100308, 20480, -20480, -100308}},
      {"a tap complete before the loss", {"+LeftAlt", "+F", "-F", "lost"}, {100308, 102, -102, -100308}},
      {"a lone Alt tap before the loss", {"+LeftAlt", "-LeftAlt", "lost"}, {100308, -100308}},
      {"a modifier let go before another's press", {"+LeftCtrl", "-LeftCtrl", "+LeftAlt", "lost"},
       {100306, -100306}},
      {"Alt held from elsewhere, then F", {"~+LeftAlt", "hit", "+F", "-F", "-LeftAlt"},
       {100308, 102, -102, -100308}},
      {"Alt held from elsewhere, let go alone", {"~+LeftAlt", "-LeftAlt", "+Down", "-Down"}, {20480, -20480}},
      {"Alt held as the keyboard is taken, let go here", {"+LeftAlt", "hit", "taken", "-LeftAlt"}, {}},
      {"Alt and Ctrl held as it is taken", {"+LeftAlt", "+LeftCtrl", "taken", "-LeftCtrl", "-LeftAlt"}, {}},
      {"Alt held on after it, with F", {"+LeftAlt", "taken", "+F", "-F", "-LeftAlt"},
       {100308, 102, -102, -100308}},
      {"Alt read with a key before it", {"+LeftAlt", "+Down", "hit", "taken", "-Down", "-LeftAlt"},
       {100308, 20480, -20480, -100308}},
      {"a lone Alt tap before it", {"+LeftAlt", "-LeftAlt", "taken"}, {100308, -100308}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    core::ResetInput();
    std::vector<int> hits;
    for (const std::string& step : c.steps) {
      if (step == "hit") {
        if (int code = v1::KeyHit()) hits.push_back(code);
      } else if (step == "lost") {
        core::InputFocusLost();
      } else if (step == "taken") {
        core::KeyboardTakenElsewhere();
      } else if (step[0] == '~') {
        core::KeyChangedElsewhere(K(step.c_str() + 2), step[1] == '+');
      } else {
        core::KeyEvent(K(step.c_str() + 1), step[0] == '+');
      }
    }
    for (int code : Hits()) hits.push_back(code);
    EXPECT_EQ(hits, c.hits);
  }
}

TEST_F(Keyboard, AKeyLetGoByAFocusLossReadsUpAtOnce) {
  Down("Up");
  EXPECT_EQ(v1::KeyDown(18432), -1);
  core::InputFocusLost();
  EXPECT_EQ(v1::KeyDown(18432), 0);
  EXPECT_EQ(v2::KeyDown(72), 0);
}

TEST_F(Keyboard, KeyDownByCodeAndByPosition) {
  Down("A");
  Down("RightShift");
  EXPECT_EQ(v1::KeyDown(97), -1);
  EXPECT_EQ(v1::KeyDown(65), -1);      // upper case names the same key
  EXPECT_EQ(v1::KeyDown(100303), -1);  // right Shift only
  EXPECT_EQ(v1::KeyDown(100304), 0);
  EXPECT_EQ(v2::KeyDown(30), -1);  // A
  EXPECT_EQ(v2::KeyDown(54), -1);  // right Shift
  EXPECT_EQ(v2::KeyDown(42), 0);
  core::EndInputPass();
  Down("Keypad8");
  core::SetLockStates(false, false);  // keypad 8 is Up now
  EXPECT_EQ(v1::KeyDown(18432), -1);
  EXPECT_EQ(v2::KeyDown(72), -1);  // keypad 8 shares Up's position
  Up("A");
  EXPECT_EQ(v1::KeyDown(97), 0);
  EXPECT_EQ(v2::KeyDown(30), 0);
  // With Num Lock on a keypad digit types its digit, but KeyDown's digit
  // codes are the main keyboard's.
  core::SetLockStates(false, true);
  core::EndInputPass();
  Down("Keypad1");
  EXPECT_EQ(v1::KeyDown(49), 0);
  core::EndInputPass();
  Down("1");
  EXPECT_EQ(v1::KeyDown(49), -1);
}

TEST_F(Keyboard, TypedKeysLeadBytePerFace) {
  Down("Up");
  Up("Up");
  Down("F11");
  Up("F11");
  Down("Escape");
  Up("Escape");
  EXPECT_EQ(v1::InKey(), std::string("\0H", 2));
  EXPECT_EQ(v1::InKey(), std::string("\0\x85", 2));
  EXPECT_EQ(v1::InKey(), "\x1b");
  EXPECT_EQ(v1::InKey(), "");
  Down("Down");
  Up("Down");
  EXPECT_EQ(v2::InKey(), "\xffP");
}

TEST_F(Keyboard, TypedCharactersFollowModifiersAndLocks) {
  core::TypeText("aZ!\r");
  Down("LeftCtrl");
  Down("C");  // Ctrl+C: code 3
  Up("C");
  Up("LeftCtrl");
  Down("LeftAlt");
  Down("X");  // Alt+X: extended entry of X's scan code
  Up("X");
  Up("LeftAlt");
  Down("CapsLock");
  Up("CapsLock");
  Down("B");
  Up("B");
  Down("LeftShift");  // a modifier alone types nothing
  Up("LeftShift");
  std::string typed;
  for (std::string k = v2::InKey(); !k.empty(); k = v2::InKey()) typed += k;
  EXPECT_EQ(typed, std::string("aZ!\r\x03\xff\x2d" "B"));
}

TEST_F(Keyboard, ConsumersDoNotDrainEachOther) {
  Down("Q");
  EXPECT_EQ(v1::KeyHit(), 113);
  EXPECT_EQ(v1::InKey(), "q");
  EXPECT_EQ(v1::KeyDown(113), -1);
}

// A press taken as typed has acted: it leaves the key-hit queue, release
// and repeats with it, as do the modifiers that typed it with it, so a
// program reading both never acts on it twice. A modifier still down is
// held with the next key.
TEST_F(Keyboard, APressTakenAsTypedLeavesTheKeyHitQueue) {
  struct Case {
    const char* what;
    // +key press, *key repeat, -key release, "hit" KeyHit, "take" InKey, "drop" all typed keys
    std::vector<std::string> steps;
    std::vector<int> hits;  // read at "hit" steps, then the rest
    std::string typedLeft;
  };
  const Case cases[] = {
      {"a tap", {"+Q", "-Q", "take"}, {}, ""},
      {"a shortcut", {"+LeftCtrl", "+O", "-O", "-LeftCtrl", "take"}, {}, ""},
      {"a hot key, Alt let go first", {"+LeftAlt", "+B", "-LeftAlt", "-B", "take"}, {}, ""},
      {"taken while held and repeating", {"+LeftCtrl", "+O", "*O", "take", "*O", "-O", "-LeftCtrl"}, {},
       std::string("\x0f\x0f")},
      {"Ctrl still down for the next key", {"+LeftCtrl", "+O", "take", "-O", "+Q", "-Q", "-LeftCtrl"},
       {100306, 113, -113, -100306}, "\x11"},
      {"Ctrl held over two keys, the first taken", {"+LeftCtrl", "+X", "-X", "+O", "-O", "-LeftCtrl", "take"},
       {100306, 111, -111, -100306}, "\x0f"},
      {"the key's next press", {"+O", "-O", "take", "+O", "-O"}, {111, -111}, "o"},
      {"another key typed with it", {"+A", "+B", "take", "-B", "-A"}, {98, -98}, "b"},
      {"Shift let go before the key", {"+LeftShift", "-LeftShift", "+A", "-A", "take"}, {100304, -100304}, ""},
      {"a press the key-hit reader had", {"+LeftCtrl", "+O", "hit", "hit", "take", "-O", "-LeftCtrl"},
       {100306, 111, -111, -100306}, ""},
      {"dropped", {"+LeftCtrl", "+Q", "-Q", "-LeftCtrl", "drop"}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    core::ResetInput();
    std::vector<int> hits;
    for (const std::string& step : c.steps) {
      if (step == "hit") hits.push_back(v1::KeyHit());
      else if (step == "take") EXPECT_NE(v1::InKey(), "");
      else if (step == "drop") core::ClearTypedKeys();
      else core::KeyEvent(K(step.c_str() + 1), step[0] != '-', step[0] == '*');
    }
    for (int code : Hits()) hits.push_back(code);
    EXPECT_EQ(hits, c.hits);
    std::string left;
    for (std::string k = v1::InKey(); !k.empty(); k = v1::InKey()) left += k;
    EXPECT_EQ(left, c.typedLeft);
  }
}

TEST_F(Keyboard, TypedBufferHoldsAtMost256Keys) {
  for (int i = 0; i < 300; ++i) core::TypeText("x");
  EXPECT_EQ(core::TypedKeyCount(), core::kTypedKeyCapacity);
}

TEST(KeyboardQuestion, EchoesEditsAndHandsTheAnswerToTheItemReader) {
  harness::Options face2;
  face2.face = core::Face::kV2;
  harness::Session session(face2);
  session.Input().At(1).Type("  Dune, 12\r").At(2).Type("abx\b").At(2.1).Key("Up").At(2.2).Close();
  session.Input().At(2.3).Type("\r").At(3).Type("7x\r");
  std::string first, second, line;
  int number = -1, rowAfter = 0, columnAfter = 0;
  std::vector<int> erased, kept;
  session.Run([&] {
    v2::ScreenMode(18, 8, 2);
    v2::SetColor(15, 7);
    v2::Locate(5, 1);
    v2::ConsoleInputBegin("Name");
    first = v2::InputString();
    second = v2::InputString();
    rowAfter = v2::CursorRow();
    columnAfter = v2::CursorColumn();
    line = v2::LineInput("File> ");  // row 6: "ab" in columns 7 and 8, the x erased in 9
    for (int y = 80; y < 96; ++y)
      for (int x = 0; x < 8; ++x) {
        erased.push_back(static_cast<int>(v2::ReadPixel(64 + x, y)));
        kept.push_back(static_cast<int>(v2::ReadPixel(56 + x, y)));
      }
    v2::ConsoleInputBegin("Count");
    number = v2::InputInt();
  });
  EXPECT_EQ(first, "Dune");
  EXPECT_EQ(second, "12");
  EXPECT_EQ(rowAfter, 6);
  EXPECT_EQ(columnAfter, 1);
  EXPECT_EQ(line, "ab");  // Up and the close button typed nothing
  EXPECT_EQ(std::count(erased.begin(), erased.end(), 7), 128);
  EXPECT_GT(std::count(kept.begin(), kept.end(), 15), 0);
  EXPECT_EQ(number, 7);
}

TEST(KeyCloseButton, EndsFace1AndIsAKeyInFace2) {
  {
    harness::Session session;  // face 1
    session.Input().At(0).Close();
    int status = session.Run([] {
      for (;;) v1::InKey();
    });
    EXPECT_EQ(status, 0);
  }
  {
    harness::Options face2;
    face2.face = core::Face::kV2;
    harness::Session session(face2);
    session.Input().At(0).Close();
    std::string key;
    int status = session.Run([&] {
      while (key.empty()) key = v2::InKey();
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(key, "\xffk");
  }
}

}  // namespace

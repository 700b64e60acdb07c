// The console interpreter: tokeniser, dispatch, variables and their rules.
#include <cstring>

#include "helpers/host.h"

using namespace host;

namespace {

// Each test here uses the plain HostTest fixture. The first line Typed returns is the console's
// echo of the cleaned input: leading whitespace and a trailing // comment are gone, but inner
// spacing is kept.
class DravnothInterpreter : public HostTest {};

using Lines = std::vector<std::string>;

// A quoted argument keeps its run of spaces, and echo prints it lower-cased. Two unquoted words
// are two arguments, so echo, which takes one, prints its usage instead. Blank lines and
// comment-only lines produce nothing, not even an echo.
TEST_F(DravnothInterpreter, TokenisingAndMessages) {
  EXPECT_EQ(Typed("echo \"Hello  World\""), (Lines{"echo \"Hello  World\"", "hello  world"}));
  EXPECT_EQ(Typed("echo two words"), (Lines{"echo two words", "USAGE: echo <message>"}));
  EXPECT_EQ(Typed("   "), Lines{});
  EXPECT_EQ(Typed("// a comment"), Lines{});
  EXPECT_EQ(Typed("\techo  tabbed // tail"), (Lines{"echo  tabbed", "USAGE: echo <message>"}));
  EXPECT_EQ(Typed("bind  escape x"), (Lines{"bind  escape x", "USAGE: bind <keyname> <command>"}));
  // The unknown-command message names the command lower-cased, while the echo keeps the case as
  // typed.
  EXPECT_EQ(Typed("Frobnicate now"), (Lines{"Frobnicate now", "Unknown command \"frobnicate\""}));
  Send("echo \"\"");  // one empty argument: an empty line is printed
  EXPECT_EQ(Console().lastText, "");
  // The usage line for console ends in a space, because console takes no parameters.
  EXPECT_EQ(Typed("console extra"), (Lines{"console extra", "USAGE: console "}));
}

// ConSend rewrites the caller's own buffer in place: it trims the line, strips the comment, and
// changes the quoting.
TEST_F(DravnothInterpreter, TheCallersLineIsRewritten) {
  Str line("  echo \"a b\" // x");
  ConSend(*line);
  // The opening quote, the quoted space and the closing quote are each replaced by the byte 1. The
  // words themselves keep their case here.
  EXPECT_EQ(line.text(), "echo \x01" "a\x01" "b\x01");
  Str plain("\techo hi  ");
  ConSend(*plain);
  EXPECT_EQ(plain.text(), "echo hi");
}

TEST_F(DravnothInterpreter, UserVariablesBySetAndSeta) {
  // When set creates a variable, it prints nothing beyond the echo. Typing the name alone shows
  // the value, and the name with one word assigns silently.
  EXPECT_EQ(Typed("set speed 3"), Lines{"set speed 3"});
  EXPECT_EQ(Typed("speed"), (Lines{"speed", "speed \"3\""}));
  EXPECT_EQ(Typed("speed 4"), Lines{"speed 4"});
  // With two or more words, the variable only shows its current value. The mixed-case name still
  // finds it.
  EXPECT_EQ(Typed("Speed a b"), (Lines{"Speed a b", "speed \"4\""}));
  // On a variable that already exists, set prints an extra line of name and value, and then the
  // value is stored.
  EXPECT_EQ(Typed("set speed 5"), (Lines{"set speed 5", "speed 5"}));
  EXPECT_EQ(Typed("speed"), (Lines{"speed", "speed \"5\""}));
  // seta stores the quoted text lower-cased, with its inner space kept.
  EXPECT_EQ(Typed("seta title \"Two Words\""), Lines{"seta title \"Two Words\""});
  EXPECT_EQ(Typed("title"), (Lines{"title", "title \"two words\""}));
  // An existing variable given several words only shows itself.
  EXPECT_EQ(Typed("set title \"x y\""), (Lines{"set title \"x y\"", "title x y", "title \"two words\""}));
}

TEST_F(DravnothInterpreter, ByteVariableRangesAndRounding) {
  std::uint8_t level = 9;
  Str name("  Level ");
  // ConDefVar trims and lower-cases the caller's name buffer in place, as checked on the next
  // line.
  ConDefVar(*name, 0, &level);
  EXPECT_EQ(name.text(), "level");
  struct Case {
    const char* value;
    std::uint8_t stored;
    bool refused;
  };
  // Traced in order. "256" is refused and 9 is kept. "2.5" gives 2 and "3.5" gives 4, so a half
  // rounds to the even integer. "abc" is accepted as 0. "-1" is refused and 0 stays. "&HFF" is
  // read as hex 255. "9e9" is refused, leaving the 255 stored by the case before it.
  const Case cases[] = {{"256", 9, true}, {"2.5", 2, false}, {"3.5", 4, false}, {"abc", 0, false},
                        {"-1", 0, true},  {"&HFF", 255, false}, {"9e9", 255, true}};
  for (const auto& c : cases) {
    auto lines = Typed(std::string("level ") + c.value);
    EXPECT_EQ(level, c.stored) << c.value;
    if (c.refused) {
      ASSERT_EQ(lines.size(), 2u) << c.value;
      EXPECT_EQ(lines[1], "Out of range (0 to 255)");
      // kinds[0] belongs to the newest line, so this shows that the range message is flagged as an
      // error.
      EXPECT_EQ(Console().kinds[0], kLineError);
    } else {
      EXPECT_EQ(lines.size(), 1u) << c.value;
    }
  }
  EXPECT_EQ(Typed("level"), (Lines{"level", "level \"255\""}));
}

TEST_F(DravnothInterpreter, IntegerSingleAndTextVariables) {
  std::int32_t count = 0;
  float gain = 0;
  char title[129] = "start";
  Str n1("count"), n2("gain"), n3("title");
  ConDefVar(*n1, 0, &count);
  ConDefVar(*n2, 0, &gain);
  ConDefVar(*n3, 0, title);
  Typed("count -12");
  EXPECT_EQ(count, -12);
  // A 32-bit variable reports its full signed range. A refused value leaves -12 in place.
  EXPECT_EQ(Typed("count 3000000000"), (Lines{"count 3000000000", "Out of range (-2147483648 to 2147483647)"}));
  EXPECT_EQ(count, -12);
  EXPECT_EQ(Typed("count"), (Lines{"count", "count \"-12\""}));
  Typed("gain 0.25");
  EXPECT_EQ(gain, 0.25f);
  EXPECT_EQ(Typed("gain"), (Lines{"gain", "gain \"0.25\""}));
  // A text variable refuses 129 characters with a message that has no bounds. It accepts 128,
  // which with the terminator fills the 129-byte array. Text is stored lower-cased.
  std::string t128(128, 'q'), t129(129, 'q');
  EXPECT_EQ(Typed("title " + t129).back(), "Out of range");
  EXPECT_STREQ(title, "start");
  Typed("title " + t128);
  EXPECT_EQ(std::strlen(title), 128u);
  Typed("title \"Mixed Case\"");
  EXPECT_STREQ(title, "mixed case");
}

TEST_F(DravnothInterpreter, ReadOnlyLatchedAndStartupOnly) {
  std::uint8_t a = 1, b = 1, c = 1;
  Str na("locked"), nb("later"), nc("boot");
  ConDefVar(*na, kCvarProtected, &a);
  ConDefVar(*nb, kCvarLatched, &b);
  ConDefVar(*nc, kCvarStartupOnly, &c);
  // A protected variable refuses every assignment.
  EXPECT_EQ(Typed("locked 5"), (Lines{"locked 5", "locked is read only"}));
  // A latched variable adds the next-map-load notice every time, even after refusing 300 as out of
  // range.
  EXPECT_EQ(Typed("later 300"),
            (Lines{"later 300", "Out of range (0 to 255)", "Changes will take effect on next map load"}));
  EXPECT_EQ(Typed("later 7"), (Lines{"later 7", "Changes will take effect on next map load"}));
  EXPECT_EQ(b, 7);
  // A startup-only variable refuses console changes but is set from a launch line.
  EXPECT_EQ(Typed("boot 2"), (Lines{"boot 2", "boot is read only"}));
  std::size_t before = LineCount();
  // Command takes a launch line, where each "+" starts a command. The lone "+", the protected
  // variable and the read-only banner add no line at all, and only boot is changed.
  Command("game.exe -w +boot 3 + +locked 9 +dravnoth hacked");
  EXPECT_EQ(LineCount(), before);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(a, 1);
  Command("boot 4");  // no "+": nothing runs
  EXPECT_EQ(c, 3);
  Str line("  spaced +boot 5  ");
  // ConCommand trims the caller's buffer in place. Text before the first "+" is not run.
  // Afterwards the command-line state bit is clear.
  ConCommand(*line);
  EXPECT_EQ(line.text(), "spaced +boot 5");
  EXPECT_EQ(c, 5);
  EXPECT_EQ(Console().state & kConsoleCommandLine, 0);
}

TEST_F(DravnothInterpreter, BannerVariable) {
  // The banner variable is empty until Init fills it, and the console cannot change it.
  EXPECT_EQ(Typed("dravnoth"), (Lines{"dravnoth", "dravnoth \"\""}));
  Init("", "");
  const std::string banner = "Dravnoth DLL [12-14-2026] PAK(Container) KVB(Container) FreeImage(Lib)";
  EXPECT_EQ(banner.size(), 70u);
  EXPECT_EQ(Typed("dravnoth"), (Lines{"dravnoth", "dravnoth \"" + banner + "\""}));
  EXPECT_EQ(Typed("dravnoth x"), (Lines{"dravnoth x", "dravnoth is read only"}));
}

// Host callbacks of every supported kinds string.
std::vector<std::string> calls;
// Each callback records a tagged string of its arguments in calls, so the order of calls and the
// converted values can be compared.
void NoArgs() { calls.push_back("none"); }
void OneText(StringDescriptor& a) { calls.push_back("t:" + Text(a)); }
void TwoTexts(StringDescriptor& a, StringDescriptor& b) { calls.push_back("tt:" + Text(a) + "," + Text(b)); }
void OneInt(std::int32_t a) { calls.push_back("i:" + std::to_string(a)); }
void TwoInts(std::int32_t a, std::int32_t b) { calls.push_back("ii:" + std::to_string(a) + "," + std::to_string(b)); }
void Mixed(std::int32_t a, std::int32_t b, StringDescriptor& c, StringDescriptor& d) {
  calls.push_back("iitt:" + std::to_string(a) + "," + std::to_string(b) + "," + Text(c) + "," + Text(d));
}

// ConDefCmd trims the help buffer in place, and every definition checks this. The parameter names
// default to none.
void Define(const char* name, std::string_view kinds, DravnothCallback cb, const char* params = "") {
  Str n(name), k(kinds), p(params), h(" help ");
  ConDefCmd(*n, *k, cb, *p, *h);
  EXPECT_EQ(h.text(), "help");
}

// The kinds bytes here are paired with callbacks taking text or 32-bit integers. Text arrives
// lower-cased, and a quoted argument keeps its space.
TEST_F(DravnothInterpreter, HostCommandsByKinds) {
  calls.clear();
  Define(" Zero ", "", NoArgs);
  Define("one", "\x01", reinterpret_cast<DravnothCallback>(&OneText));
  Define("two", "\x01\x01", reinterpret_cast<DravnothCallback>(&TwoTexts));
  Define("num", "\x02", reinterpret_cast<DravnothCallback>(&OneInt));
  Define("nums", "\x02\x02", reinterpret_cast<DravnothCallback>(&TwoInts));
  Define("mix", "\x02\x02\x01\x01", reinterpret_cast<DravnothCallback>(&Mixed), "X  Y name Value");
  Typed("zero");
  Typed("one ABC");
  Typed("two a \"b c\"");
  Typed("num 2.5");
  // Integers round like variables do: -3.5 becomes -4. 99999999999 arrives as -2147483648, not as
  // the largest value.
  Typed("nums -3.5 99999999999");
  Typed("mix 1 2 three four");
  EXPECT_EQ(calls, (Lines{"none", "t:abc", "tt:a,b c", "i:2", "ii:-4,-2147483648", "iitt:1,2,three,four"}));
  // The usage line is built from "X  Y name Value". The double space yields an empty <> entry, and
  // every name is lower-cased.
  EXPECT_EQ(Typed("mix 1"), (Lines{"mix 1", "USAGE: mix <x> <> <y> <name> <value>"}));
}

TEST_F(DravnothInterpreter, UnsupportedKindsFallThrough) {
  calls.clear();
  Define("odd", "\x01\x02", reinterpret_cast<DravnothCallback>(&TwoTexts), "a b");
  // A kinds string with no matching callback shape prints the no-handle message and falls through.
  // Nothing else handles "odd", so it is also unknown. A wrong argument count still gets its usage
  // line.
  EXPECT_EQ(Typed("odd x 1"),
            (Lines{"odd x 1", "No appropriate handle for odd, check Dravnoth.Dll", "Unknown command \"odd\""}));
  EXPECT_EQ(Typed("odd x"), (Lines{"odd x", "USAGE: odd <a> <b>"}));
  // A later command of the same name is reached, and so is a variable.
  Define("odd", "\x01\x01", reinterpret_cast<DravnothCallback>(&TwoTexts));
  EXPECT_EQ(Typed("odd x 1"), (Lines{"odd x 1", "No appropriate handle for odd, check Dravnoth.Dll"}));
  // After the message, the second definition of "odd" is reached and called exactly once.
  EXPECT_EQ(calls, Lines{"tt:x,1"});
  EXPECT_TRUE(calls.size() == 1);
}

TEST_F(DravnothInterpreter, CommandAndVariableLists) {
  auto lines = Typed("cmdlist");
  // 15 lines: the echo, one line for each of the 13 built-ins, and the count.
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[1], "console - Toggle unlock/lock console");
  EXPECT_EQ(lines[3], "echo <message> - Print a message in the console");
  EXPECT_EQ(lines[6], "seta <variable> <value> - Create a new single-use cvar");
  EXPECT_EQ(lines[13], "unbind <keyname> - Unbind a key");
  EXPECT_EQ(lines[14], "13 commands");
  std::uint8_t v = 0;
  Str n("flagged");
  ConDefVar(*n, 63, &v);
  Typed("seta mine \" padded \"");
  lines = Typed("cvarlist");
  // The banner, the defined variable and the one made by seta make three entries. The seta value "
  // padded " is listed without its outer spaces.
  EXPECT_EQ(lines, (Lines{"cvarlist", " -   P dravnoth \"\"", "*-USLP flagged \"\"", "  U    mine \"padded\"", "3 cvars"}));
}

}  // namespace

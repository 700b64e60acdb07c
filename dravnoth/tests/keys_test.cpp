// Key names and bindings, configuration files written by savecfg and run
// back by exec.
#include "helpers/host.h"

using namespace host;

namespace {

// SetUp runs Init after the base setup, so every test starts from an initialised library.
class DravnothKeys : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Init("", "");
  }
};

using Lines = std::vector<std::string>;

TEST_F(DravnothKeys, NamesAndCodes) {
  Str esc("escape");
  // KEYGetCode upper-cases its argument in place. It answers 0 for an empty or unknown name, and
  // "quote" and "'" are separate codes, 40 and 41.
  EXPECT_EQ(KEYGetCode(*esc), 1);
  EXPECT_EQ(esc.text(), "ESCAPE");
  Str empty, quote("quote"), apostrophe("'"), win("WinMenu"), nope("nope");
  EXPECT_EQ(KEYGetCode(*empty), 0);
  EXPECT_EQ(KEYGetCode(*quote), 40);
  EXPECT_EQ(KEYGetCode(*apostrophe), 41);
  EXPECT_EQ(KEYGetCode(*win), 127);
  EXPECT_EQ(KEYGetCode(*nope), 0);
  struct Case {
    std::uint8_t code;
    const char* name;
  };
  // KEYGetName overwrites the buffer with the name, or leaves it empty for an unnamed code such as
  // 74 or 0. A code past the table, like 200, leaves the buffer untouched.
  const Case cases[] = {{1, "ESCAPE"}, {11, "0"},   {43, "\\"}, {58, "CAPLOCKS"}, {74, ""},
                        {78, "+"},     {88, "F12"}, {0, ""},    {125, "WINLEFT"}};
  for (const auto& c : cases) {
    Str out("old");
    KEYGetName(c.code, *out);
    EXPECT_EQ(out.text(), c.name) << int(c.code);
  }
  Str out("kept");
  KEYGetName(200, *out);
  EXPECT_EQ(out.text(), "kept");
  int named = 0;
  for (int code = 0; code < 128; ++code) {
    Str n;
    KEYGetName(static_cast<std::uint8_t>(code), *n);
    named += n.text().empty() ? 0 : 1;
  }
  // 86 of the 128 codes carry a name.
  EXPECT_EQ(named, 86);
}

TEST_F(DravnothKeys, BindUnbindAndExecute) {
  // The unknown key is reported upper-cased.
  EXPECT_EQ(Typed("bind foo x"), (Lines{"bind foo x", "Unable to identify FOO"}));
  EXPECT_EQ(Typed("unbind foo"), (Lines{"unbind foo", "Unable to identify FOO"}));
  Send("bind escape toggleconsole");
  Send("bind F1 \"echo Help\"");
  Str line("TOGGLECONSOLE");
  // KEYGetCmd lower-cases its buffer in place and answers the code of a key bound to exactly that
  // command, or 0. Here ESCAPE is 1, F1 is 59 and F2 is 60.
  EXPECT_EQ(KEYGetCmd(*line), 1);
  EXPECT_EQ(line.text(), "toggleconsole");
  Str other("ECHO help");
  EXPECT_EQ(KEYGetCmd(*other), 59);
  Send("console");
  KEYExecute(1);
  EXPECT_EQ(Console().state & kConsoleShown, kConsoleShown);
  KEYExecute(59);
  EXPECT_EQ(Console().lines[0], "help");
  // The bound line stays lower case: a quoted text of two words would reach
  // echo as two arguments.
  Send("bind f2 \"echo two words\"");
  // The bound text was stored lower-cased and unquoted, so echo receives three words and prints
  // its usage.
  KEYExecute(60);
  EXPECT_EQ(Console().lines[0], "USAGE: echo <message>");
  std::size_t before = LineCount();
  // Unbound codes and codes past the table, up to 255, print nothing.
  KEYExecute(2);    // unbound
  KEYExecute(200);  // beyond the table
  KEYExecute(255);
  EXPECT_EQ(LineCount(), before);
  Send("unbind F1");
  EXPECT_EQ(KEYGetCmd(*other), 0);
  // unbind all prints only its echo and removes every binding, as the next check shows.
  EXPECT_EQ(Typed("unbind all"), Lines{"unbind all"});
  Str bound("toggleconsole");
  EXPECT_EQ(KEYGetCmd(*bound), 0);
}

TEST_F(DravnothKeys, SavecfgWritesTheFileByteForByte) {
  std::filesystem::create_directory("cfg");
  Init("cfg", "");
  std::uint8_t volume = 200;
  char name[129] = " Player One ";
  Str v("volume"), n("name");
  ConDefVar(*v, kCvarArchived, &volume);
  ConDefVar(*n, kCvarArchived | kCvarShown, name);
  Send("bind escape toggleconsole");
  Send("bind f1 \"echo help\"");
  Send("bind + \"say hi\"");
  Send("set fov 90");
  Send("seta temp 1");
  // The name is lower-cased and given .cfg, and the file is written into the folder passed to
  // Init.
  EXPECT_EQ(Typed("savecfg Test"), (Lines{"savecfg Test", "test.cfg saved"}));
  // CRLF endings; a header, then unbind all, then the binds in key-code order with upper-case
  // names. Next come the archived variables in definition order with case and spaces kept, then
  // the set variables. The variable made by seta is left out.
  EXPECT_EQ(ReadFile("cfg/test.cfg"),
            "//\r\n"
            "// Config file, do not modify.\r\n"
            "//\r\n"
            "unbind all\r\n"
            "bind ESCAPE \"toggleconsole\"\r\n"
            "bind F1 \"echo help\"\r\n"
            "bind + \"say hi\"\r\n"
            "set volume \"200\"\r\n"
            "set name \" Player One \"\r\n"
            "set fov \"90\"\r\n");
  // A name already ending in .cfg gets no second extension.
  EXPECT_EQ(Typed("savecfg x.cfg").back(), "x.cfg saved");
  EXPECT_TRUE(std::filesystem::exists("cfg/x.cfg"));
}

TEST_F(DravnothKeys, ExecRunsAConfigurationBackSilently) {
  std::uint8_t volume = 1;
  Str v("volume");
  ConDefVar(*v, kCvarArchived, &volume);
  WriteFile("Game.CFG",
            "//\r\n// Config file, do not modify.\r\n//\r\nunbind all\r\n"
            "bind ESCAPE \"toggleconsole\"\r\n"
            "set volume \"77\"\r\n"
            "set fov \"90\"\n"
            "set fov \"a b\"\r\n"
            "nonsense here\r\n");
  Send("bind f2 stale");
  // The file is found whatever its case, and running it prints nothing, even for the unknown line.
  // unbind all clears the stale F2 binding.
  EXPECT_EQ(Typed("exec game.cfg"), Lines{"exec game.cfg"});
  EXPECT_EQ(volume, 77);
  Str bound("toggleconsole"), stale("stale");
  EXPECT_EQ(KEYGetCmd(*bound), 1);
  EXPECT_EQ(KEYGetCmd(*stale), 0);
  // A line ended by LF alone is read back as a line of its own; the
  // several-word value leaves the variable as it was.
  EXPECT_EQ(Typed("fov"), (Lines{"fov", "fov \"90\""}));
  EXPECT_EQ(Typed("exec missing.cfg"), (Lines{"exec missing.cfg", "\"missing.cfg\" no found"}));
  // A nested exec leaves the outer file silent to its end, errors included.
  WriteFile("outer.cfg", "exec inner.cfg\r\necho after\r\nbogus\r\nexec missing.cfg\r\n");
  WriteFile("inner.cfg", "echo inside\r\n");
  EXPECT_EQ(Typed("exec outer.cfg"), Lines{"exec outer.cfg"});
  // The exec state bit is clear once the outer file ends.
  EXPECT_EQ(Console().state & kConsoleExec, 0);
}

TEST_F(DravnothKeys, SavedConfigurationRoundTrips) {
  Send("bind space \"echo jump now\"");
  Send("set speed 12");
  Send("savecfg round");
  Send("unbind all");
  // exec restores 12 over the value seta gave, and space is bound again as code 57.
  Send("seta speed 3");
  Send("exec round.cfg");
  Str jump("echo jump now");
  EXPECT_EQ(KEYGetCmd(*jump), 57);
  EXPECT_EQ(Typed("speed").back(), "speed \"12\"");
}

TEST_F(DravnothKeys, ExecRefusesRecursionAndDeepNesting) {
  WriteFile("self.cfg", "echo in self\r\nexec self.cfg\r\nset after 1\r\n");
  auto lines = Typed("exec self.cfg");
  // A file that runs itself gets one refusal line. The rest of the file still runs without output.
  EXPECT_EQ(lines, (Lines{"exec self.cfg", "exec: self.cfg is already running"}));
  EXPECT_EQ(Typed("after").back(), "after \"1\"");  // the outer run went on, silently
  for (int i = 0; i < 10; ++i)
    WriteFile("n" + std::to_string(i) + ".cfg", "set depth" + std::to_string(i) + " 1\r\nexec n" + std::to_string(i + 1) + ".cfg\r\n");
  lines = Typed("exec n0.cfg");
  // n0 is the first file, so n7 is the eighth. It sets depth7, and its exec of n8 is refused with
  // a message that is printed despite the silence.
  EXPECT_EQ(lines, (Lines{"exec n0.cfg", "exec: n8.cfg nests deeper than 8 files"}));
  EXPECT_EQ(Typed("depth7").back(), "depth7 \"1\"");
  EXPECT_EQ(Typed("depth8").back(), "Unknown command \"depth8\"");
  EXPECT_EQ(Console().state & kConsoleExec, 0);
}

TEST_F(DravnothKeys, FileCommandsRefuseUnsafeNames) {
  std::uint8_t v = 0;
  Str n("v");
  ConDefVar(*n, kCvarArchived, &v);
  // Each file command rejects parent steps, absolute paths and drive forms with the same message,
  // and nothing is written outside the folder.
  for (const char* cmd : {"savecfg", "exec", "condump"}) {
    for (const char* name : {"../up", "/abs/x", "a/../../b", "c:x"}) {
      auto lines = Typed(std::string(cmd) + " " + name);
      ASSERT_EQ(lines.size(), 2u) << cmd << " " << name;
      EXPECT_EQ(lines[1], std::string("\"").append(name).append("\" is an invalid file name!"));
    }
  }
  EXPECT_FALSE(std::filesystem::exists("../up.cfg"));
}

TEST_F(DravnothKeys, SavecfgFailuresAreReported) {
  // Search path 1 is a missing folder: the file cannot be created.
  Init("no/such/folder", "");
  // The failure is printed as an error line.
  EXPECT_EQ(Typed("savecfg x").back(), "Unable to write x.cfg");
  EXPECT_EQ(Console().kinds[0], kLineError);
}

}  // namespace

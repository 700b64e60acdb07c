// The console record: history, silence bits, toggles and the live log.
#include <sys/stat.h>

#include "helpers/host.h"

using namespace host;

namespace {

// The fixture adds nothing to HostTest; every test below gets its setup.
class DravnothConsole : public HostTest {};

// Say prints the text with a line kind straight through ConPrint, so it adds a history line
// without running any command.
void Say(std::string_view text, std::uint8_t kind = kLineNormal) {
  Str s(text);
  ConPrint(*s, kind);
}

// Before Init the host byte reads 40; Init("", "") replaces it with 7. The raw copy's lines are
// checked and then released with DravnothFreeConsole before the copy is deleted.
TEST_F(DravnothConsole, FreshAfterLoad) {
  ConsoleView c = Console();
  EXPECT_EQ(c.state, 0);
  EXPECT_EQ(c.hostByte, 40);
  EXPECT_EQ(c.logFile, 0);
  EXPECT_EQ(c.lastPrintTime, 0.0f);
  EXPECT_TRUE(c.lastText.empty());
  EXPECT_TRUE(c.lines.empty());
  auto* raw = new CONSOLE_T(GetConsole());
  for (const auto& line : raw->lines) EXPECT_EQ(line.kind, 0);
  EXPECT_EQ(raw->spareText.data, nullptr);
  EXPECT_EQ(raw->spareWord, 0);
  DravnothFreeConsole(*raw);
  delete raw;
  EXPECT_EQ(Init("", ""), 1);
  EXPECT_EQ(Console().hostByte, 7);
}

TEST_F(DravnothConsole, HistoryKeepsTheLast1024Lines) {
  for (int i = 1; i <= 1025; ++i) Say("line " + std::to_string(i), static_cast<std::uint8_t>(i % 4));
  ConsoleView c = Console();
  ASSERT_EQ(c.lines.size(), 1024u);
  EXPECT_EQ(c.lines.front(), "line 1025");
  EXPECT_EQ(c.kinds.front(), 1025 % 4);
  EXPECT_EQ(c.lines.back(), "line 2");
  EXPECT_EQ(c.lastText, "line 1025");
  EXPECT_GT(c.lastPrintTime, 0.0f);
}

// Neither the command-line echoes nor the exec'd file's lines or errors reach the history. Only
// the typed exec line is added, as input, and both silence bits end up clear.
TEST_F(DravnothConsole, SilencedWhileTheCommandLineOrExecRuns) {
  Say("before");
  ConsoleView before = Console();
  // The host's command line: its echoes and messages are lost.
  Command("game.exe +echo hidden +nosuchthing");
  WriteFile("quiet.cfg", "echo also hidden\r\nbogus\r\n");
  Send("exec quiet.cfg");
  ConsoleView after = Console();
  EXPECT_EQ(after.lastText, "exec quiet.cfg");
  ASSERT_EQ(after.lines.size(), before.lines.size() + 1);
  EXPECT_EQ(after.lines[0], "exec quiet.cfg");
  EXPECT_EQ(after.kinds[0], kLineInput);
  EXPECT_EQ(after.state & (kConsoleCommandLine | kConsoleExec), 0);
}

// While the console is locked, toggleconsole changes nothing, not even lastToggleTime. A second
// toggle sent straight after the first falls inside the half-second gap and is ignored.
TEST_F(DravnothConsole, ToggleNeedsAnUnlockedConsoleAndHalfASecond) {
  Send("toggleconsole");
  EXPECT_EQ(Console().state & kConsoleShown, 0);
  EXPECT_EQ(Console().lastToggleTime, 0.0f);
  Send("console");
  EXPECT_EQ(Console().state, kConsoleUnlocked);
  Send("toggleconsole");
  EXPECT_EQ(Console().state & kConsoleShown, kConsoleShown);
  Send("toggleconsole");  // too soon
  EXPECT_EQ(Console().state & kConsoleShown, kConsoleShown);
  Send("console");
  EXPECT_EQ(Console().state & kConsoleUnlocked, 0);
}

TEST_F(DravnothConsole, LiveLogHoldsTheLinesInBetween) {
  Send("autolog");
  EXPECT_EQ(Console().state & kConsoleLiveLog, kConsoleLiveLog);
  EXPECT_EQ(Console().lines[0], "Real-time log ON");
  Say("plain");
  Say("typed", kLineInput);
  Say("wrong", kLineError);
  Say("both", 3);
  Send("autolog");
  EXPECT_EQ(Console().state & kConsoleLiveLog, 0);
  EXPECT_EQ(Console().lines[0], "Real-time log OFF");
  EXPECT_NE(Console().logFile, 0);

  std::string log = ReadFile("console.log");
  std::string header = log.substr(0, log.find("\r\n"));
  // The header is 19 characters of text followed by the date and time. Index 21 and 24 are the
  // date's dashes; 32 and 35 are the time's colons.
  ASSERT_EQ(header.size(), std::string("NEW LOG STARTED AT mm-dd-yyyy hh:mm:ss").size());
  EXPECT_EQ(header.substr(0, 19), "NEW LOG STARTED AT ");
  EXPECT_EQ(header[21], '-');
  EXPECT_EQ(header[24], '-');
  EXPECT_EQ(header[32], ':');
  EXPECT_EQ(header[35], ':');
  // Each line carries a prefix: two spaces for normal, "> " for input, and "! " for error or kind
  // 3. The "ON" notice and the "OFF" notice are absent from the log, but the typed "autolog" that
  // stopped it is present.
  EXPECT_EQ(log.substr(header.size()),
            "\r\n" + std::string(70, '-') + "\r\n" +
                "  plain\r\n"
                "> typed\r\n"
                "! wrong\r\n"
                "! both\r\n"
                "> autolog\r\n");
}

// A folder in the way, or a FIFO (whose open would wait for a reader for
// ever).
TEST_F(DravnothConsole, LogThatCannotBeOpenedStaysOff) {
  // Each pass removes what the previous pass left, then puts a folder or a FIFO in the log's
  // place.
  for (const bool fifo : {false, true}) {
    std::filesystem::remove("console.log");
    if (fifo)
      ASSERT_EQ(mkfifo("console.log", 0600), 0);
    else
      std::filesystem::create_directory("console.log");
    Send("autolog");
    ConsoleView c = Console();
    EXPECT_EQ(c.state & kConsoleLiveLog, 0) << fifo;
    EXPECT_EQ(c.lines[0], "Unable to open console.log, real-time log stays OFF") << fifo;
    EXPECT_EQ(c.kinds[0], kLineError) << fifo;
  }
}

TEST_F(DravnothConsole, DumpWritesOldestFirstWithPrefixes) {
  Say("first");
  Say("   ");
  Say("bad", kLineError);
  Say("both", 3);
  // "Log" becomes log.txt: the name is lowercased and .txt is appended. The blank "   " line is
  // left out, and in a dump kind 3 takes "> " rather than "! ".
  Send("condump Log");
  EXPECT_EQ(ReadFile("log.txt"),
            "  first\r\n"
            "! bad\r\n"
            "> both\r\n"
            "> condump Log\r\n");
  Send("condump /tmp/x");
  Send("condump ../x");
  auto c = Console();
  EXPECT_EQ(c.lines[0], "\"../x\" is an invalid file name!");
  // Each rejected name adds its typed line and then its error, so index 0 holds the ../x error and
  // index 2 holds the /tmp/x error.
  EXPECT_EQ(c.lines[2], "\"/tmp/x\" is an invalid file name!");
  EXPECT_FALSE(std::filesystem::exists("/tmp/x.txt") && ReadFile("/tmp/x.txt").find("condump") != std::string::npos);
}

}  // namespace

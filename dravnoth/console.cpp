// The console record: a history of 1024 lines, the state bits the host reads,
// and the live log "console.log".
#include <array>

#include "dravnoth/builtins.h"
#include "dravnoth/internal.h"
#include "dravnoth/sys.h"

namespace dravnoth {

namespace {

struct Line {
  std::string text;
  std::uint8_t kind = 0;
};

struct Console {
  float lastPrintTime = 0;
  float lastToggleTime = 0;
  std::string lastText;
  std::uint8_t state = 0;
  std::int32_t logFile = 0;
  std::uint8_t hostByte = 40;
  // A ring: `newest` is line 1, the lines before it in the ring are older.
  std::array<Line, kConsoleLines> lines;
  std::size_t newest = 0;

  const Line& At(std::size_t k) const { return lines[(newest + k) % kConsoleLines]; }  // k = 0 is line 1
};

Console& C() {
  static Console console;
  return console;
}

}  // namespace

std::uint8_t& ConsoleStateBits() { return C().state; }
void SetHostByte(std::uint8_t value) { C().hostByte = value; }

void Print(std::string_view text, std::uint8_t kind) {
  Console& c = C();
  if (c.state & (kConsoleCommandLine | kConsoleExec)) return;
  c.lastPrintTime = static_cast<float>(sys::Timer());
  c.lastText = std::string(text);
  if (c.state & kConsoleLiveLog) {
    std::string prefix = " ";
    if (kind & 1) prefix = ">";
    if (kind & 2) prefix = "!";
    sys::WriteLine(c.logFile, prefix + " " + std::string(text));
  }
  c.newest = (c.newest + kConsoleLines - 1) % kConsoleLines;
  c.lines[c.newest] = Line{std::string(text), kind};
}

void ForEachLineOldestFirst(const std::function<void(const std::string&, std::uint8_t)>& visit) {
  const Console& c = C();
  for (std::size_t k = kConsoleLines; k-- > 0;) visit(c.At(k).text, c.At(k).kind);
}

void ReleaseConsole() {
  Console& c = C();
  for (auto& line : c.lines) line = Line{};
  c.lastText.clear();
  c.lastText.shrink_to_fit();
}

void ConCmdEcho(StringDescriptor& message) { Print(View(message), kLineNormal); }

void ConCmdConsole() { C().state ^= kConsoleUnlocked; }

void ConCmdToggleConsole() {
  Console& c = C();
  if (!(c.state & kConsoleUnlocked)) return;
  double now = sys::Timer();
  if (now - c.lastToggleTime < 0.5) return;
  c.lastToggleTime = static_cast<float>(now);
  c.state ^= kConsoleShown;
}

void ConCmdAutolog() {
  Console& c = C();
  if (c.state & kConsoleLiveLog) {
    c.state &= static_cast<std::uint8_t>(~kConsoleLiveLog);
    Print("Real-time log OFF");
    sys::Close(c.logFile);
    return;
  }
  int n = sys::FreeFile();
  c.logFile = n;
  if (n == 0) {
    Print("Unable to get handle for console.log");
    return;
  }
  // The log is only switched on once the file is really open: a log that
  // cannot be written is never reported as running.
  if (!sys::OpenOutput(n, "console.log")) {
    Print("Unable to open console.log, real-time log stays OFF", kLineError);
    return;
  }
  Print("Real-time log ON");
  sys::WriteLine(n, "NEW LOG STARTED AT " + sys::DateText() + " " + sys::TimeText());
  sys::WriteLine(n, std::string(70, '-'));
  c.state |= kConsoleLiveLog;
}

}  // namespace dravnoth

using namespace dravnoth;

extern "C" {

void ConPrint(StringDescriptor& text, std::uint8_t kind) noexcept {
  Shielded([&] { Print(View(text), kind); });
}

CONSOLE_T GetConsole() noexcept {
  CONSOLE_T r{};
  try {
    const Console& c = C();
    r.lastPrintTime = c.lastPrintTime;
    r.lastToggleTime = c.lastToggleTime;
    r.lastText = MakeString(c.lastText);
    r.spareText = StringDescriptor{nullptr, 0, 0};
    r.spareWord = 0;
    r.state = c.state;
    r.logFile = c.logFile;
    r.hostByte = c.hostByte;
    for (std::size_t k = 0; k < kConsoleLines; ++k) {
      r.lines[k].text = MakeString(c.At(k).text);
      r.lines[k].kind = c.At(k).kind;
    }
  } catch (...) {
    // A copy that cannot be made whole is given back empty, with nothing leaked.
    DravnothFreeConsole(r);
    r = CONSOLE_T{};
  }
  return r;
}

}  // extern "C"

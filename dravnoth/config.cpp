// Configuration files (savecfg, exec) and console dumps (condump).
#include <algorithm>

#include "dravnoth/builtins.h"
#include "dravnoth/internal.h"
#include "dravnoth/sys.h"

namespace dravnoth {

namespace {

constexpr std::size_t kMaxExecDepth = 8;

// The files exec is running, outermost first.
std::vector<std::string>& Running() {
  static std::vector<std::string> running;
  return running;
}

// A line of a configuration file or a dump, as the file holds it.
std::string Line(std::string_view text) { return std::string(text) + "\r\n"; }

// A console error line that must be seen even while exec silences printing.
void PrintThroughExec(const std::string& text) {
  std::uint8_t& state = ConsoleStateBits();
  std::uint8_t saved = state & kConsoleExec;
  state &= static_cast<std::uint8_t>(~kConsoleExec);
  Print(text, kLineError);
  state |= saved;
}

}  // namespace

void ConCmdSaveCfg(StringDescriptor& filename) {
  int n = sys::FreeFile();
  if (!HasVariables()) {
    Print("Command unavailable, no cvar defined", kLineError);
    return;
  }
  if (n == 0) {
    Print("No handle available!", kLineError);
    return;
  }
  std::string name = Str(filename);
  if (RefusedFileName(name)) return;
  if (!EndsWith(name, ".cfg")) name += ".cfg";
  // The whole file first: the old one stays as it was unless the new one
  // is written whole.
  std::string text = Line("//") + Line("// Config file, do not modify.") + Line("//") + Line("unbind all");
  for (const auto& [key, line] : Bindings()) text += Line("bind " + key + " \"" + line + "\"");
  for (const auto& [var, value] : ArchivedVariables()) text += Line("set " + var + " \"" + value + "\"");
  if (!sys::Save(SearchPaths().paths[0] + name, text)) {
    Print("Unable to write " + name, kLineError);
    return;
  }
  Print(name + " saved");
}

void ConCmdExec(StringDescriptor& filename) {
  std::string name = Str(filename);
  if (RefusedFileName(name)) return;
  OwnedString asked(name);
  struct OwnedLump {
    DATALUMP_T d;
    ~OwnedLump() {
      FUnload(d);
      DravnothFreeLumpTexts(d);
    }
  } lump{FLoad(asked.d)};
  if (lump.d.data == nullptr) return;
  std::string key = sys::Resolve(Str(lump.d.source)) + "|" + Lower(Trim(Str(lump.d.name)));
  OwnedStringArray lines;
  FText(lump.d, lines.d, 0, 0);
  // Files written on this system may end their lines with LF alone.
  std::vector<std::string> text;
  for (const auto& line : ReadStringArray(lines.d))
    for (auto& piece : Split(line, "\n", 0)) text.push_back(std::move(piece));

  auto& running = Running();
  if (std::find(running.begin(), running.end(), key) != running.end()) {
    PrintThroughExec("exec: " + name + " is already running");
    return;
  }
  if (running.size() >= kMaxExecDepth) {
    PrintThroughExec("exec: " + name + " nests deeper than 8 files");
    return;
  }
  // The file leaves the running list, and the outermost exec gives printing
  // back, however its lines end (an allocation failure included).
  struct RunningScope {
    std::vector<std::string>& running;
    bool setHere;
    ~RunningScope() {
      running.pop_back();
      if (setHere) ConsoleStateBits() &= static_cast<std::uint8_t>(~kConsoleExec);
    }
  };
  running.push_back(key);
  RunningScope scope{running, !(ConsoleStateBits() & kConsoleExec)};
  ConsoleStateBits() |= kConsoleExec;
  for (const auto& line : text)
    if (!line.empty()) Send(line);
}

void ConCmdCondump(StringDescriptor& filename) {
  int n = sys::FreeFile();
  std::string name = Lower(View(filename));
  Assign(filename, name);
  if (n == 0) {
    Print("No handle available!", kLineError);
    return;
  }
  if (RefusedFileName(name)) return;
  if (!EndsWith(name, ".txt")) name += ".txt";
  std::string text;
  ForEachLineOldestFirst([&text](const std::string& line, std::uint8_t kind) {
    if (Trim(line).empty()) return;
    const char* prefix = (kind & 1) ? "> " : (kind & 2) ? "! " : "  ";
    text += Line(prefix + line);
  });
  if (!sys::Save(name, text)) Print("Unable to write " + name, kLineError);
}

}  // namespace dravnoth

/*
 * Host-side wrappers around the console and startup exports. Each call wraps its text in a Str for
 * the call only. Console snapshots the library's console record, converts it, and hands it back to
 * DravnothFreeConsole. Typed counts the history, sends a line, then returns only the newer lines.
 */
#include "helpers/host.h"

#include <cstdlib>

namespace host {

Lump::~Lump() {
  FUnload(r);
  DravnothFreeLumpTexts(r);
}

std::string Lump::bytes() const {
  if (r.data == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(r.data), r.size);
}

ConsoleView Console() {
  // The copy is freed by DravnothFreeConsole only after its strings are copied out.
  auto* c = new CONSOLE_T(GetConsole());
  ConsoleView v{c->state, c->hostByte, c->logFile, c->lastPrintTime, c->lastToggleTime, Text(c->lastText), {}, {}};
  for (const auto& line : c->lines) {
    if (line.text.data == nullptr) continue;
    v.lines.push_back(Text(line.text));
    v.kinds.push_back(line.kind);
  }
  DravnothFreeConsole(*c);
  delete c;
  return v;
}

std::size_t LineCount() { return Console().lines.size(); }

std::vector<std::string> LinesSince(std::size_t before) {
  ConsoleView v = Console();
  std::vector<std::string> out;
  // Lines come newest first, so the first `fresh` ones are new. With before 3 and 5 now, entries 1
  // then 0 come out oldest first.
  std::size_t fresh = v.lines.size() - before;
  for (std::size_t i = fresh; i-- > 0;) out.push_back(v.lines[i]);
  return out;
}

void Send(std::string_view line) {
  Str s(line);
  ConSend(*s);
}

std::vector<std::string> Typed(std::string_view line) {
  std::size_t before = LineCount();
  Send(line);
  return LinesSince(before);
}

void Command(std::string_view line) {
  Str s(line);
  ConCommand(*s);
}

std::uint8_t Init(std::string_view path1, std::string_view path2, std::uint8_t hostByte) {
  Str p1(path1), p2(path2);
  // path2 is passed before path1.
  return DLL_Main(*p2, *p1, hostByte);
}

}  // namespace host

// The console interpreter: the command and variable tables, the tokeniser,
// dispatch by argument kinds, and reading and assigning variables.
#include <cmath>
#include <cstring>

#include "dravnoth/builtins.h"
#include "dravnoth/internal.h"
#include "platform/core/numfmt.h"

namespace dravnoth {

namespace {

// One registered console command. Each byte of kinds stands for one argument: 1 a string, 2 an
// integer, as Dispatch reads them, and the string's length is the number of arguments the command
// takes.
struct Command {
  std::string name;
  std::string kinds;
  std::string usage;
  std::string help;
  DravnothCallback callback;
};

enum : std::uint8_t { kTypeUser = 0, kTypeText = 1, kTypeByte = 2, kTypeInt = 4, kTypeSingle = 8 };

// A console variable. User variables (made by set or seta) keep their text in valueText and have a
// null pointer; defined ones point at host storage that Value reads and AssignVar writes in place,
// so that storage must outlive the table.
struct Cvar {
  std::string name;
  std::uint8_t flags;
  std::uint8_t type;
  std::string valueText;
  void* pointer;  // the host's storage for the type
};

struct Tables {
  std::vector<Command> commands;
  std::vector<Cvar> cvars;
};

// Both tables are built on first use and live until ReleaseInterpreter empties them.
Tables& T() {
  static Tables tables;
  return tables;
}

// Integer arguments: the text's number rounded halves to even; a value
// beyond the 32-bit range gives the lowest one.
double RoundedValue(std::string_view v) { return std::nearbyint(plat::core::StringToNumber(v)); }

// Text that is no number inside the 32-bit range, NaN included, fails the comparison and gives
// INT32_MIN. For example "3000000000" gives INT32_MIN, and "2.5" rounds to 2.
std::int32_t IntValue(std::string_view v) {
  double r = RoundedValue(v);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return INT32_MIN;
  return static_cast<std::int32_t>(r);
}

// Text storage is 128 characters and a zero, so at most 129 bytes are read even when no zero is
// found.
std::string HostText(const Cvar& v) {
  const char* p = static_cast<const char*>(v.pointer);
  return std::string(p, strnlen(p, 129));
}

// The user flag decides before the type: a user variable always shows valueText.
std::string Value(const Cvar& v) {
  if (v.flags & kCvarUser) return v.valueText;
  switch (v.type) {
    case kTypeByte: return plat::core::UIntToString(*static_cast<std::uint8_t*>(v.pointer));
    case kTypeInt: return plat::core::IntToString(*static_cast<std::int32_t*>(v.pointer));
    case kTypeText: return HostText(v);
    case kTypeSingle: return plat::core::SingleToString(*static_cast<float*>(v.pointer));
    default: return v.valueText;
  }
}

// Singles, and any other type, are never refused. For bytes, "255.5" rounds to 256 and is refused,
// while "-0.4" rounds to 0 and is taken.
bool CheckRange(std::string_view v, std::uint8_t type) {
  switch (type) {
    case kTypeByte: {
      std::int32_t n = IntValue(v);
      if (n >= 0 && n <= 255) return true;
      Print("Out of range (0 to 255)", kLineError);
      return false;
    }
    case kTypeInt: {
      // The rounded double is checked here rather than IntValue, because IntValue turns an
      // out-of-range number into INT32_MIN, which would pass.
      double r = RoundedValue(v);
      if (r >= -2147483648.0 && r <= 2147483647.0) return true;
      Print("Out of range (-2147483648 to 2147483647)", kLineError);
      return false;
    }
    case kTypeText:
      // 128 bytes leaves room for the zero that AssignVar writes after the text.
      if (v.size() <= 128) return true;
      Print("Out of range", kLineError);
      return false;
    default: return true;
  }
}

// Startup-only variables can be written only while ConCommand has the command-line bit set;
// protected ones can never be written. User variables take any text with no range check.
void AssignVar(std::size_t index, const std::string& arg1, const std::string& v) {
  Cvar& var = T().cvars[index];
  std::uint8_t state = ConsoleStateBits();
  if (((var.flags & kCvarStartupOnly) && !(state & kConsoleCommandLine)) || (var.flags & kCvarProtected)) {
    Print(arg1 + " is read only");
    return;
  }
  if (var.flags & kCvarUser) {
    var.valueText = v;
    return;
  }
  if (CheckRange(v, var.type)) {
    switch (var.type) {
      // CheckRange has already held IntValue to 0 to 255, so this cast loses nothing.
      case kTypeByte: *static_cast<std::uint8_t*>(var.pointer) = static_cast<std::uint8_t>(IntValue(v)); break;
      case kTypeInt: *static_cast<std::int32_t*>(var.pointer) = IntValue(v); break;
      case kTypeText: {
        char* p = static_cast<char*>(var.pointer);
        std::memcpy(p, v.data(), v.size());
        p[v.size()] = 0;
        break;
      }
      case kTypeSingle:
        *static_cast<float*>(var.pointer) = static_cast<float>(plat::core::StringToNumber(v));
        break;
      default: break;
    }
  }
  if (var.flags & kCvarLatched) Print("Changes will take effect on next map load");
}

// Calls a command with its arguments by kinds string; false when the kinds
// string is none of the supported ones.
bool Dispatch(const Command& cmd, std::vector<std::string>& args) {
  // The argument strings are released however the call ends.
  struct Arguments : std::vector<StringDescriptor> {
    // Each argument string is freed here, even when a callback throws.
    ~Arguments() {
      for (auto& d : *this) FreeString(d);
    }
  } s;
  s.reserve(args.size());
  // s[i] holds args[i + 1], since args[0] is the command name. num takes an args index, so in the
  // four-argument form num(1) and num(2) are args 1 and 2, while s[2] and s[3] are args 3 and 4.
  for (std::size_t i = 1; i < args.size(); ++i) s.push_back(MakeString(args[i]));
  auto num = [&](std::size_t i) { return IntValue(args[i]); };
  const std::string& k = cmd.kinds;
  bool served = true;
  if (k.empty()) {
    // Run has already checked that the argument count equals the length of kinds, so every index
    // used below exists.
    reinterpret_cast<void (*)()>(cmd.callback)();
  } else if (k == "\x01") {
    reinterpret_cast<void (*)(StringDescriptor&)>(cmd.callback)(s[0]);
  } else if (k == "\x01\x01") {
    reinterpret_cast<void (*)(StringDescriptor&, StringDescriptor&)>(cmd.callback)(s[0], s[1]);
  } else if (k == "\x02") {
    reinterpret_cast<void (*)(std::int32_t)>(cmd.callback)(num(1));
  } else if (k == "\x02\x02") {
    reinterpret_cast<void (*)(std::int32_t, std::int32_t)>(cmd.callback)(num(1), num(2));
  } else if (k == "\x02\x02\x01\x01") {
    reinterpret_cast<void (*)(std::int32_t, std::int32_t, StringDescriptor&, StringDescriptor&)>(cmd.callback)(
        num(1), num(2), s[2], s[3]);
  } else {
    served = false;
  }
  return served;
}

void Run(StringDescriptor& line) {
  // The cleaned line is written back to the host's string before it runs.
  std::string cleaned = Clean(View(line), 8);
  Assign(line, cleaned);
  if (cleaned.empty()) return;
  Print(cleaned, kLineInput);

  // Quote characters, and spaces between them, become byte 1, so Split on blanks keeps a quoted
  // part whole. For example, bind "F1" "say hi" splits into bind, F1 and say hi once byte 1 turns
  // back into a blank and each piece is trimmed.
  bool quoted = cleaned.find('"') != std::string::npos;
  if (quoted) {
    bool inside = false;
    for (char& c : cleaned) {
      if (c == '"') {
        inside = !inside;
        c = 1;
      }
      if (inside && c == ' ') c = 1;
    }
    // The host string now holds the marked form, with byte 1 in place of quotes and quoted spaces.
    Assign(line, cleaned);
  }
  std::vector<std::string> args = Split(Trim(cleaned), " ", 3);
  if (quoted)
    for (auto& a : args) {
      for (char& c : a)
        if (c == 1) c = ' ';
      a = Trim(a);
    }
  if (args.empty()) return;
  const std::string& name = args[0];

  // Entries are copied before a call: a callback may grow the tables.
  for (std::size_t i = 0; i < T().commands.size(); ++i) {
    if (T().commands[i].name != name) continue;
    Command cmd = T().commands[i];
    if (args.size() - 1 != cmd.kinds.size()) {
      Print("USAGE: " + cmd.name + " " + cmd.usage);
      return;
    }
    // When the kinds are not served, the loop goes on to any later command of the same name.
    if (Dispatch(cmd, args)) return;
    Print("No appropriate handle for " + name + ", check Dravnoth.Dll");
  }
  for (std::size_t i = 0; i < T().cvars.size(); ++i) {
    if (T().cvars[i].name != name) continue;
    // Exactly one argument assigns the variable; none, or more than one, prints its value as: name
    // "value".
    if (args.size() == 2) {
      AssignVar(i, name, args[1]);
    } else {
      const Cvar& v = T().cvars[i];
      Print(v.name + " \"" + Value(v) + "\"");
    }
    return;
  }
  Print("Unknown command \"" + name + "\"");
}

// A name already in the table is not added again. Instead "name value" is sent as a console line,
// so it goes through AssignVar with its read-only and range checks, and the new flags are ignored.
void NewVar(std::string_view name, std::string_view value, std::uint8_t flags) {
  std::string n = Lower(Trim(name));
  std::string v = Trim(value);
  for (const auto& var : T().cvars)
    if (var.name == n) {
      Send(n + " " + v);
      return;
    }
  T().cvars.push_back(Cvar{n, flags, kTypeUser, v, nullptr});
}

// Names are not checked for duplicates; Run stops at the first entry with a matching name.
void DefineVar(StringDescriptor& name, std::uint8_t flags, std::uint8_t type, void* pointer) {
  std::string n = Lower(Trim(View(name)));
  Assign(name, n);
  T().cvars.push_back(Cvar{n, flags, type, {}, pointer});
}

}  // namespace

// Run rewrites its argument, so it works on a copy the library owns and frees afterwards.
void Send(std::string_view line) {
  OwnedString s(line);
  Run(s.d);
}

// set marks the variable as archived; seta does not.
void ConCmdSet(StringDescriptor& variable, StringDescriptor& value) {
  NewVar(View(variable), View(value), kCvarUser | kCvarArchived);
}

void ConCmdSeta(StringDescriptor& variable, StringDescriptor& value) {
  NewVar(View(variable), View(value), kCvarUser);
}

void ConCmdCmdList() {
  for (const auto& c : T().commands) {
    std::string line = c.name;
    if (!c.usage.empty()) line.append(" ").append(Lower(c.usage));
    Print(line + " - " + c.help);
  }
  Print(plat::core::IntToString(static_cast<std::int64_t>(T().commands.size())) + " commands");
}

void ConCmdCvarList() {
  if (T().cvars.empty()) {
    Print("Command unavailable, no cvar defined", kLineError);
    return;
  }
  static const char kLetters[] = "*-USLP";
  for (const auto& v : T().cvars) {
    // Bits 0 to 5 of the flags each put one letter of kLetters at their own column. For example,
    // flags with bits 0 and 3 set give "*  S", and the seventh column stays blank to separate the
    // letters from the name.
    std::string line(7, ' ');
    for (int bit = 0; bit < 6; ++bit)
      if (v.flags & (1 << bit)) line[static_cast<std::size_t>(bit)] = kLetters[bit];
    std::string value = Value(v);
    if (!(v.flags & kCvarUser) && v.type == kTypeText) value = Trim(value);
    Print(line + v.name + " \"" + value + "\"");
  }
  Print(plat::core::IntToString(static_cast<std::int64_t>(T().cvars.size())) + " cvars");
}

bool HasVariables() { return !T().cvars.empty(); }

std::vector<std::pair<std::string, std::string>> ArchivedVariables() {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& v : T().cvars)
    if (v.flags & kCvarArchived) out.emplace_back(v.name, Value(v));
  return out;
}

// shrink_to_fit gives back the storage as well as the entries.
void ReleaseInterpreter() {
  T().cvars.clear();
  T().cvars.shrink_to_fit();
  T().commands.clear();
  T().commands.shrink_to_fit();
}

}  // namespace dravnoth

using namespace dravnoth;

extern "C" {

void ConSend(StringDescriptor& line) noexcept {
  Shielded([&] { Run(line); });
}

void ConCommand(StringDescriptor& line) noexcept {
  Shielded([&] {
    std::string trimmed = Trim(View(line));
    Assign(line, trimmed);
    // Text before the first "+" is never run. Each later piece that is not empty is sent as its
    // own console line.
    std::vector<std::string> pieces = Split(trimmed, "+", 1);
    ConsoleStateBits() |= kConsoleCommandLine;
    // Cleared however the pieces end, an allocation failure included.
    struct ClearCommandLine {
      ~ClearCommandLine() { ConsoleStateBits() &= static_cast<std::uint8_t>(~kConsoleCommandLine); }
    } clear;
    for (std::size_t i = 1; i < pieces.size(); ++i)
      if (!pieces[i].empty()) Send(pieces[i]);
  });
}

void ConDefCmd(StringDescriptor& name, StringDescriptor& kinds, DravnothCallback callback, StringDescriptor& params,
               StringDescriptor& help) noexcept {
  Shielded([&] {
    std::string n = Lower(Trim(View(name)));
    std::string h = Trim(View(help));
    Assign(name, n);
    Assign(help, h);
    std::string usage;
    std::string p = Lower(Trim(View(params)));
    // Parameter names become the usage text, so " Key Command " gives "<key> <command>".
    if (!View(params).empty()) usage.append("<").append(Substitute(p, " ", "> <")).append(">");
    T().commands.push_back(Command{n, Str(kinds), usage, h, callback});
  });
}

}  // extern "C"

// The overload chosen by the pointer's type sets the variable's type.
void ConDefVar(StringDescriptor& name, std::uint8_t flags, std::uint8_t* value) noexcept {
  Shielded([&] { DefineVar(name, flags, kTypeByte, value); });
}
void ConDefVar(StringDescriptor& name, std::uint8_t flags, char* text) noexcept {
  Shielded([&] { DefineVar(name, flags, kTypeText, text); });
}
void ConDefVar(StringDescriptor& name, std::uint8_t flags, std::int32_t* value) noexcept {
  Shielded([&] { DefineVar(name, flags, kTypeInt, value); });
}
void ConDefVar(StringDescriptor& name, std::uint8_t flags, float* value) noexcept {
  Shielded([&] { DefineVar(name, flags, kTypeSingle, value); });
}

// The library's own tables at load and unload: the search-path record and
// the thirteen built-in commands.
#include "dravnoth/builtins.h"
#include "dravnoth/containers.h"
#include "dravnoth/internal.h"

namespace dravnoth {

// SearchPaths hands every caller the same function-local record, built on its first call.
// ReleaseTables empties its paths, but the record itself stays until the process exits.
SearchPathRecord& SearchPaths() {
  static SearchPathRecord record{};
  return record;
}

namespace {

// One row of the built-in table, held as plain C strings. Each string becomes a StringDescriptor
// only for the length of its ConDefCmd call.
struct Builtin {
  const char* name;
  const char* kinds;
  DravnothCallback callback;
  const char* params;
  const char* help;
};

// Cb casts any handler's function pointer to DravnothCallback, so handlers with different
// signatures fit in one table column.
template <typename F>
DravnothCallback Cb(F* f) {
  return reinterpret_cast<DravnothCallback>(f);
}

}  // namespace

// ConRegisterBuiltins defines the thirteen rows in table order, one ConDefCmd per row.
void ConRegisterBuiltins() {
  const Builtin builtins[] = {
      {"console", "", Cb(&ConCmdConsole), "", "Toggle unlock/lock console"},
      {"toggleconsole", "", Cb(&ConCmdToggleConsole), "", "Toggle show/hide console"},
      {"echo", "\x01", Cb(&ConCmdEcho), "message", "Print a message in the console"},
      {"cmdlist", "", Cb(&ConCmdCmdList), "", "List every command and its use"},
      {"cvarlist", "", Cb(&ConCmdCvarList), "", "List every console variable"},
      {"seta", "\x01\x01", Cb(&ConCmdSeta), "variable value", "Create a new single-use cvar"},
      {"set", "\x01\x01", Cb(&ConCmdSet), "variable value", "Create a new cvar"},
      {"condump", "\x01", Cb(&ConCmdCondump), "filename", "Save the whole console as a text file"},
      {"autolog", "", Cb(&ConCmdAutolog), "", "Toggle real-time log"},
      {"savecfg", "\x01", Cb(&ConCmdSaveCfg), "filename", "Save variables to a CFG file"},
      {"exec", "\x01", Cb(&ConCmdExec), "filename", "Execute a CFG file"},
      {"bind", "\x01\x01", Cb(&ConCmdBind), "keyname command", "Bind a key to a command"},
      {"unbind", "\x01", Cb(&ConCmdUnbind), "keyname", "Unbind a key"},
  };
  for (const auto& b : builtins) {
    // The four descriptors are made and freed within the same loop pass. None of them outlives its
    // ConDefCmd call.
    StringDescriptor name = MakeString(b.name), kinds = MakeString(b.kinds), params = MakeString(b.params),
                     help = MakeString(b.help);
    ConDefCmd(name, kinds, b.callback, params, help);
    FreeString(name);
    FreeString(kinds);
    FreeString(params);
    FreeString(help);
  }
}

// ReleaseTables releases the keys, the interpreter, the console and the damage reports, in that
// order. It then empties both search-path strings.
void ReleaseTables() {
  ReleaseKeys();
  ReleaseInterpreter();
  ReleaseConsole();
  ForgetDamageReports();
  // shrink_to_fit asks each string to give up its capacity as well as its length.
  for (auto& p : SearchPaths().paths) {
    p.clear();
    p.shrink_to_fit();
  }
}

}  // namespace dravnoth

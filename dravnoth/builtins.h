// The built-in console commands and the pieces of state they share.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dravnoth/dravnoth.h"

namespace dravnoth {

// Console record.
void ConCmdEcho(StringDescriptor& message);
void ConCmdConsole();
void ConCmdToggleConsole();
void ConCmdAutolog();
void ForEachLineOldestFirst(const std::function<void(const std::string&, std::uint8_t)>& visit);
void ReleaseConsole();

// Interpreter.
void ConCmdSet(StringDescriptor& variable, StringDescriptor& value);
void ConCmdSeta(StringDescriptor& variable, StringDescriptor& value);
void ConCmdCmdList();
void ConCmdCvarList();
bool HasVariables();
// Name and value text of every archived variable, in table order.
std::vector<std::pair<std::string, std::string>> ArchivedVariables();
void ReleaseInterpreter();

// Keys and configuration files.
void ConCmdBind(StringDescriptor& keyname, StringDescriptor& command);
void ConCmdUnbind(StringDescriptor& keyname);
void ConCmdSaveCfg(StringDescriptor& filename);
void ConCmdExec(StringDescriptor& filename);
void ConCmdCondump(StringDescriptor& filename);
void ReleaseKeys();
// Bound keys by rising scan code: key name and bound line.
std::vector<std::pair<std::string, std::string>> Bindings();

}  // namespace dravnoth

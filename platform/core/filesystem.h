// Whole files, folders, the current folder and the command line. Every
// name goes through ResolvePath; failures are silent (a result says so).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat::core {

bool FileExists(std::string_view name);            // regular files only
bool FileDelete(std::string_view name);            // true when it was removed
// Renames a regular file, replacing `to` when it exists (in one step, so a
// reader sees the old file or the new one, never a part). True when done.
bool FileRename(std::string_view from, std::string_view to);
std::int64_t FileLengthByName(std::string_view name);  // 0 when missing
// One level: the parent must exist. True when the folder was made.
bool MakeDir(std::string_view name);
std::string CurrentDir();
bool ChangeDir(std::string_view name);

// Set once by the program's start-up from main's arguments; a platform
// started without a command line (the engine library) never sets it.
void SetCommandLine(int argc, const char* const* argv);
// index -1: every argument after the program's own path, joined by single
// blanks ("" when there are none); 0: the program path; n: argument n ("" past the end).
std::string CommandLine(int index = -1);

}  // namespace plat::core

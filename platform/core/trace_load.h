// Pictures and sounds that could not be loaded, said where the user and the
// trace can see which file it was and why, whatever the program then does
// by its own rules (a failed handle, an empty picture, silence).
#pragma once

#include <string>
#include <string_view>

namespace plat::core {

// "" when `path` names a file that can be opened for reading; otherwise
// why not: "missing", "not a file", or the system's reason.
std::string FileProblem(const std::string& path);

// One line on stderr and in the trace (kind "load"), such as
//   picture "chessgui/Boardbrown.jpg" not loaded: too large (60000x60000 pixels)
// `what` is "picture" or "sound". Said once per file and reason in a run, so
// that a program that tries a missing file again and again says it once.
void ReportLoadFailure(std::string_view what, std::string_view file, std::string_view reason);

}  // namespace plat::core

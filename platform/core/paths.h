// File names as the programs spell them, made to work on Linux: the
// programs were written for a file system that takes "\" as a separator and
// ignores case ("data/" and "Data/" name one folder).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/strings.h"

namespace plat::core {

// Every "\" becomes "/". Then each component is taken as spelled when that
// exists, otherwise the first entry of its parent folder (in byte order)
// that matches it without regard to case. From the first component that
// matches nothing on, the rest is kept as given, so a new file or folder
// keeps its spelling under folders that were found.
std::string ResolvePath(std::string_view name);

}  // namespace plat::core

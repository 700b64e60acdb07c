// Face 1 file test (the menu bar's font file).
#pragma once

#include <string_view>

#include "platform/core/filesystem.h"

namespace plat::v1 {

inline bool FileExists(std::string_view name) { return core::FileExists(name); }

}  // namespace plat::v1

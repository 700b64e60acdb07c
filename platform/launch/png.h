// Screenshots as PNG files.
#pragma once

#include <string>

#include "platform/core/present.h"

namespace plat::launch {

bool SavePng(const core::Frame& frame, const std::string& path);

}  // namespace plat::launch

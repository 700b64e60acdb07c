// Screenshots as PNG files, and reading them back in tests.
#pragma once

#include <string>

#include "platform/core/present.h"

namespace plat::harness {

bool SavePng(const core::Frame& frame, const std::string& path);
// Reads a PNG (or any picture SDL_image reads) as 0xFFRRGGBB pixels.
bool LoadPng(const std::string& path, core::Frame& frame);

}  // namespace plat::harness

// Screenshots as PNG files, and reading them back in tests.
#pragma once

#include <string>

#include "platform/core/present.h"
#include "platform/launch/png.h"

namespace plat::harness {

using launch::SavePng;
// Reads a PNG (or any picture SDL_image reads) as 0xFFRRGGBB pixels.
bool LoadPng(const std::string& path, core::Frame& frame);

}  // namespace plat::harness

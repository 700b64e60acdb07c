// The launcher lives in platform/launch/launch.h (programs reach it through
// their face's Start); this header keeps the older name of its list parser.
#pragma once

#include "platform/launch/launch.h"

namespace plat::harness {

using launch::ParseScreenshots;

}  // namespace plat::harness

// Face 2 random numbers.
#pragma once

#include "platform/core/random.h"

namespace plat::v2 {

using core::Randomize;  // the programs pass Timer()
using core::Rnd;        // [0, 1)

}  // namespace plat::v2

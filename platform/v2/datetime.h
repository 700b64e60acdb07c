// Face 2 wall clock and date.
#pragma once

#include "platform/core/datetime.h"

namespace plat::v2 {

using core::DateNow;
using core::DateString;  // "mm-dd-yyyy"
using core::TimeString;  // "hh:mm:ss"
using core::WeekdayOf;   // Sunday = 1

}  // namespace plat::v2

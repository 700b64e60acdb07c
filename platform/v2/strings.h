// Face 2 text operations and number conversions.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/numfmt.h"
#include "platform/core/printusing.h"
#include "platform/core/strings.h"

namespace plat::v2 {

using core::CharCode;  // -1 for a position outside the text
using core::DoubleToString;
using core::IntToHex;
using core::IntToString;
using core::SingleToString;
using core::StringCompare;
using core::StringConcat;
using core::StringFindLast;
using core::StringLeft;
using core::StringLength;
using core::StringLower;
using core::StringMid;
using core::StringRight;
using core::StringToNumber;
using core::StringUpper;
using core::UIntToString;

// Numbers as the text engine and the file writer print them: " 3", "-3", " 0.9".
inline std::string PrintedInt(std::int64_t n) { return core::PrintedInt(n, core::Face::kV2); }
inline std::string PrintedSingle(float x) { return core::PrintedSingle(x, core::Face::kV2); }

}  // namespace plat::v2

// Face 1 text operations and the number text of face 1 programs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/error.h"
#include "platform/core/numfmt.h"
#include "platform/core/strings.h"

namespace plat::v1 {

using core::StringFind;
using core::StringLeft;
using core::StringMid;
using core::StringRight;
using core::StringTrimRight;
using core::StringUpper;

// The byte at `pos`; a position outside the text (an empty text, say) is a
// runtime error, and 0 when the user continues.
inline std::int32_t CharCode(std::string_view s, std::int64_t pos = 1) {
  std::int32_t code = core::CharCode(s, pos);
  if (code >= 0) return code;
  core::ReportRuntimeError(core::kErrorIllegalCall, "Illegal function call");
  return 0;
}

// A number as printed at the cursor: " 3 ", "-3 ".
inline std::string PrintedNumber(std::int64_t n) { return core::PrintedInt(n, core::Face::kV1); }
inline std::string PrintedNumber(double x) { return core::PrintedDouble(x, core::Face::kV1); }

// A number inside a text expression: a leading blank before a non-negative
// value and no trailing blank (" 2" for the rank of e2).
inline std::string NumberToText(std::int64_t n) { return core::PrintedInt(n, core::Face::kV2); }

}  // namespace plat::v1

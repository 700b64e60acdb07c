// Formatted printing (PrintUsingBegin / ...Int / ...Double / ...String /
// PrintUsingEnd) as a pure function: the screen text engine collects the
// values and prints the text this returns.
//
// Format rules:
//   - a run of n "#" is a numeric field n wide; ".#" after it adds decimals
//     (the point and each "#" count towards the width). Digits are
//     right-aligned and blank-padded; a minus sign takes a position; a real
//     is rounded halves away from zero; a number too wide for its field is
//     printed whole with "%" in front;
//   - a backslash, w - 2 characters and a backslash make a text field w wide:
//     the first w bytes of the text, padded with blanks;
//   - every other byte is printed as it is.
// Values fill the fields in order. When the fields run out the format starts
// again; when the values run out, output stops at the next field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace plat::core {

using UsingValue = std::variant<std::int64_t, double, std::string>;

std::string FormatUsing(std::string_view format, const std::vector<UsingValue>& values);

}  // namespace plat::core

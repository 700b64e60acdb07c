// A formatted line at a text cell, in the colours set last.
#pragma once

#include <initializer_list>
#include <variant>

#include "platform/core/types.h"

namespace adventure::editor {

using UsingValue = std::variant<int, plat::ByteString>;

// Locate(row, column), then the format with the values in order and a line end.
void PrintUsingLine(int row, int column, const plat::ByteString& format, std::initializer_list<UsingValue> values);

}  // namespace adventure::editor

/*
 * Places the cursor at a text cell, opens a print format, feeds it each value in order as an int
 * or a byte string, then ends the line.
 */
#include "adventure/editor/print_using.h"

#include "platform/v2.h"

namespace adventure::editor {

namespace v2 = plat::v2;

void PrintUsingLine(int row, int column, const plat::ByteString& format, std::initializer_list<UsingValue> values) {
  v2::Locate(row, column);
  v2::PrintUsingBegin(format);
  for (const UsingValue& value : values) {
    if (const int* n = std::get_if<int>(&value))
      v2::PrintUsingInt(*n);
    else
      v2::PrintUsingString(std::get<plat::ByteString>(value));
  }
  v2::PrintUsingEnd();
}

}  // namespace adventure::editor

// Stands in for the drawing part: records each screen procedure call as a
// short text ("title 1 highlight", "item 1 2 on", "open 1", "close 1").
#pragma once

#include <string>
#include <vector>

namespace menubar::testing {

std::vector<std::string>& ScreenCalls();

// The chess program's bar laid out in the 8x16 font (8 pixels a byte) with
// the defaults, and every state variable reset; the data table holds the
// definition followed by "7", "8".
void SetUpChessBar();
// Any bar from its definition items, set up the same way.
void SetUpBar(std::vector<std::string> definition);

}  // namespace menubar::testing

// Face 1 program end.
#pragma once

namespace plat::v1 {

// Ends the program at once, without a prompt, with status 0.
[[noreturn]] void EndProgram();

// Closes the files, prints "Press any key to continue" on the screen's last
// text row (cleared first, current colours and print mode, no scrolling),
// drops the keys already typed, turns automatic refresh back on and ends
// with status 0 at the first new key (or when the window is closed).
[[noreturn]] void EndProgramAfterKey();

}  // namespace plat::v1

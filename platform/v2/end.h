// Face 2 program end.
#pragma once

namespace plat::v2 {

// Ends the process with `status` after closing the files and the window.
[[noreturn]] void EndProgram(int status = 0);

}  // namespace plat::v2

// Face 1 program end.
#pragma once

namespace plat::v1 {

// Ends the program at once, without a prompt, with status 0.
[[noreturn]] void EndProgram();

}  // namespace plat::v1

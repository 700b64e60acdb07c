// The first call of a face 2 program's main().
#pragma once

#include <optional>

namespace plat::v2 {

// Takes the command line, then starts the run: in a window, or headless and
// scripted when the SUITE_* settings of the test harness say so. Nothing
// when the program can go on; otherwise it cannot start (stderr says why)
// and main() returns this status at once:
//   if (const auto refused = Start(argc, argv)) return *refused;
[[nodiscard]] std::optional<int> Start(int argc, char** argv);
// For a program that reads no command line: nothing when there is none;
// otherwise stderr says so and main() returns this status (2) at once.
[[nodiscard]] std::optional<int> RefuseArguments(int argc, char** argv, const char* name);

}  // namespace plat::v2

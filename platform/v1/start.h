// The first call of a face 1 program's main().
#pragma once

namespace plat::v1 {

// Takes the command line, then starts the run: in a window, or headless and
// scripted when the SUITE_* settings of the test harness say so.
void Start(int argc, char** argv);

}  // namespace plat::v1

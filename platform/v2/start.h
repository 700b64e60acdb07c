// The first call of a face 2 program's main().
#pragma once

namespace plat::v2 {

// Takes the command line, then starts the run: in a window, or headless and
// scripted when the SUITE_* settings of the test harness say so.
void Start(int argc, char** argv);
// For a program that reads no command line: true when there is none;
// otherwise says so on stderr and the program should end with status 2.
bool NoArguments(int argc, char** argv, const char* name);

}  // namespace plat::v2

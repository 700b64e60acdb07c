/*
 * Forwards to the launcher; Start tags the run as face 2, and RefuseArguments passes its arguments
 * through.
 */
#include "platform/v2/start.h"

#include "platform/launch/launch.h"

namespace plat::v2 {

std::optional<int> Start(int argc, char** argv) { return launch::StartProgram(core::Face::kV2, argc, argv); }

std::optional<int> RefuseArguments(int argc, char** argv, const char* name) {
  return launch::RefuseArguments(argc, argv, name);
}

}  // namespace plat::v2

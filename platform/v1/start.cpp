/*
 * Starts a face 1 program through the shared launcher, tagged as face 1.
 */
#include "platform/v1/start.h"

#include "platform/launch/launch.h"

namespace plat::v1 {

std::optional<int> Start(int argc, char** argv) { return launch::StartProgram(core::Face::kV1, argc, argv); }

}  // namespace plat::v1

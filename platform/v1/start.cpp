#include "platform/v1/start.h"

#include "platform/launch/launch.h"

namespace plat::v1 {

void Start(int argc, char** argv) { launch::StartProgram(core::Face::kV1, argc, argv); }

}  // namespace plat::v1

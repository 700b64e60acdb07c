#include "platform/v2/start.h"

#include "platform/launch/launch.h"

namespace plat::v2 {

void Start(int argc, char** argv) { launch::StartProgram(core::Face::kV2, argc, argv); }

bool NoArguments(int argc, char** argv, const char* name) { return launch::NoArguments(argc, argv, name); }

}  // namespace plat::v2

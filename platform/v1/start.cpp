#include "platform/v1/start.h"

#include "platform/harness/start.h"

namespace plat::v1 {

void Start(int argc, char** argv) { harness::StartProgram(core::Face::kV1, argc, argv); }

}  // namespace plat::v1

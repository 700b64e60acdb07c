#include "platform/v2/start.h"

#include "platform/harness/start.h"

namespace plat::v2 {

void Start(int argc, char** argv) { harness::StartProgram(core::Face::kV2, argc, argv); }

}  // namespace plat::v2

#include "platform/v1/end.h"

#include "platform/core/end.h"

namespace plat::v1 {

void EndProgram() { core::EndProgram(0); }

}  // namespace plat::v1

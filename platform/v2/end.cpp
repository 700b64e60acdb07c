/*
 * Ends the program through the core with the given status.
 */
#include "platform/v2/end.h"

#include "platform/core/end.h"

namespace plat::v2 {

void EndProgram(int status) { core::EndProgram(status); }

}  // namespace plat::v2

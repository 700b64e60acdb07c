#include "chess/engine/host.h"

namespace chess {

EngineHost host;

}  // namespace chess

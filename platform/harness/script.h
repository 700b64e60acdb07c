// Scripted input for tests (the types live with the launcher, which drives
// real program binaries from a script).
#pragma once

#include "platform/launch/script.h"

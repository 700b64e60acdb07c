// Face 2 of the platform layer: include this one header.
#pragma once

#include "platform/core/types.h"
#include "platform/v2/graphics.h"
#include "platform/v2/text.h"
#include "platform/v2/strings.h"
#include "platform/v2/files.h"
#include "platform/v2/data.h"
#include "platform/v2/datetime.h"
#include "platform/v2/random.h"
#include "platform/v2/input.h"
#include "platform/v2/timing.h"
#include "platform/v2/present.h"
#include "platform/v2/end.h"
#include "platform/v2/start.h"

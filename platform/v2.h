// Face 2 of the platform layer: include this one header.
#pragma once

#include "platform/core/types.h"
#include "platform/v2/graphics.h"
#include "platform/v2/strings.h"
#include "platform/v2/files.h"
#include "platform/v2/data.h"
#include "platform/v2/datetime.h"
#include "platform/v2/random.h"

// Face 1 of the platform layer: include this one header.
#pragma once

#include "platform/core/types.h"
#include "platform/v1/graphics.h"
#include "platform/v1/strings.h"
#include "platform/v1/text.h"
#include "platform/v1/files.h"
#include "platform/v1/data.h"
#include "platform/v1/input.h"
#include "platform/v1/timing.h"
#include "platform/v1/window.h"
#include "platform/v1/end.h"
#include "platform/v1/sound.h"
#include "platform/v1/start.h"

// Face 2's own state beside the screen: text colours and cursor, pen.
#pragma once

#include "platform/core/textstate.h"

namespace plat::v2::detail {

struct FaceState {
  core::TextState text;
  int penX = 0;  // DrawCommands
  int penY = 0;
};

FaceState& State();
// Colours and cursor of a new screen.
void ResetState(int bytesPerPixel, int font);

}  // namespace plat::v2::detail

// Face 1's own state: the image table, the screen's record and the destination.
#pragma once

#include <map>

#include "platform/v1/images.h"

namespace plat::v1::detail {

struct Face {
  std::map<ImageHandle, ImageRecord> images;
  ImageHandle nextHandle = -2;
  ImageRecord screenRecord;      // the screen of modes 13 and 7
  ImageHandle screenAlias = 0;   // the image made the screen, or 0
  ImageHandle dest = 0;
};

Face& State();

}  // namespace plat::v1::detail

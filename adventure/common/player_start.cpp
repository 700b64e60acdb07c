#include "adventure/common/player_start.h"

#include "adventure/common/values.h"

namespace adventure {

PlayerStartFile ReadPlayerStartFile(const ByteString& path) {
  PlayerStartFile p;
  ValueReader in(path);
  p.returnPoint.mapName = in.Text();
  p.returnPoint.heroX = in.Int();
  p.returnPoint.heroY = in.Int();
  p.returnPoint.cameraCol = in.Int();
  p.returnPoint.cameraRow = in.Int();
  p.pounds = in.Int();
  p.shillings = in.Int();
  p.pence = in.Int();
  p.level = in.Int();
  p.shiftCredits = in.Int();
  p.timeOfDay = in.Int();
  for (int s = 0; s < kStartSlots; ++s) {
    p.items[static_cast<std::size_t>(s)] = in.Int();
    p.counts[static_cast<std::size_t>(s)] = in.Int();
  }
  return p;
}

}  // namespace adventure

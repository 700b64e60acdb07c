/*
 * Reads and writes the player start file as a flat list of values. It holds the return map name
 * and four return coordinates, then money, level, shift credits and time of day, then item and
 * count pairs for 12 slots. Both functions keep one order, so a field added to one must go in the
 * same place in the other.
 */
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
  // Items and counts alternate slot by slot, item first, rather than forming two blocks of twelve.
  for (int s = 0; s < kStartSlots; ++s) {
    p.items[static_cast<std::size_t>(s)] = in.Int();
    p.counts[static_cast<std::size_t>(s)] = in.Int();
  }
  return p;
}

plat::v2::SaveResult WritePlayerStartFile(const ByteString& path, const PlayerStartFile& p) {
  ValueWriter out(path);
  out.Text(p.returnPoint.mapName);
  // The list fixes the ten integers in the same order the reader takes them.
  for (std::int32_t v : {p.returnPoint.heroX, p.returnPoint.heroY, p.returnPoint.cameraCol, p.returnPoint.cameraRow,
                         p.pounds, p.shillings, p.pence, p.level, p.shiftCredits, p.timeOfDay})
    out.Int(v);
  for (int s = 0; s < kStartSlots; ++s) {
    out.Int(p.items[static_cast<std::size_t>(s)]);
    out.Int(p.counts[static_cast<std::size_t>(s)]);
  }
  return out.Close();
}

}  // namespace adventure

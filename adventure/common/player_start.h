// The player start file ("pelm.qst", current directory): the return point,
// money, pay level, shift credits, time of day and inventory slots 0..11.
// Only the game reads it; neither program writes it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/types.h"
#include "platform/v2/files.h"

namespace adventure {

using plat::ByteString;

inline constexpr int kStartSlots = 12;

// Where a warp to "RETURN" goes.
struct ReturnPoint {
  ByteString mapName;
  std::int32_t heroX = 0;
  std::int32_t heroY = 0;
  std::int32_t cameraCol = 0;
  std::int32_t cameraRow = 0;
  friend bool operator==(const ReturnPoint&, const ReturnPoint&) = default;
};

struct PlayerStartFile {
  ReturnPoint returnPoint;
  std::int32_t pounds = 0;
  std::int32_t shillings = 0;
  std::int32_t pence = 0;
  std::int32_t level = 0;
  std::int32_t shiftCredits = 0;
  std::int32_t timeOfDay = 0;
  std::array<std::int32_t, kStartSlots> items{};  // item id, -1 for an empty slot
  std::array<std::int32_t, kStartSlots> counts{};
  friend bool operator==(const PlayerStartFile&, const PlayerStartFile&) = default;
};

// Reads `path` through file number 1; a missing file gives "" and zeros.
PlayerStartFile ReadPlayerStartFile(const ByteString& path);

// Writes `p` as the whole file, the old one whole until then (the asset
// generator's; the game only reads it). On failure the result says why.
plat::v2::SaveResult WritePlayerStartFile(const ByteString& path, const PlayerStartFile& p);

}  // namespace adventure

#include "adventure/game/world.h"

#include <limits>

namespace adventure::game {

std::int32_t heroX = 288, heroY = 352;
std::int32_t heroFacing = 0, heroFrame = 0, heroStepTick = 0;
std::int32_t cameraCol = 0, cameraRow = 0;
std::int32_t scrollX = 0, scrollY = 0;
std::int32_t revealPending = 0;

ByteString mapName = "landb6";
std::int32_t mapColumns = 0, mapRows = 0;
CellGrid mapCells;
std::array<ByteString, kTileSlots> tileNames;
std::array<Neighbour, 4> neighbours;
std::array<NpcState, kNpcCount> npcs;
std::array<Warp, kWarpSlots> warps;
ReturnPoint returnPoint;

std::int32_t pounds = 0, shillings = 0, pence = 0;
std::int32_t level = 1, shiftCredits = 0;
std::int32_t timeOfDay = 60, clockTick = 0;
double energy = 18.0;
std::int32_t gaugeValue = 30, gaugeMax = 30;
std::array<std::int32_t, kScriptVars> scriptVars{};
std::array<std::int32_t, kInventorySlots> inventoryItems{}, inventoryCounts{};
std::int32_t quickSlotZ = 0, quickSlotX = 0;
std::int32_t talkCooldown = 0, warpCooldown = 0;
ByteString playerName = "pelm";

std::int32_t boxFillColor = 0, busFlag = 0;
std::int32_t randomLow = 0, randomHigh = 0, randomValue = 0;
std::int32_t dateA = 0, dateB = 0, dateYear = 0;

ImageBuffer* itemSheet = nullptr;
ImageBuffer* tileSheet = nullptr;
ImageBuffer* npcSheet = nullptr;
ImageBuffer* heroSheet = nullptr;

void ResetWorldState() {
  heroX = 288, heroY = 352;
  heroFacing = heroFrame = heroStepTick = 0;
  cameraCol = cameraRow = 0;
  scrollX = scrollY = 0;
  revealPending = 0;
  mapName = "landb6";
  mapColumns = mapRows = 0;
  mapCells = CellGrid{};
  tileNames.fill(ByteString());
  neighbours.fill(Neighbour{});
  for (NpcState& npc : npcs) npc = NpcState{};
  warps.fill(Warp{});
  returnPoint = ReturnPoint{};
  pounds = shillings = pence = 0;
  level = 1, shiftCredits = 0;
  timeOfDay = 60, clockTick = 0;
  energy = 18.0;
  gaugeValue = gaugeMax = 30;
  scriptVars.fill(0);
  inventoryItems.fill(0);
  inventoryCounts.fill(0);
  quickSlotZ = quickSlotX = 0;
  talkCooldown = warpCooldown = 0;
  playerName = "pelm";
  boxFillColor = busFlag = 0;
  randomLow = randomHigh = randomValue = 0;
  dateA = dateB = dateYear = 0;
}

std::int64_t HeroMapX() { return static_cast<std::int64_t>(cameraCol) * 32 + heroX; }
std::int64_t HeroMapY() { return static_cast<std::int64_t>(cameraRow) * 32 + heroY; }

std::int32_t Saturate(std::int64_t value) {
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

}  // namespace adventure::game

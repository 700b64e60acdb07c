// The game's world state: everything the start-up fills, the world loop,
// the movement and quest scripts, the inventory and the work shifts read and
// change. One object for the whole run, which each of the game's parts
// receives, under the names the parts share.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "adventure/common/map_file.h"
#include "adventure/common/npc_file.h"
#include "adventure/common/player_start.h"
#include "platform/v2/graphics.h"

namespace adventure::game {

using plat::v2::ImageBuffer;

inline constexpr int kNpcCount = 12;
inline constexpr int kInventorySlots = 14;  // 0..11 listed, 12 the overflow slot, 13 unused
inline constexpr int kListedSlots = 12;
inline constexpr int kOverflowSlot = 12;
inline constexpr int kScriptVars = 101;
inline constexpr int kItemCount = 13;

// One character slot: what its file gave (sprites, scripts) and where and
// how it walks.
struct NpcState : NpcFile {
  ByteString name;
  std::int32_t x = 0;  // map pixels of the top-left corner
  std::int32_t y = 0;
  std::int32_t moveDir = 1;
  std::int32_t facing = 0;     // 0 up, 1 right, 2 down, 3 left
  std::int32_t stepsLeft = 0;  // -1: frozen
  std::int32_t moveLine = 0;
  std::int32_t animTick = 0;
  std::int32_t animFrame = 0;
};

// One entry of the item table (items.h reads it from the item data).
struct ItemEntry {
  ByteString name;
  ByteString description;
  std::int32_t valueA = 0, valueB = 0, valueC = 0;
  ByteString picture;
};

// A picture the world keeps, freed with it.
struct ImageFree {
  void operator()(ImageBuffer* image) const;
};
using OwnedImage = std::unique_ptr<ImageBuffer, ImageFree>;

// The members' initial values are a new game's, before its start file and
// first map are read.
struct World {
  // Hero and view.
  std::int32_t heroX = 288, heroY = 352;  // from the top-left corner of the camera cell
  std::int32_t heroFacing = 0, heroFrame = 0, heroStepTick = 0;
  std::int32_t cameraCol = 0, cameraRow = 0;
  std::int32_t scrollX = 0, scrollY = 0;
  std::int32_t revealPending = 0;

  // The map on screen.
  ByteString mapName = "landb6";
  ByteString mapOnScreen;  // the stem LoadMap last read (mapName may have moved on since)
  std::int32_t mapColumns = 0, mapRows = 0;
  CellGrid mapCells;
  std::array<ByteString, kTileSlots> tileNames;
  std::array<Neighbour, 4> neighbours;  // north, east, south, west
  std::array<NpcState, kNpcCount> npcs;
  std::array<Warp, kWarpSlots> warps;
  ReturnPoint returnPoint;

  // The player.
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

  // The quest interpreter: the running script's character and line, and
  // the values its commands keep.
  std::int32_t questNpc = 0;
  std::int64_t questLine = 0;
  std::int32_t boxFillColor = 0, busFlag = 0;
  std::int32_t randomLow = 0, randomHigh = 0, randomValue = 0;
  std::int32_t dateA = 0, dateB = 0, dateYear = 0;

  // The items, and the pictures kept for the whole run.
  std::array<ItemEntry, kItemCount> itemTable;
  OwnedImage itemSheet;  // 640 x 480, item i at ((i mod 20)*32, (i div 20)*32)
  OwnedImage tileSheet;  // 256 x 128, tile t at ((t mod 8)*32, (t div 8)*32)
  std::array<bool, kTileSlots> tileCovers{};  // tile t has no see-through pixel
  OwnedImage npcSheet;   // 512 x 384, character k's 16 sprites on row k
  OwnedImage heroSheet;  // 128 x 128, row = facing, column = walk frame

  // The hero's map position.
  std::int64_t HeroMapX() const { return static_cast<std::int64_t>(cameraCol) * 32 + heroX; }
  std::int64_t HeroMapY() const { return static_cast<std::int64_t>(cameraRow) * 32 + heroY; }
};

// Every member back to its initial value: the map-bound ones empty, the
// pictures gone.
void ResetWorldState(World& world);

// A 64-bit result stored in a 32-bit field: cut to the field's range.
std::int32_t Saturate(std::int64_t value);
inline void AddTo(std::int32_t& field, std::int64_t amount) { field = Saturate(field + amount); }

inline bool IsBlankName(const ByteString& name) { return name == kBlank; }

}  // namespace adventure::game

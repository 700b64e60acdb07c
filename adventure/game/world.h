// The game's world state: everything the start-up fills, the world loop,
// the movement and quest scripts, the inventory and the work shifts read and
// change. One set for the whole run, under the names the game's parts share.
#pragma once

#include <array>
#include <cstdint>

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

// Hero and view.
extern std::int32_t heroX, heroY;  // from the top-left corner of the camera cell
extern std::int32_t heroFacing, heroFrame, heroStepTick;
extern std::int32_t cameraCol, cameraRow;
extern std::int32_t scrollX, scrollY;
extern std::int32_t revealPending;

// The map on screen.
extern ByteString mapName;
extern std::int32_t mapColumns, mapRows;
extern CellGrid mapCells;
extern std::array<ByteString, kTileSlots> tileNames;
extern std::array<Neighbour, 4> neighbours;  // north, east, south, west
extern std::array<NpcState, kNpcCount> npcs;
extern std::array<Warp, kWarpSlots> warps;
extern ReturnPoint returnPoint;

// The player.
extern std::int32_t pounds, shillings, pence;
extern std::int32_t level, shiftCredits;
extern std::int32_t timeOfDay, clockTick;
extern double energy;
extern std::int32_t gaugeValue, gaugeMax;
extern std::array<std::int32_t, kScriptVars> scriptVars;
extern std::array<std::int32_t, kInventorySlots> inventoryItems, inventoryCounts;
extern std::int32_t quickSlotZ, quickSlotX;
extern std::int32_t talkCooldown, warpCooldown;
extern ByteString playerName;

// The quest interpreter's globals.
extern std::int32_t boxFillColor, busFlag;
extern std::int32_t randomLow, randomHigh, randomValue;
extern std::int32_t dateA, dateB, dateYear;

// Pictures kept for the whole run.
extern ImageBuffer* itemSheet;  // 640 x 480, item i at ((i mod 20)*32, (i div 20)*32)
extern ImageBuffer* tileSheet;  // 256 x 128, tile t at ((t mod 8)*32, (t div 8)*32)
extern ImageBuffer* npcSheet;   // 512 x 384, character k's 16 sprites on row k
extern ImageBuffer* heroSheet;  // 128 x 128, row = facing, column = walk frame

// Every field to its start value, the map-bound ones empty: a new game
// before its start file and first map are read.
void ResetWorldState();

// The hero's map position.
std::int64_t HeroMapX();
std::int64_t HeroMapY();

// A 64-bit result stored in a 32-bit field: cut to the field's range.
std::int32_t Saturate(std::int64_t value);
inline void AddTo(std::int32_t& field, std::int64_t amount) { field = Saturate(field + amount); }

inline bool IsBlankName(const ByteString& name) { return name == kBlank; }

}  // namespace adventure::game

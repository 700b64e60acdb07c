// The thirteen items, their pictures, the inventory screen, the two quick
// slots and combining their items.
#pragma once

#include <array>

#include "adventure/game/world.h"

namespace adventure::game {

// What one COLLECT of item i adds to the chosen slot.
extern const std::array<std::int32_t, kItemCount> collectAmounts;

inline bool IsItem(std::int32_t id) { return id >= 0 && id < kItemCount; }
// The item's name, or "" for an id outside the table.
const ByteString& ItemName(const World& world, std::int32_t id);

// The embedded item data, read at start-up: count, then per item name,
// description, three numbers and picture stem.
const char* ItemData();
// Reads the world's item table from the data (DataRestore first), draws each
// picture on the cleared work page and captures the page as itemSheet.
void LoadItemTable(World& world);
// The item's 32 x 32 picture at (x, y), transparent; nothing for an empty
// slot (-1) or an id outside the table.
void DrawItemPicture(const World& world, std::int32_t id, int x, int y);

// The modal list of slots 0..11 opened by I; Z or X binds the highlighted
// slot to that quick slot, Space leaves.
void InventoryScreen(World& world);
// One pass over the recipes for the items of the two quick slots.
void CombineItems(World& world);

// One line of a slot list (inventory screen and COLLECT) on text row `row`.
void DrawSlotLine(const World& world, int slot, int row, bool highlight);

}  // namespace adventure::game

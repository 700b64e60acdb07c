/*
 * Loads the item table from the embedded data, draws every picture onto one page and captures it
 * as itemSheet, then cuts item pictures from that sheet. The inventory screen moves the global
 * menuCursor over the listed slots and binds quick slots Z and X. CombineItems matches the items
 * in those two quick slots against the recipe table and puts the product into a slot. All state is
 * in World (itemTable, itemSheet, inventoryItems, inventoryCounts, quickSlotZ, quickSlotX) apart
 * from menuCursor.
 */
#include "adventure/game/items.h"

#include "adventure/common/glyphs.h"
#include "adventure/common/menu.h"
#include "adventure/common/panel.h"
#include "adventure/common/pix_tile.h"
#include "platform/v2.h"

namespace adventure::game {

namespace v2 = plat::v2;

// Indexed by item id, in the order of the ItemData lines.
const std::array<std::int32_t, kItemCount> collectAmounts = {1, 1, 1, 10, 5, 1, 1, 1, 1, 10, 5, 20, 1};

namespace {

constexpr plat::ScanCode kKeyZ = 44, kKeyX = 45, kKeySpace = 57, kKeyUp = 72, kKeyDown = 80;

enum Item { kBible, kReader, kChocolate, kCottonballs, kStick, kTorch, kCottonStick, kLighter, kPillow };
constexpr int kKnife = 12;

// Z's item, X's item, which counts must be above 0, the product and which
// slots give one up.
struct Recipe {
  int z, x;
  bool needZ, needX;
  int product;
  bool takeZ, takeX;
};
// Each pair appears in both orders, so either quick slot may hold either item; the knife's take
// and need flags are false, so its count is neither checked nor reduced.
constexpr Recipe kRecipes[] = {
    {kCottonballs, kStick, true, true, kCottonStick, true, true},
    {kStick, kCottonballs, true, true, kCottonStick, true, true},
    {kPillow, kKnife, true, false, kCottonballs, true, false},
    {kKnife, kPillow, false, true, kCottonballs, false, true},
    {kCottonStick, kLighter, true, false, kTorch, true, false},
    {kLighter, kCottonStick, false, true, kTorch, false, true},
};

}  // namespace

const ByteString& ItemName(const World& world, std::int32_t id) {
  static const ByteString none;
  // A function-static empty string, so a reference can still be returned for an id outside the
  // table.
  return IsItem(id) ? world.itemTable[static_cast<std::size_t>(id)].name : none;
}

const char* ItemData() {
  return R"(13
"Bible", "A holy book.", 1, 12, 0, "bible"
"Reader", "Reads books.", 4, 0, 0, "reader"
"Chocolate", "A tasty treat!", 0, 0, 8, "choco"
"Cottonballs", "A useful soft thing", 0, 0, 2, "cottons"
"Stick", "A stick.", 0, 0, 1, "sticks"
"Torch", "A torch.", 0, 0, 1, "torch"
"Cotton Stick", "A cotton ball on a stick.", 0, 0, 2, "cstick"
"Lighter", "A lighter.", 0, 15, 0, "lighter"
"Pillow", "A pillow.", 0, 5, 0, "pillow"
"Jelly", "Petroleum Jelly", 0, 0, 6, "pjelly"
"Jerky", "Tasty beef jerky", 0, 0, 3, "jerky"
"Peanuts", "Peanuts", 0, 2, 0, "peanut"
"Knife", "A small knife", 0, 10, 0, "knife"
)";
}

void LoadItemTable(World& world) {
  const std::int32_t count = v2::DataReadInt();
  v2::ClearScreen();
  // The count from the data is read, but never more than kItemCount entries are filled.
  for (std::int32_t i = 0; i < count && i < kItemCount; ++i) {
    ItemEntry& e = world.itemTable[static_cast<std::size_t>(i)];
    e.name = v2::DataReadString();
    e.description = v2::DataReadString();
    e.valueA = v2::DataReadInt();
    e.valueB = v2::DataReadInt();
    e.valueC = v2::DataReadInt();
    e.picture = v2::DataReadString();
    // Pictures are laid out 20 to a row of 32 pixels: item 12 lands at (384, 0).
    DrawTile(e.picture + ".pix", (i % 20) * 32, (i / 20) * 32, 32);
  }
  world.itemSheet.reset(v2::GetImage(0, 0, 639, 479));
}

void DrawItemPicture(const World& world, std::int32_t id, int x, int y) {
  if (!IsItem(id) || !world.itemSheet) return;
  // This uses the same layout as LoadItemTable: id 12 gives the rectangle (384, 0) to (415, 31).
  const int sx = (id % 20) * 32, sy = (id / 20) * 32;
  v2::PutImage(x, y, world.itemSheet.get(), v2::PutModeTrans, sx, sy, sx + 31, sy + 31);
}

void DrawSlotLine(const World& world, int slot, int row, bool highlight) {
  const std::int32_t id = world.inventoryItems[static_cast<std::size_t>(slot)];
  auto draw = highlight ? DrawBigTextHighlight : DrawBigText;
  // -1 shows "Nothing"; any other id outside the table leaves the row undrawn.
  if (id == -1) {
    draw(row, 25, "Nothing");
  } else if (IsItem(id)) {
    draw(row, 25, ItemName(world, id));
    draw(row, 38, v2::IntToString(world.inventoryCounts[static_cast<std::size_t>(slot)]));
  }
}

void InventoryScreen(World& world) {
  v2::ScreenSet(1, 1);
  menuCursor = 0;
  DrawPanel(3, 17, 25, 30, 40, 1, 15, 0);
  for (;;) {
    for (int i = 0; i < kListedSlots; ++i) DrawSlotLine(world, i, 17 + i, false);
    // All rows are drawn plain first, then the cursor's row is drawn again highlighted.
    DrawSlotLine(world, menuCursor, 17 + menuCursor, true);
    DrawPanel(3, 14, 25, 17, 28, 1, 15, 0);
    DrawItemPicture(world, world.inventoryItems[static_cast<std::size_t>(menuCursor)], 400, 224);
    v2::Sleep();
    // The cursor wraps: up from 0 goes to kListedSlots - 1, and down from the last row goes back
    // to 0.
    if (v2::KeyDown(kKeyUp) && --menuCursor < 0) menuCursor = kListedSlots - 1;
    if (v2::KeyDown(kKeyDown) && ++menuCursor > kListedSlots - 1) menuCursor = 0;
    if (v2::KeyDown(kKeyZ) || v2::KeyDown(kKeyX) || v2::KeyDown(kKeySpace)) break;
  }
  // The keys are read again after the loop, so Z and X held together bind both quick slots, and
  // Space alone binds neither.
  if (v2::KeyDown(kKeyZ)) world.quickSlotZ = menuCursor;
  if (v2::KeyDown(kKeyX)) world.quickSlotX = menuCursor;
  v2::ScreenSet(1, 0);
}

void CombineItems(World& world) {
  // Recipes are tried in order in one pass; a match moves quickSlotZ to the product's slot, so
  // later recipes test the new pair.
  for (const Recipe& r : kRecipes) {
    const std::size_t z = static_cast<std::size_t>(world.quickSlotZ), x = static_cast<std::size_t>(world.quickSlotX);
    if (world.inventoryItems[z] != r.z || world.inventoryItems[x] != r.x) continue;
    if ((r.needZ && world.inventoryCounts[z] <= 0) || (r.needX && world.inventoryCounts[x] <= 0)) continue;
    // The first slot that is empty or already holds the product is used; if there is none, the
    // product goes to kOverflowSlot.
    int k = kOverflowSlot;
    for (int s = 0; s < kListedSlots; ++s) {
      const std::int32_t held = world.inventoryItems[static_cast<std::size_t>(s)];
      if (held == -1 || held == r.product) {
        k = s;
        break;
      }
    }
    world.inventoryItems[static_cast<std::size_t>(k)] = r.product;
    // A combine adds 2 of the product, while each ingredient that is taken loses 1.
    AddTo(world.inventoryCounts[static_cast<std::size_t>(k)], 2);
    if (r.takeZ) AddTo(world.inventoryCounts[z], -1);
    if (r.takeX) AddTo(world.inventoryCounts[x], -1);
    world.quickSlotZ = k;
  }
}

}  // namespace adventure::game

#include "adventure/game/items.h"

#include "adventure/common/glyphs.h"
#include "adventure/common/menu.h"
#include "adventure/common/panel.h"
#include "adventure/common/pix_tile.h"
#include "platform/v2.h"

namespace adventure::game {

namespace v2 = plat::v2;

std::array<ItemEntry, kItemCount> itemTable;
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
constexpr Recipe kRecipes[] = {
    {kCottonballs, kStick, true, true, kCottonStick, true, true},
    {kStick, kCottonballs, true, true, kCottonStick, true, true},
    {kPillow, kKnife, true, false, kCottonballs, true, false},
    {kKnife, kPillow, false, true, kCottonballs, false, true},
    {kCottonStick, kLighter, true, false, kTorch, true, false},
    {kLighter, kCottonStick, false, true, kTorch, false, true},
};

}  // namespace

const ByteString& ItemName(std::int32_t id) {
  static const ByteString none;
  return IsItem(id) ? itemTable[static_cast<std::size_t>(id)].name : none;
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

void LoadItemTable() {
  const std::int32_t count = v2::DataReadInt();
  v2::ClearScreen();
  for (std::int32_t i = 0; i < count && i < kItemCount; ++i) {
    ItemEntry& e = itemTable[static_cast<std::size_t>(i)];
    e.name = v2::DataReadString();
    e.description = v2::DataReadString();
    e.valueA = v2::DataReadInt();
    e.valueB = v2::DataReadInt();
    e.valueC = v2::DataReadInt();
    e.picture = v2::DataReadString();
    DrawTile(e.picture + ".pix", (i % 20) * 32, (i / 20) * 32, 32);
  }
  v2::ImageDestroy(itemSheet);
  itemSheet = v2::GetImage(0, 0, 639, 479);
}

void DrawItemPicture(std::int32_t id, int x, int y) {
  if (!IsItem(id) || !itemSheet) return;
  const int sx = (id % 20) * 32, sy = (id / 20) * 32;
  v2::PutImage(x, y, itemSheet, v2::PutModeTrans, sx, sy, sx + 31, sy + 31);
}

void DrawSlotLine(int slot, int row, bool highlight) {
  const std::int32_t id = inventoryItems[static_cast<std::size_t>(slot)];
  auto draw = highlight ? DrawBigTextHighlight : DrawBigText;
  if (id == -1) {
    draw(row, 25, "Nothing");
  } else if (IsItem(id)) {
    draw(row, 25, ItemName(id));
    draw(row, 38, v2::IntToString(inventoryCounts[static_cast<std::size_t>(slot)]));
  }
}

void InventoryScreen() {
  v2::ScreenSet(1, 1);
  menuCursor = 0;
  DrawPanel(3, 17, 25, 30, 40, 1, 15, 0);
  for (;;) {
    for (int i = 0; i < kListedSlots; ++i) DrawSlotLine(i, 17 + i, false);
    DrawSlotLine(menuCursor, 17 + menuCursor, true);
    DrawPanel(3, 14, 25, 17, 28, 1, 15, 0);
    DrawItemPicture(inventoryItems[static_cast<std::size_t>(menuCursor)], 400, 224);
    v2::Sleep();
    if (v2::KeyDown(kKeyUp) && --menuCursor < 0) menuCursor = kListedSlots - 1;
    if (v2::KeyDown(kKeyDown) && ++menuCursor > kListedSlots - 1) menuCursor = 0;
    if (v2::KeyDown(kKeyZ) || v2::KeyDown(kKeyX) || v2::KeyDown(kKeySpace)) break;
  }
  if (v2::KeyDown(kKeyZ)) quickSlotZ = menuCursor;
  if (v2::KeyDown(kKeyX)) quickSlotX = menuCursor;
  v2::ScreenSet(1, 0);
}

void CombineItems() {
  for (const Recipe& r : kRecipes) {
    const std::size_t z = static_cast<std::size_t>(quickSlotZ), x = static_cast<std::size_t>(quickSlotX);
    if (inventoryItems[z] != r.z || inventoryItems[x] != r.x) continue;
    if ((r.needZ && inventoryCounts[z] <= 0) || (r.needX && inventoryCounts[x] <= 0)) continue;
    int k = kOverflowSlot;
    for (int s = 0; s < kListedSlots; ++s)
      if (inventoryItems[static_cast<std::size_t>(s)] == -1 || inventoryItems[static_cast<std::size_t>(s)] == r.product) {
        k = s;
        break;
      }
    inventoryItems[static_cast<std::size_t>(k)] = r.product;
    AddTo(inventoryCounts[static_cast<std::size_t>(k)], 2);
    if (r.takeZ) AddTo(inventoryCounts[z], -1);
    if (r.takeX) AddTo(inventoryCounts[x], -1);
    quickSlotZ = k;
  }
}

}  // namespace adventure::game

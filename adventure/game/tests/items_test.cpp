// Combining the quick slots' items, the inventory screen on scripted keys,
// and item pictures.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "adventure/common/tests/game_folder.h"
#include "adventure/game/items.h"
#include "fixture.h"
#include "platform/v2.h"

namespace adventure::game {
namespace {

using testing::RunHeadless;
using testing::SmallWorld;
using testing::world;

// Item ids as the recipe cases use them; only these values appear in the table.
enum { kBible = 0, kCottonballs = 3, kStick = 4, kTorch = 5, kCottonStick = 6, kLighter = 7, kPillow = 8, kKnife = 12 };

struct Slot {
  int slot, id, count;
};

// z and x are the slot indices on the Z and X quick slots, and wantZ is where the Z quick slot
// must point afterwards.
struct Case {
  const char* name;
  std::vector<Slot> held;  // every other listed slot is empty (-1)
  int z, x;
  std::vector<Slot> want;  // slots as they must be afterwards
  int wantZ;
};

// In the first case, slot 0 holds a Bible, so the cotton stick lands in slot 1 with count 2, both
// sources drop to 0, and Z moves to the new slot. In the fifth case, slot 12 ends with id 6 and
// count 6, the 4 it held plus 2. A want entry of {0, -1, 0} checks that slot 0 stayed empty.
const Case kCases[] = {
    {"cottonballs on Z, a stick on X: a cotton stick in the first empty slot",
     {{0, kBible, 1}, {2, kCottonballs, 1}, {5, kStick, 1}}, 2, 5,
     {{1, kCottonStick, 2}, {2, kCottonballs, 0}, {5, kStick, 0}}, 1},
    {"a knife on Z, a pillow on X: cottonballs join the slot that holds some, the knife stays",
     {{0, kCottonballs, 5}, {3, kKnife, 1}, {4, kPillow, 1}}, 3, 4,
     {{0, kCottonballs, 7}, {3, kKnife, 1}, {4, kPillow, 0}}, 0},
    {"a pillow on Z, a knife on X", {{3, kPillow, 1}, {4, kKnife, 1}}, 3, 4,
     {{0, kCottonballs, 2}, {3, kPillow, 0}, {4, kKnife, 1}}, 0},
    {"a cotton stick and a lighter make a torch, the lighter stays", {{6, kCottonStick, 3}, {7, kLighter, 1}}, 6, 7,
     {{0, kTorch, 2}, {6, kCottonStick, 2}, {7, kLighter, 1}}, 0},
    {"no free listed slot: the product goes to slot 12, whatever it held",
     {{0, kBible, 1}, {1, kBible, 1}, {2, kBible, 1}, {3, kBible, 1}, {4, kBible, 1}, {5, kBible, 1},
      {6, kBible, 1}, {7, kBible, 1}, {8, kBible, 1}, {9, kBible, 1}, {10, kStick, 1}, {11, kCottonballs, 1},
      {12, kBible, 4}},
     11, 10, {{12, kCottonStick, 6}, {10, kStick, 0}, {11, kCottonballs, 0}}, 12},
    {"one slot on both keys matches no recipe", {{2, kCottonballs, 1}}, 2, 2, {{2, kCottonballs, 1}, {0, -1, 0}}, 2},
    {"a pillow at 0 makes nothing", {{3, kPillow, 0}, {4, kKnife, 1}}, 3, 4, {{3, kPillow, 0}, {0, -1, 0}}, 3},
};

// CombineItems touches no screen, so this test runs without a headless session.
TEST(CombineItems, RecipesAsATable) {
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    SmallWorld();
    // Only the listed slots are emptied. Counts keep their reset values unless a case sets them,
    // and slot 12 is set explicitly where a case needs it.
    for (int s = 0; s < kListedSlots; ++s) world.inventoryItems[static_cast<std::size_t>(s)] = -1;
    for (const Slot& s : k.held) {
      world.inventoryItems[static_cast<std::size_t>(s.slot)] = s.id;
      world.inventoryCounts[static_cast<std::size_t>(s.slot)] = s.count;
    }
    world.quickSlotZ = k.z;
    world.quickSlotX = k.x;
    CombineItems(world);
    // Holding C runs it again every frame: nothing more happens.
    CombineItems(world);
    for (const Slot& s : k.want) {
      EXPECT_EQ(world.inventoryItems[static_cast<std::size_t>(s.slot)], s.id) << "slot " << s.slot;
      EXPECT_EQ(world.inventoryCounts[static_cast<std::size_t>(s.slot)], s.count) << "slot " << s.slot;
    }
    EXPECT_EQ(world.quickSlotZ, k.wantZ);
  }
}

// The starting quick slots are 5 and 3. The expected results imply the cursor opens on slot 0: Up
// wraps it to 11 and Z takes that, two Downs reach 2 and X takes it, and Space leaves both
// unchanged.
TEST(InventoryScreen, UpWrapsToTheLastRowAndZXOrSpaceLeave) {
  struct Keys {
    const char* script;
    int wantZ, wantX;
  };
  const Keys cases[] = {
      {"at 0.1 key Up\nat 0.2 key Z\n", 11, 3},
      {"at 0.1 key Down\nat 0.2 key Down\nat 0.3 key X\n", 5, 2},
      {"at 0.1 key Down\nat 0.2 key Space\n", 5, 3},
      {"at 0.1 press Z\nat 0.1 press X\nat 0.2 release Z\nat 0.2 release X\n", 0, 0},
  };
  for (const Keys& k : cases) {
    SCOPED_TRACE(k.script);
    // Each key script needs its own run, because the keys are consumed by the screen loop.
    RunHeadless(k.script, [&] {
      SmallWorld();
      world.quickSlotZ = 5;
      world.quickSlotX = 3;
      InventoryScreen(world);
      EXPECT_EQ(world.quickSlotZ, k.wantZ);
      EXPECT_EQ(world.quickSlotX, k.wantX);
    });
  }
}

TEST(ItemPictures, IdsOutsideTheTableShowNothing) {
  adventure::testing::GameFolder dir;
  RunHeadless("", [] {
    testing::BuildReadableGlyphs();
    SmallWorld();
    plat::v2::DataLoad(ItemData());
    plat::v2::DataRestore();
    LoadItemTable(world);
    // The item sheet is filled with colour 9, so the pixel read at (31, 31) shows that item 2's
    // picture was copied from it.
    world.itemSheet.reset(plat::v2::ImageCreate(640, 480, 9));
    plat::v2::SetColor(15, 0);
    plat::v2::ClearScreen();
    DrawItemPicture(world, 2, 0, 0);
    // Ids outside the table, on either side, must leave the background colour 0 that ClearScreen
    // painted after SetColor(15, 0).
    for (int id : {-1, -2, 13, 1000}) DrawItemPicture(world, id, 100, 0);
    EXPECT_EQ(plat::v2::ReadPixel(31, 31), 9u);
    for (int x = 100; x < 132; x += 4) EXPECT_EQ(plat::v2::ReadPixel(x, 10), 0u);
    // Nor does the slot list show a name or a count for them.
    world.inventoryItems[0] = 13;
    world.inventoryCounts[0] = 5;
    world.inventoryItems[1] = 11;
    DrawSlotLine(world, 0, 20, false);
    DrawSlotLine(world, 1, 21, false);
    // Item 13 draws neither a name nor a count, so both columns read '?'. Item 11 is in the table
    // and shows its name.
    EXPECT_EQ(testing::BigTextAt(20, 25, 1) + testing::BigTextAt(20, 38, 1), "??");
    EXPECT_EQ(testing::BigTextAt(21, 25, 7), "Peanuts");
    // The sheet is released while the run is still live.
    world.itemSheet.reset();
  });
}

}  // namespace
}  // namespace adventure::game

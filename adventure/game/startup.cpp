/*
 * Prepares the game: StartUp runs once for the platform, the glyphs, the item table and the player
 * start, and LoadMap runs on every map change. LoadMap reads the map and its characters, then for
 * the tiles, the character sprites and the hero sprites in turn draws the pictures on screen,
 * grabs that area as an image sheet and clears it again. Each sheet's grab must follow its drawing
 * and come before the next clear. The tile sheet's masks are worked out from the grabbed image.
 */
#include "adventure/game/startup.h"

#include <algorithm>
#include <memory>

#include "adventure/common/glyphs.h"
#include "adventure/common/pix_tile.h"
#include "adventure/game/items.h"
#include "platform/v2.h"

namespace adventure::game {

namespace v2 = plat::v2;

namespace {

// Whether tile t of the sheet has no pixel that a masked put leaves out.
bool Covers(const ImageBuffer* sheet, int t) {
  int width, height, bytesPerPixel, pitch;
  std::uint8_t* pixels;
  // An image whose details cannot be read counts as not covering.
  if (v2::ImageInfo(sheet, width, height, bytesPerPixel, pitch, pixels) != 0) return false;
  // Tiles sit in an 8-wide grid of 32-pixel cells, so tile 10 starts at (64, 32).
  const int x0 = (t % 8) * 32, y0 = (t / 8) * 32;
  for (int y = y0; y < y0 + 32; ++y)
    for (int x = x0; x < x0 + 32; ++x) {
      const plat::ColorValue p = v2::ReadPixel(x, y, sheet);
      // On 8-bit images colour 0 is the left-out colour; otherwise only the low 24 bits are
      // compared with the mask colour.
      if (bytesPerPixel == 1 ? p == 0 : (p & 0xFFFFFFu) == (v2::kMaskColor & 0xFFFFFFu)) return false;
    }
  return true;
}

}  // namespace

ByteString HeroSpriteStem(int s) {
  static const char* const facings[4] = {"herou", "heror", "herod", "herol"};
  static const char frames[4] = {'1', '3', '2', '3'};
  // s must be 0..15; for example s 6 gives "heror2", and within each facing the frames run 1, 3,
  // 2, 3.
  return ByteString(facings[s / 4]) + frames[s % 4];
}

void StartUp(World& world) {
  v2::DataLoad(ItemData());
  v2::DataRestore();
  v2::Randomize(v2::Timer());
  v2::ScreenMode(18, 8, 2);
  v2::ScreenSet(0, 0);
  BuildGlyphSheets();
  ResetWorldState(world);
  LoadItemTable(world);
  ReadPlayerStart(world);
}

void ReadPlayerStart(World& world) {
  // The start file is named after the player.
  const PlayerStartFile p = ReadPlayerStartFile(world.playerName + ".qst");
  world.returnPoint = p.returnPoint;
  world.pounds = p.pounds;
  world.shillings = p.shillings;
  world.pence = p.pence;
  world.level = p.level;
  world.shiftCredits = p.shiftCredits;
  world.timeOfDay = p.timeOfDay;
  std::copy(p.items.begin(), p.items.end(), world.inventoryItems.begin());
  std::copy(p.counts.begin(), p.counts.end(), world.inventoryCounts.begin());
}

void LoadMap(World& world) {
  v2::SetColor(std::nullopt, 0);
  v2::ClearScreen();

  // The file's fields over a copy of the map state, so that what it does not
  // name (cells beyond its size) stays as it was.
  const auto read = std::make_unique<MapFile>();
  MapFile& file = *read;
  file.cells = world.mapCells;
  ReadMapFile(GameMapPath(world.mapName), file);
  world.mapOnScreen = world.mapName;
  world.mapColumns = file.columns;
  world.mapRows = file.rows;
  world.neighbours = file.neighbours;
  world.tileNames = file.tileNames;
  world.mapCells = file.cells;
  world.warps = file.warps;
  for (int k = 0; k < kNpcCount; ++k) {
    NpcState& npc = world.npcs[static_cast<std::size_t>(k)];
    const MapCharacter& placed = file.characters[static_cast<std::size_t>(k)];
    npc.name = placed.name;
    npc.x = placed.x;
    npc.y = placed.y;
  }

  for (int t = 0; t < kTileSlots; ++t)
    DrawTile(world.tileNames[static_cast<std::size_t>(t)] + ".pix", (t % 8) * 32, (t / 8) * 32, 32);
  world.tileSheet.reset(v2::GetImage(0, 0, 255, 127));
  // Covers reads the grabbed sheet, so it must run after the grab.
  for (int t = 0; t < kTileSlots; ++t) world.tileCovers[static_cast<std::size_t>(t)] = Covers(world.tileSheet.get(), t);
  v2::ClearScreen();

  for (int k = 0; k < kNpcCount; ++k) {
    NpcState& npc = world.npcs[static_cast<std::size_t>(k)];
    ReadNpcFile(GameNpcPath(npc.name), npc);
    // Row k holds character k's sprites and column s each of its sprites, inside the 512 x 384
    // area grabbed next.
    for (int s = 0; s < kSpriteCount; ++s) DrawTile(npc.sprites[static_cast<std::size_t>(s)] + ".pix", s * 32, k * 32, 32);
  }
  world.npcSheet.reset(v2::GetImage(0, 0, 511, 383));
  v2::ClearScreen();

  // The hero's 16 sprites go in a 4 x 4 grid, one row per facing, matching HeroSpriteStem.
  for (int s = 0; s < 16; ++s) DrawTile(HeroSpriteStem(s) + ".pix", (s % 4) * 32, (s / 4) * 32, 32);
  world.heroSheet.reset(v2::GetImage(0, 0, 127, 127));

  for (NpcState& npc : world.npcs) {
    npc.facing = npc.animFrame = npc.animTick = npc.moveLine = 0;
    npc.moveDir = 1;
    npc.stepsLeft = 0;
  }
  v2::ScreenSet(1, 0);
}

}  // namespace adventure::game

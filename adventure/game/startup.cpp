#include "adventure/game/startup.h"

#include "adventure/common/glyphs.h"
#include "adventure/common/pix_tile.h"
#include "adventure/game/items.h"
#include "platform/v2.h"

namespace adventure::game {

namespace v2 = plat::v2;

namespace {

ByteString mapOnScreen;

void Replace(ImageBuffer*& image, ImageBuffer* fresh) {
  v2::ImageDestroy(image);
  image = fresh;
}

}  // namespace

const ByteString& MapOnScreen() { return mapOnScreen; }

ByteString HeroSpriteStem(int s) {
  static const char* const facings[4] = {"herou", "heror", "herod", "herol"};
  static const char frames[4] = {'1', '3', '2', '3'};
  return ByteString(facings[s / 4]) + frames[s % 4];
}

void StartUp() {
  v2::DataLoad(ItemData());
  v2::DataRestore();
  v2::Randomize(v2::Timer());
  v2::ScreenMode(18, 8, 2);
  v2::ScreenSet(0, 0);
  BuildGlyphSheets();
  ResetWorldState();
  LoadItemTable();
  ReadPlayerStart();
}

void ReadPlayerStart() {
  const PlayerStartFile p = ReadPlayerStartFile(playerName + ".qst");
  returnPoint = p.returnPoint;
  pounds = p.pounds;
  shillings = p.shillings;
  pence = p.pence;
  level = p.level;
  shiftCredits = p.shiftCredits;
  timeOfDay = p.timeOfDay;
  for (int s = 0; s < kStartSlots; ++s) {
    inventoryItems[static_cast<std::size_t>(s)] = p.items[static_cast<std::size_t>(s)];
    inventoryCounts[static_cast<std::size_t>(s)] = p.counts[static_cast<std::size_t>(s)];
  }
}

void LoadMap() {
  v2::SetColor(std::nullopt, 0);
  v2::ClearScreen();

  // The file's fields over a copy of the map state, so that what it does not
  // name (cells beyond its size) stays as it was.
  static MapFile file;
  file.cells = mapCells;
  ReadMapFile(GameMapPath(mapName), file);
  mapOnScreen = mapName;
  mapColumns = file.columns;
  mapRows = file.rows;
  neighbours = file.neighbours;
  tileNames = file.tileNames;
  mapCells = file.cells;
  warps = file.warps;
  for (int k = 0; k < kNpcCount; ++k) {
    npcs[static_cast<std::size_t>(k)].name = file.characters[static_cast<std::size_t>(k)].name;
    npcs[static_cast<std::size_t>(k)].x = file.characters[static_cast<std::size_t>(k)].x;
    npcs[static_cast<std::size_t>(k)].y = file.characters[static_cast<std::size_t>(k)].y;
  }

  for (int t = 0; t < kTileSlots; ++t)
    DrawTile(tileNames[static_cast<std::size_t>(t)] + ".pix", (t % 8) * 32, (t / 8) * 32, 32);
  Replace(tileSheet, v2::GetImage(0, 0, 255, 127));
  v2::ClearScreen();

  for (int k = 0; k < kNpcCount; ++k) {
    NpcState& npc = npcs[static_cast<std::size_t>(k)];
    ReadNpcFile(GameNpcPath(npc.name), npc);
    for (int s = 0; s < kSpriteCount; ++s) DrawTile(npc.sprites[static_cast<std::size_t>(s)] + ".pix", s * 32, k * 32, 32);
  }
  Replace(npcSheet, v2::GetImage(0, 0, 511, 383));
  v2::ClearScreen();

  for (int s = 0; s < 16; ++s) DrawTile(HeroSpriteStem(s) + ".pix", (s % 4) * 32, (s / 4) * 32, 32);
  Replace(heroSheet, v2::GetImage(0, 0, 127, 127));

  for (NpcState& npc : npcs) {
    npc.facing = npc.animFrame = npc.animTick = npc.moveLine = 0;
    npc.moveDir = 1;
    npc.stepsLeft = 0;
  }
  v2::ScreenSet(1, 0);
}

}  // namespace adventure::game

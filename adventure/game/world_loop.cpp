#include "adventure/game/world_loop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "adventure/common/glyphs.h"
#include "adventure/common/panel.h"
#include "adventure/game/items.h"
#include "adventure/game/world.h"
#include "platform/v2.h"

namespace adventure::game {

namespace v2 = plat::v2;
using plat::core::LineKind;

namespace {

constexpr int kHalf = 31;  // contact boxes: position +- 31 on both axes
constexpr int kWarpCooldown = 80;
constexpr int kWalkAnimTicks = 25;
constexpr int kFramePause = 12;  // ms at the end of each frame
constexpr plat::ScanCode kKeyEscape = 1, kKeyI = 23, kKeyC = 46;
constexpr plat::ScanCode kKeyUp = 72, kKeyLeft = 75, kKeyRight = 77, kKeyDown = 80;

// The arrow keys in the order they are tested: the facing each sets, the
// axis and direction of its step, and the screen position past which the
// view scrolls instead.
struct WalkKey {
  plat::ScanCode key;
  std::int32_t facing;
  bool alongX;
  int step;
  int margin;
};
constexpr WalkKey kWalkKeys[] = {
    {kKeyUp, 0, false, -1, 120}, {kKeyDown, 2, false, 1, 359}, {kKeyLeft, 3, true, -1, 160}, {kKeyRight, 1, true, 1, 479}};

// The map edges in the order they are tested (view coordinates): past the
// low side is below 0, past the high side above the last place; the hero
// enters the neighbour at `entry` on the same axis.
constexpr std::int32_t kLastHeroX = 607, kLastHeroY = 448;
struct MapEdge {
  Side side;
  bool acrossX;
  bool low;
  std::int32_t entry;
};
constexpr MapEdge kMapEdges[] = {
    {kWest, true, true, 600}, {kEast, true, false, 8}, {kNorth, false, true, 440}, {kSouth, false, false, 8}};

bool Within(std::int64_t a, std::int64_t b) { return a >= b - kHalf && a <= b + kHalf; }

// Screen places of far-off positions stay in int range; they are off screen anyway.
int ScreenPos(std::int64_t v) { return static_cast<int>(std::max<std::int64_t>(-100000, std::min<std::int64_t>(100000, v))); }

void PutCell(const ImageBuffer* sheet, int x, int y, int sx, int sy) {
  v2::PutImage(x, y, sheet, v2::PutModeTrans, sx, sy, sx + 31, sy + 31);
}

void PutTile(const World& world, int tile, int x, int y) {
  PutCell(world.tileSheet.get(), x, y, (tile % 8) * 32, (tile / 8) * 32);
}

// The four edge pushes of a figure standing on the edge of a box around (bx, by).
void PushOffEdges(std::int32_t& x, std::int32_t& y, std::int64_t bx, std::int64_t by, std::int64_t offsetX,
                  std::int64_t offsetY) {
  // x, y are the figure's own fields; its box position is field + offset.
  if (y + offsetY == by - kHalf) AddTo(y, -1);
  if (y + offsetY == by + kHalf) AddTo(y, 1);
  if (x + offsetX == bx - kHalf) AddTo(x, -1);
  if (x + offsetX == bx + kHalf) AddTo(x, 1);
}

void PushHeroOffEdges(World& world, std::int64_t bx, std::int64_t by) {
  PushOffEdges(world.heroX, world.heroY, bx, by, static_cast<std::int64_t>(world.cameraCol) * 32,
               static_cast<std::int64_t>(world.cameraRow) * 32);
}

void Band(int b) { v2::DrawLine(0, b * 32, 639, 31, 16, LineKind::FilledBox, true); }

void TakeStep(World& world) {
  if (++world.heroStepTick == kWalkAnimTicks) {
    world.heroStepTick = 0;
    if (++world.heroFrame == 4) world.heroFrame = 0;
  }
}

}  // namespace

void DrawView(World& world) {
  const std::int64_t firstCol = world.cameraCol, firstRow = world.cameraRow;
  for (int i = -1; i <= 15; ++i) {
    for (int j = -1; j <= 20; ++j) {
      const int x = j * 32 + world.scrollX, y = i * 32 + world.scrollY;
      const std::int32_t v = world.mapCells.Get(firstCol + j, firstRow + i);
      const int tile = (v % 100) % 32;
      // Ground that a tile hides all of is not drawn, nor the ground twice.
      if (tile <= 0 || !world.tileCovers[static_cast<std::size_t>(tile)]) PutTile(world, 0, x, y);
      if (tile != 0) PutTile(world, tile, x, y);
    }
    if (world.revealPending == 1) {
      v2::ScreenCopy();
      v2::Sleep(25);
    }
  }
  world.revealPending = 0;
}

void DrawFigures(const World& world) {
  for (int k = 0; k < kNpcCount; ++k) {
    const NpcState& npc = world.npcs[static_cast<std::size_t>(k)];
    const std::int64_t x = npc.x - static_cast<std::int64_t>(world.cameraCol) * 32 + world.scrollX;
    const std::int64_t y = npc.y - static_cast<std::int64_t>(world.cameraRow) * 32 + world.scrollY;
    PutCell(world.npcSheet.get(), ScreenPos(x), ScreenPos(y), npc.facing * 128 + npc.animFrame * 32, k * 32);
  }
  PutCell(world.heroSheet.get(), ScreenPos(static_cast<std::int64_t>(world.heroX) + world.scrollX),
          ScreenPos(static_cast<std::int64_t>(world.heroY) + world.scrollY), (world.heroFrame % 4) * 32,
          world.heroFacing * 32);
}

void DrawHud(const World& world) {
  // The gauge, top right.
  const double q = static_cast<double>(world.gaugeValue) / world.gaugeMax;
  auto shade = [&](int base) { return static_cast<plat::ColorValue>(std::nearbyint(q * 8 + base)); };
  v2::DrawLine(448, 16, 160, 16, shade(135), LineKind::FilledBox, true);
  v2::DrawLine(448, 16, 160, 16, shade(87), LineKind::Box, true);
  v2::DrawLine(449, 17, q * 160 - 2, 14, shade(39), LineKind::FilledBox, true);
  DrawBigText(1, 31, v2::IntToString(world.gaugeValue) + "/" + v2::IntToString(world.gaugeMax));

  // The clock, top left: the bar fills as the hour passes.
  v2::DrawLine(16, 16, 160, 16, 1, LineKind::FilledBox, true);
  v2::DrawLine(16, 16, (world.timeOfDay % 10) / 10.0 * 160 + 16, 16, 7, LineKind::FilledBox, true);
  v2::DrawLine(16, 16, 160, 16, 15, LineKind::Box, true);
  const bool morning = world.timeOfDay < 120;
  const std::int64_t hour = (static_cast<std::int64_t>(world.timeOfDay) - (morning ? 0 : 120)) / 10;
  DrawBigText(1, 4, v2::DoubleToString(static_cast<double>(hour)) + (morning ? " AM" : " PM"));

  // Where the map and its edges lead.
  DrawBigText(10, 13, world.mapName);
  DrawBigText(0, 13, world.neighbours[kNorth].mapName);
  DrawBigText(10, 33, world.neighbours[kEast].mapName);
  DrawBigText(28, 13, world.neighbours[kSouth].mapName);
  DrawBigText(13, 0, world.neighbours[kWest].mapName);

  // The quick slots.
  DrawPanel(3, 2, 21, 6, 24, 1, 15, 0);
  DrawPanel(3, 2, 25, 6, 28, 1, 15, 0);
  const std::size_t z = static_cast<std::size_t>(world.quickSlotZ), x = static_cast<std::size_t>(world.quickSlotX);
  DrawItemPicture(world, world.inventoryItems[z], 336, 32);
  DrawSmallText(2, 42, v2::IntToString(world.inventoryCounts[z]), 0);
  DrawSmallText(4, 42, "--Z--", 0);
  DrawItemPicture(world, world.inventoryItems[x], 400, 32);
  DrawSmallText(2, 50, v2::IntToString(world.inventoryCounts[x]), 0);
  DrawSmallText(4, 50, "--X--", 0);
}

bool CheckWarps(World& world) {
  const std::int64_t hx = world.HeroMapX(), hy = world.HeroMapY();
  for (const Warp& w : world.warps) {
    if (!Within(hx, w.x) || !Within(hy, w.y) || IsBlankName(w.target) || world.warpCooldown != 0) continue;
    world.warpCooldown = kWarpCooldown;
    for (int b = 0; b < 15; ++b) {
      Band(b);
      v2::Sleep(50);
      v2::ScreenCopy();
    }
    if (w.target == kReturnTarget) {
      world.cameraCol = world.returnPoint.cameraCol;
      world.cameraRow = world.returnPoint.cameraRow;
      world.mapName = world.returnPoint.mapName;
      world.heroX = world.returnPoint.heroX;
      world.heroY = world.returnPoint.heroY;
    } else if (w.target != kCinemaTarget) {
      world.returnPoint = ReturnPoint{world.mapName, world.heroX, world.heroY, world.cameraCol, world.cameraRow};
      world.cameraCol = w.cameraCol;
      world.cameraRow = w.cameraRow;
      world.mapName = w.target;
      world.heroX = w.heroX;
      world.heroY = w.heroY;
    }
    world.scrollX = world.scrollY = 0;
    world.revealPending = 1;
    return true;
  }
  return false;
}

std::optional<QuestStart> CheckContacts(World& world) {
  for (int k = 0; k < kNpcCount; ++k) {
    const NpcState& npc = world.npcs[static_cast<std::size_t>(k)];
    if (IsBlankName(npc.name) || !Within(world.HeroMapX(), npc.x) || !Within(world.HeroMapY(), npc.y)) continue;
    PushHeroOffEdges(world, npc.x, npc.y);
    if (world.talkCooldown == 0) return QuestStart{k, 0};
  }
  return std::nullopt;
}

void PushOutOfSolidCells(World& world) {
  for (std::int64_t r = world.cameraRow; r <= static_cast<std::int64_t>(world.cameraRow) + 14; ++r) {
    for (std::int64_t c = world.cameraCol; c <= static_cast<std::int64_t>(world.cameraCol) + 19; ++c) {
      const std::int32_t v = world.mapCells.Get(c, r);
      if (v < 200 || v > 299) continue;
      const std::int64_t bx = c * 32, by = r * 32;
      for (NpcState& npc : world.npcs)
        if (Within(npc.x, bx) && Within(npc.y, by)) PushOffEdges(npc.x, npc.y, bx, by, 0, 0);
      if (Within(world.HeroMapX(), bx) && Within(world.HeroMapY(), by)) PushHeroOffEdges(world, bx, by);
    }
  }
}

std::optional<QuestStart> CheckReverseContacts(World& world) {
  for (int k = 0; k < kNpcCount; ++k) {
    NpcState& npc = world.npcs[static_cast<std::size_t>(k)];
    const std::int64_t hx = world.HeroMapX(), hy = world.HeroMapY();
    if (IsBlankName(npc.name) || !Within(npc.x, hx) || !Within(npc.y, hy)) continue;
    PushOffEdges(npc.x, npc.y, hx, hy, 0, 0);
    if (world.talkCooldown == 0) return QuestStart{k, 0};
  }
  return std::nullopt;
}

void WalkHero(World& world) {
  for (const WalkKey& walk : kWalkKeys) {
    if (!v2::KeyDown(walk.key)) continue;
    world.heroFacing = walk.facing;
    std::int32_t& hero = walk.alongX ? world.heroX : world.heroY;
    std::int32_t& scroll = walk.alongX ? world.scrollX : world.scrollY;
    const std::int64_t camera = walk.alongX ? world.cameraCol : world.cameraRow;
    const std::int64_t viewCells = walk.alongX ? 20 : 15, mapCells = walk.alongX ? world.mapColumns : world.mapRows;
    AddTo(hero, walk.step);
    // Past its margin the view slides under the hero, while the map goes on.
    const std::int64_t onScreen = static_cast<std::int64_t>(scroll) + hero;
    const bool slide = walk.step < 0 ? onScreen < walk.margin && camera > 0
                                     : onScreen > walk.margin && camera + viewCells < mapCells;
    if (slide) scroll -= walk.step;
    TakeStep(world);
  }
}

void SettleScroll(World& world) {
  // A whole cell of fine scroll moves the camera a cell, and the hero a cell
  // back in view coordinates, so his map position stays.
  const auto settle = [](std::int32_t& scroll, std::int32_t& camera, std::int32_t& hero) {
    if (scroll != 32 && scroll != -32) return;
    const int cells = scroll / 32;
    scroll = 0;
    AddTo(camera, -cells);
    AddTo(hero, 32 * cells);
  };
  settle(world.scrollX, world.cameraCol, world.heroX);
  settle(world.scrollY, world.cameraRow, world.heroY);
}

bool CheckMapEdges(World& world) {
  for (const MapEdge& edge : kMapEdges) {
    std::int32_t& position = edge.acrossX ? world.heroX : world.heroY;
    const std::int32_t last = edge.acrossX ? kLastHeroX : kLastHeroY;
    if (edge.low ? position >= 0 : position <= last) continue;
    const Neighbour& next = world.neighbours[static_cast<std::size_t>(edge.side)];
    // A neighbour that is not there would load an empty map with no way
    // back: the edge holds the hero like a wall instead.
    if (!v2::FileExists(GameMapPath(next.mapName))) {
      position = std::clamp(position, 0, last);
      continue;
    }
    world.mapName = next.mapName;
    position = edge.entry;
    const std::int32_t start = edge.acrossX ? next.xStart : next.yStart;
    if (start < 99) (edge.acrossX ? world.cameraCol : world.cameraRow) = start;
    v2::ClearScreen();
    return true;
  }
  return false;
}

void AdvanceClock(World& world) {
  if (world.warpCooldown > 0) --world.warpCooldown;
  ++world.clockTick;
  if (world.talkCooldown > 0) --world.talkCooldown;
  if (world.clockTick == 200) {
    world.clockTick = 0;
    AddTo(world.timeOfDay, 1);
    world.energy = world.energy + (-0.1);
  }
  // Checked every frame: a shift or TIME may have left exactly 240.
  if (world.timeOfDay == 240) world.timeOfDay = 0;
}

FrameEnd RunFrame(World& world) {
  v2::ClearScreen();
  if (auto start = StepMoveScripts(world)) {
    // A walk that starts a script every frame would never reach the keys:
    // Escape still ends the game here, and the frame keeps its pause so
    // such a walk does not spin.
    if (v2::KeyDown(kKeyEscape)) v2::EndProgram(0);
    v2::SleepUninterrupted(kFramePause);
    return {FrameEnd::kQuest, *start};
  }
  DrawView(world);
  DrawFigures(world);
  DrawHud(world);
  v2::ScreenCopy();
  if (CheckWarps(world)) return {FrameEnd::kLoadMap, {}};
  if (auto start = CheckContacts(world)) return {FrameEnd::kQuest, *start};
  PushOutOfSolidCells(world);
  if (auto start = CheckReverseContacts(world)) return {FrameEnd::kQuest, *start};
  if (v2::KeyDown(kKeyI)) InventoryScreen(world);
  WalkHero(world);
  if (v2::KeyDown(kKeyEscape)) v2::EndProgram(0);
  if (v2::KeyDown(kKeyC)) CombineItems(world);
  SettleScroll(world);
  if (CheckMapEdges(world)) return {FrameEnd::kLoadMap, {}};
  AdvanceClock(world);
  v2::SleepUninterrupted(kFramePause);
  return {};
}

}  // namespace adventure::game

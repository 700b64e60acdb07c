#include "adventure/game/world_loop.h"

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
constexpr plat::ScanCode kKeyEscape = 1, kKeyI = 23, kKeyC = 46;
constexpr plat::ScanCode kKeyUp = 72, kKeyLeft = 75, kKeyRight = 77, kKeyDown = 80;

bool Within(std::int64_t a, std::int64_t b) { return a >= b - kHalf && a <= b + kHalf; }

// Screen places of far-off positions stay in int range; they are off screen anyway.
int ScreenPos(std::int64_t v) { return static_cast<int>(std::max<std::int64_t>(-100000, std::min<std::int64_t>(100000, v))); }

void PutCell(const ImageBuffer* sheet, int x, int y, int sx, int sy) {
  v2::PutImage(x, y, sheet, v2::PutModeTrans, sx, sy, sx + 31, sy + 31);
}

void PutTile(int tile, int x, int y) { PutCell(tileSheet, x, y, (tile % 8) * 32, (tile / 8) * 32); }

// The four edge pushes of a figure standing on the edge of a box around (bx, by).
void PushOffEdges(std::int32_t& x, std::int32_t& y, std::int64_t bx, std::int64_t by, std::int64_t offsetX,
                  std::int64_t offsetY) {
  // x, y are the figure's own fields; its box position is field + offset.
  if (y + offsetY == by - kHalf) AddTo(y, -1);
  if (y + offsetY == by + kHalf) AddTo(y, 1);
  if (x + offsetX == bx - kHalf) AddTo(x, -1);
  if (x + offsetX == bx + kHalf) AddTo(x, 1);
}

void PushHeroOffEdges(std::int64_t bx, std::int64_t by) {
  PushOffEdges(heroX, heroY, bx, by, static_cast<std::int64_t>(cameraCol) * 32, static_cast<std::int64_t>(cameraRow) * 32);
}

void Band(int b) { v2::DrawLine(0, b * 32, 639, 31, 16, LineKind::FilledBox, true); }

void TakeStep() {
  if (++heroStepTick == kWalkAnimTicks) {
    heroStepTick = 0;
    if (++heroFrame == 4) heroFrame = 0;
  }
}

}  // namespace

void DrawView() {
  for (int i = -1; i <= 15; ++i) {
    for (int j = -1; j <= 20; ++j) {
      const int x = j * 32 + scrollX, y = i * 32 + scrollY;
      const std::int32_t v = mapCells.Get(static_cast<std::int64_t>(cameraCol) + j, static_cast<std::int64_t>(cameraRow) + i);
      PutTile(0, x, y);
      PutTile((v % 100) % 32, x, y);
    }
    if (revealPending == 1) {
      v2::ScreenCopy();
      v2::Sleep(25);
    }
  }
  revealPending = 0;
}

void DrawFigures() {
  for (int k = 0; k < kNpcCount; ++k) {
    const NpcState& npc = npcs[static_cast<std::size_t>(k)];
    const std::int64_t x = npc.x - static_cast<std::int64_t>(cameraCol) * 32 + scrollX;
    const std::int64_t y = npc.y - static_cast<std::int64_t>(cameraRow) * 32 + scrollY;
    PutCell(npcSheet, ScreenPos(x), ScreenPos(y), npc.facing * 128 + npc.animFrame * 32, k * 32);
  }
  PutCell(heroSheet, ScreenPos(static_cast<std::int64_t>(heroX) + scrollX), ScreenPos(static_cast<std::int64_t>(heroY) + scrollY),
          (heroFrame % 4) * 32, heroFacing * 32);
}

void DrawHud() {
  // The gauge, top right.
  const double q = static_cast<double>(gaugeValue) / gaugeMax;
  auto shade = [&](int base) { return static_cast<plat::ColorValue>(std::nearbyint(q * 8 + base)); };
  v2::DrawLine(448, 16, 160, 16, shade(135), LineKind::FilledBox, true);
  v2::DrawLine(448, 16, 160, 16, shade(87), LineKind::Box, true);
  v2::DrawLine(449, 17, q * 160 - 2, 14, shade(39), LineKind::FilledBox, true);
  DrawBigText(1, 31, v2::IntToString(gaugeValue) + "/" + v2::IntToString(gaugeMax));

  // The clock, top left: the bar fills as the hour passes.
  v2::DrawLine(16, 16, 160, 16, 1, LineKind::FilledBox, true);
  v2::DrawLine(16, 16, (timeOfDay % 10) / 10.0 * 160 + 16, 16, 7, LineKind::FilledBox, true);
  v2::DrawLine(16, 16, 160, 16, 15, LineKind::Box, true);
  const bool morning = timeOfDay < 120;
  const std::int64_t hour = (morning ? static_cast<std::int64_t>(timeOfDay) : static_cast<std::int64_t>(timeOfDay) - 120) / 10;
  DrawBigText(1, 4, v2::DoubleToString(static_cast<double>(hour)) + (morning ? " AM" : " PM"));

  // Where the map and its edges lead.
  DrawBigText(10, 13, mapName);
  DrawBigText(0, 13, neighbours[kNorth].mapName);
  DrawBigText(10, 33, neighbours[kEast].mapName);
  DrawBigText(28, 13, neighbours[kSouth].mapName);
  DrawBigText(13, 0, neighbours[kWest].mapName);

  // The quick slots.
  DrawPanel(3, 2, 21, 6, 24, 1, 15, 0);
  DrawPanel(3, 2, 25, 6, 28, 1, 15, 0);
  const std::size_t z = static_cast<std::size_t>(quickSlotZ), x = static_cast<std::size_t>(quickSlotX);
  DrawItemPicture(inventoryItems[z], 336, 32);
  DrawSmallText(2, 42, v2::IntToString(inventoryCounts[z]), 0);
  DrawSmallText(4, 42, "--Z--", 0);
  DrawItemPicture(inventoryItems[x], 400, 32);
  DrawSmallText(2, 50, v2::IntToString(inventoryCounts[x]), 0);
  DrawSmallText(4, 50, "--X--", 0);
}

bool CheckWarps() {
  const std::int64_t hx = HeroMapX(), hy = HeroMapY();
  for (const Warp& w : warps) {
    if (!Within(hx, w.x) || !Within(hy, w.y) || IsBlankName(w.target) || warpCooldown != 0) continue;
    warpCooldown = kWarpCooldown;
    for (int b = 0; b < 15; ++b) {
      Band(b);
      v2::Sleep(50);
      v2::ScreenCopy();
    }
    if (w.target == kReturnTarget) {
      cameraCol = returnPoint.cameraCol;
      cameraRow = returnPoint.cameraRow;
      mapName = returnPoint.mapName;
      heroX = returnPoint.heroX;
      heroY = returnPoint.heroY;
    } else if (w.target != kCinemaTarget) {
      returnPoint = ReturnPoint{mapName, heroX, heroY, cameraCol, cameraRow};
      cameraCol = w.cameraCol;
      cameraRow = w.cameraRow;
      mapName = w.target;
      heroX = w.heroX;
      heroY = w.heroY;
    }
    scrollX = scrollY = 0;
    revealPending = 1;
    return true;
  }
  return false;
}

std::optional<QuestStart> CheckContacts() {
  for (int k = 0; k < kNpcCount; ++k) {
    const NpcState& npc = npcs[static_cast<std::size_t>(k)];
    if (IsBlankName(npc.name) || !Within(HeroMapX(), npc.x) || !Within(HeroMapY(), npc.y)) continue;
    PushHeroOffEdges(npc.x, npc.y);
    if (talkCooldown == 0) return QuestStart{k, 0};
  }
  return std::nullopt;
}

void PushOutOfSolidCells() {
  for (std::int64_t r = cameraRow; r <= static_cast<std::int64_t>(cameraRow) + 14; ++r) {
    for (std::int64_t c = cameraCol; c <= static_cast<std::int64_t>(cameraCol) + 19; ++c) {
      const std::int32_t v = mapCells.Get(c, r);
      if (v < 200 || v > 299) continue;
      const std::int64_t bx = c * 32, by = r * 32;
      for (NpcState& npc : npcs)
        if (Within(npc.x, bx) && Within(npc.y, by)) PushOffEdges(npc.x, npc.y, bx, by, 0, 0);
      if (Within(HeroMapX(), bx) && Within(HeroMapY(), by)) PushHeroOffEdges(bx, by);
    }
  }
}

std::optional<QuestStart> CheckReverseContacts() {
  for (int k = 0; k < kNpcCount; ++k) {
    NpcState& npc = npcs[static_cast<std::size_t>(k)];
    const std::int64_t hx = HeroMapX(), hy = HeroMapY();
    if (IsBlankName(npc.name) || !Within(npc.x, hx) || !Within(npc.y, hy)) continue;
    PushOffEdges(npc.x, npc.y, hx, hy, 0, 0);
    if (talkCooldown == 0) return QuestStart{k, 0};
  }
  return std::nullopt;
}

void WalkHero() {
  if (v2::KeyDown(kKeyUp)) {
    heroFacing = 0;
    AddTo(heroY, -1);
    if (static_cast<std::int64_t>(scrollY) + heroY < 120 && cameraRow > 0) ++scrollY;
    TakeStep();
  }
  if (v2::KeyDown(kKeyDown)) {
    heroFacing = 2;
    AddTo(heroY, 1);
    if (static_cast<std::int64_t>(scrollY) + heroY > 359 && static_cast<std::int64_t>(cameraRow) + 15 < mapRows) --scrollY;
    TakeStep();
  }
  if (v2::KeyDown(kKeyLeft)) {
    heroFacing = 3;
    AddTo(heroX, -1);
    if (static_cast<std::int64_t>(scrollX) + heroX < 160 && cameraCol > 0) ++scrollX;
    TakeStep();
  }
  if (v2::KeyDown(kKeyRight)) {
    heroFacing = 1;
    AddTo(heroX, 1);
    if (static_cast<std::int64_t>(scrollX) + heroX > 479 && static_cast<std::int64_t>(cameraCol) + 20 < mapColumns) --scrollX;
    TakeStep();
  }
}

void SettleScroll() {
  if (scrollX == 32) {
    scrollX = 0;
    AddTo(cameraCol, -1);
    AddTo(heroX, 32);
  }
  if (scrollX == -32) {
    scrollX = 0;
    AddTo(cameraCol, 1);
    AddTo(heroX, -32);
  }
  if (scrollY == 32) {
    scrollY = 0;
    AddTo(cameraRow, -1);
    AddTo(heroY, 32);
  }
  if (scrollY == -32) {
    scrollY = 0;
    AddTo(cameraRow, 1);
    AddTo(heroY, -32);
  }
}

bool CheckMapEdges() {
  if (heroX < 0) {
    heroX = 600;
    mapName = neighbours[kWest].mapName;
    if (neighbours[kWest].xStart < 99) cameraCol = neighbours[kWest].xStart;
  } else if (heroX > 607) {
    heroX = 8;
    mapName = neighbours[kEast].mapName;
    if (neighbours[kEast].xStart < 99) cameraCol = neighbours[kEast].xStart;
  } else if (heroY < 0) {
    heroY = 440;
    mapName = neighbours[kNorth].mapName;
    if (neighbours[kNorth].yStart < 99) cameraRow = neighbours[kNorth].yStart;
  } else if (heroY > 448) {
    heroY = 8;
    mapName = neighbours[kSouth].mapName;
    if (neighbours[kSouth].yStart < 99) cameraRow = neighbours[kSouth].yStart;
  } else {
    return false;
  }
  v2::ClearScreen();
  return true;
}

void AdvanceClock() {
  if (warpCooldown > 0) --warpCooldown;
  ++clockTick;
  if (talkCooldown > 0) --talkCooldown;
  if (clockTick == 200) {
    clockTick = 0;
    AddTo(timeOfDay, 1);
    energy = energy + (-0.1);
  }
  // Checked every frame: a shift or TIME may have left exactly 240.
  if (timeOfDay == 240) timeOfDay = 0;
}

FrameEnd RunFrame() {
  v2::ClearScreen();
  if (auto start = StepMoveScripts()) {
    // A walk that starts a script every frame would never reach the keys:
    // Escape still ends the game here.
    if (v2::KeyDown(kKeyEscape)) v2::EndProgram(0);
    return {FrameEnd::kQuest, *start};
  }
  DrawView();
  DrawFigures();
  DrawHud();
  v2::ScreenCopy();
  if (CheckWarps()) return {FrameEnd::kLoadMap, {}};
  if (auto start = CheckContacts()) return {FrameEnd::kQuest, *start};
  PushOutOfSolidCells();
  if (auto start = CheckReverseContacts()) return {FrameEnd::kQuest, *start};
  if (v2::KeyDown(kKeyI)) InventoryScreen();
  WalkHero();
  if (v2::KeyDown(kKeyEscape)) v2::EndProgram(0);
  if (v2::KeyDown(kKeyC)) CombineItems();
  SettleScroll();
  if (CheckMapEdges()) return {FrameEnd::kLoadMap, {}};
  AdvanceClock();
  v2::SleepUninterrupted(12);
  return {};
}

}  // namespace adventure::game

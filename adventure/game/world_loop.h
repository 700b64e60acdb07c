// One frame of the world: the characters' walks, the view, the figures and
// the head-up display, then warps, contacts, solid cells, the keys, the map
// edges and the clock. A frame ends by saying what comes next, so that one
// loop (program.h) runs frames, map loads and quest scripts without ever
// calling back into itself.
#pragma once

#include <optional>

#include "adventure/game/move_script.h"
#include "adventure/game/world.h"

namespace adventure::game {

struct FrameEnd {
  enum Kind { kNextFrame, kLoadMap, kQuest } kind = kNextFrame;
  QuestStart quest{0, 0};
};

FrameEnd RunFrame(World& world);

// The frame's steps, in their order.
void DrawView(World& world);
void DrawFigures(const World& world);
void DrawHud(const World& world);
bool CheckWarps(World& world);  // true: a warp fired and the map is to be loaded
std::optional<QuestStart> CheckContacts(World& world);
void PushOutOfSolidCells(World& world);
std::optional<QuestStart> CheckReverseContacts(World& world);
void WalkHero(World& world);
void SettleScroll(World& world);
bool CheckMapEdges(World& world);  // true: the hero left the map
void AdvanceClock(World& world);

}  // namespace adventure::game

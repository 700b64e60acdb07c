// One frame of the world: the characters' walks, the view, the figures and
// the head-up display, then warps, contacts, solid cells, the keys, the map
// edges and the clock. A frame ends by saying what comes next, so that one
// loop (program.h) runs frames, map loads and quest scripts without ever
// calling back into itself.
#pragma once

#include <optional>

#include "adventure/game/move_script.h"

namespace adventure::game {

struct FrameEnd {
  enum Kind { kNextFrame, kLoadMap, kQuest } kind = kNextFrame;
  QuestStart quest{0, 0};
};

FrameEnd RunFrame();

// The frame's steps, in their order.
void DrawView();
void DrawFigures();
void DrawHud();
bool CheckWarps();  // true: a warp fired and the map is to be loaded
std::optional<QuestStart> CheckContacts();
void PushOutOfSolidCells();
std::optional<QuestStart> CheckReverseContacts();
void WalkHero();
void SettleScroll();
bool CheckMapEdges();  // true: the hero left the map
void AdvanceClock();

}  // namespace adventure::game

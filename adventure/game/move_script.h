// The characters' movement scripts: one step of each per frame.
#pragma once

#include <optional>

#include "adventure/game/world.h"

namespace adventure::game {

// A quest script that a movement line (NP) asks for.
struct QuestStart {
  int npc;
  int line;
};

// Characters 0..11 in order, each not named "blank", take one step; an NP
// line hands over at once and the characters after it do not move.
std::optional<QuestStart> StepMoveScripts(World& world);
std::optional<QuestStart> StepMoveScript(World& world, int k);

}  // namespace adventure::game

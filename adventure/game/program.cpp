/*
 * Runs the game as an endless state machine in which each step returns a FrameEnd naming the next:
 * a map load, a quest script run or one world frame.
 */
#include "adventure/game/program.h"

#include "adventure/game/quest.h"
#include "adventure/game/startup.h"
#include "adventure/game/world_loop.h"

namespace adventure::game {

void GameLoop(World& world) {
  FrameEnd next{FrameEnd::kLoadMap, {}};
  for (;;) {
    switch (next.kind) {
      case FrameEnd::kLoadMap:
        LoadMap(world);
        next = FrameEnd{};
        break;
      case FrameEnd::kQuest:
        // A script whose WARP changed maps loads the new one; otherwise play resumes with the next
        // frame.
        next = RunQuestScript(world, next.quest.npc, next.quest.line) ? FrameEnd{FrameEnd::kLoadMap, {}} : FrameEnd{};
        break;
      case FrameEnd::kNextFrame:
        next = RunFrame(world);
        break;
    }
  }
}

void AdventureMain(World& world) {
  StartUp(world);
  GameLoop(world);
}

}  // namespace adventure::game

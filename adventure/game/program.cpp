#include "adventure/game/program.h"

#include "adventure/game/quest.h"
#include "adventure/game/startup.h"
#include "adventure/game/world_loop.h"

namespace adventure::game {

void GameLoop() {
  FrameEnd next{FrameEnd::kLoadMap, {}};
  for (;;) {
    switch (next.kind) {
      case FrameEnd::kLoadMap:
        LoadMap();
        next = FrameEnd{};
        break;
      case FrameEnd::kQuest:
        next = RunQuestScript(next.quest.npc, next.quest.line) ? FrameEnd{FrameEnd::kLoadMap, {}} : FrameEnd{};
        break;
      case FrameEnd::kNextFrame:
        next = RunFrame();
        break;
    }
  }
}

void AdventureMain() {
  StartUp();
  GameLoop();
}

}  // namespace adventure::game

// Any text as a character's movement and quest lines: every command's
// fields must stay inside the world's tables. Each quest line runs once on
// its own (a script's own loops are its business); waits end at the run's
// time limit on the virtual clock.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "adventure/game/move_script.h"
#include "adventure/game/quest.h"
#include "adventure/game/world.h"
#include "adventure/game/world_loop.h"
#include "platform/harness/session.h"
#include "platform/v2.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace adventure::game;
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < size && lines.size() <= 64; ++i) {
    if (data[i] == '\n') lines.emplace_back();
    else lines.back() += static_cast<char>(data[i]);
  }
  plat::harness::Options options;
  options.face = plat::core::Face::kV2;
  options.timeLimit = 20;
  plat::harness::Session run(options);
  static const auto kept = std::make_unique<World>();
  World& world = *kept;
  run.Run([&] {
    plat::v2::ScreenMode(18, 8, 2, plat::v2::kScreenNoWindow);
    ResetWorldState(world);
    world.mapColumns = world.mapRows = 20;
    for (NpcState& npc : world.npcs) npc.name = "someone";
    adventure::Script& moves = world.npcs[0].moveScript;
    moves.count = static_cast<std::int32_t>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) moves.lines[i] = lines[i];
    for (int step = 0; step < 200; ++step) StepMoveScripts(world);
    for (const std::string& line : lines) ExecuteQuestLine(world, line);
    PushOutOfSolidCells(world);
    DrawView(world);
    DrawFigures(world);
    DrawHud(world);
  });
  return 0;
}

#include <memory>

#include "adventure/game/program.h"
#include "platform/v2/start.h"

int main(int argc, char** argv) {
  if (!plat::v2::NoArguments(argc, argv, "tilegame")) return 2;
  plat::v2::Start(argc, argv);
  const auto world = std::make_unique<adventure::game::World>();
  adventure::game::AdventureMain(*world);
}

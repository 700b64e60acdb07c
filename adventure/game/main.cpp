/*
 * Program entry: returns the refusal status from the argument check or start-up if either gives
 * one, and otherwise runs the game on a World allocated on the heap.
 */
#include <memory>

#include "adventure/game/program.h"
#include "platform/v2/start.h"

int main(int argc, char** argv) {
  if (const auto refused = plat::v2::RefuseArguments(argc, argv, "tilegame")) return *refused;
  if (const auto refused = plat::v2::Start(argc, argv)) return *refused;
  const auto world = std::make_unique<adventure::game::World>();
  adventure::game::AdventureMain(*world);
}

/*
 * Returns the status of refused arguments or a failed platform start; otherwise runs the game,
 * which never returns.
 */
#include "ringchase/game.h"
#include "platform/v2/start.h"

int main(int argc, char** argv) {
  if (const auto refused = plat::v2::RefuseArguments(argc, argv, "skarnwell")) return *refused;
  if (const auto refused = plat::v2::Start(argc, argv)) return *refused;
  static ringchase::Game game;
  ringchase::ChaseMain(game);
}

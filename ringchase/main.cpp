#include "ringchase/game.h"
#include "platform/v2/start.h"

int main(int argc, char** argv) {
  if (!plat::v2::NoArguments(argc, argv, "skarnwell")) return 2;
  plat::v2::Start(argc, argv);
  static ringchase::Game game;
  ringchase::ChaseMain(game);
}

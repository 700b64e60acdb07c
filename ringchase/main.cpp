#include "ringchase/game.h"
#include "platform/v2/start.h"

int main(int argc, char** argv) {
  plat::v2::Start(argc, argv);
  static ringchase::Game game;
  ringchase::ChaseMain(game);
}

#include <cstdio>

#include "ringchase/game.h"
#include "platform/v2/start.h"

int main(int argc, char** argv) {
  if (argc > 1) {  // the game reads no command line: anything there is a mistake
    std::fprintf(stderr, "skarnwell: takes no arguments (given \"%s\"); start it as ./skarnwell\n", argv[1]);
    return 2;
  }
  plat::v2::Start(argc, argv);
  static ringchase::Game game;
  ringchase::ChaseMain(game);
}

#include <cstdio>

#include "adventure/game/program.h"
#include "platform/v2/start.h"

int main(int argc, char** argv) {
  if (argc > 1) {  // the game reads no command line: anything there is a mistake
    std::fprintf(stderr, "tilegame: takes no arguments (given \"%s\"); start it as ./tilegame in its folder\n", argv[1]);
    return 2;
  }
  plat::v2::Start(argc, argv);
  adventure::game::AdventureMain();
}

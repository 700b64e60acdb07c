#include "adventure/game/program.h"
#include "platform/v2/start.h"

int main(int argc, char** argv) {
  plat::v2::Start(argc, argv);
  adventure::game::AdventureMain();
}

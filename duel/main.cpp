/*
 * Starts the platform with the command line, then hands control to the duel's main routine, which
 * never returns.
 */
#include "duel/program.h"
#include "platform/v1/start.h"

int main(int argc, char** argv) {
  plat::v1::Start(argc, argv);
  duel::DuelMain();
}

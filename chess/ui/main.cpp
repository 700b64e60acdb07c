#include "chess/ui/program.h"
#include "platform/v1/start.h"

int main(int argc, char** argv) {
  if (const auto refused = plat::v1::Start(argc, argv)) return *refused;
  chess::ui::ChessMain();
}

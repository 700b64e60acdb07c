#include "fontdemo/demo.h"
#include "platform/v2/start.h"

int main(int argc, char** argv) {
  if (!plat::v2::NoArguments(argc, argv, "fontdemo")) return 2;
  plat::v2::Start(argc, argv);
  fontdemo::FontDemoMain();
}

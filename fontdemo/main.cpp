#include "fontdemo/demo.h"
#include "platform/v2/start.h"

int main(int argc, char** argv) {
  plat::v2::Start(argc, argv);
  fontdemo::FontDemoMain();
}

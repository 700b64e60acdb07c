#include <cstdio>

#include "fontdemo/demo.h"
#include "platform/v2/start.h"

int main(int argc, char** argv) {
  if (argc > 1) {  // the demo reads no command line: anything there is a mistake
    std::fprintf(stderr, "fontdemo: takes no arguments (given \"%s\"); start it as ./fontdemo\n", argv[1]);
    return 2;
  }
  plat::v2::Start(argc, argv);
  fontdemo::FontDemoMain();
}

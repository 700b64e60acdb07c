#include <cstdio>

#include "platform/v2/start.h"
#include "quizrace/program.h"

int main(int argc, char** argv) {
  if (argc > 1) {  // the game reads no command line: anything there is a mistake
    std::fprintf(stderr, "quizrace: takes no arguments (given \"%s\"); start it as ./quizrace\n", argv[1]);
    return 2;
  }
  plat::v2::Start(argc, argv);
  quizrace::QuizRaceMain();
}

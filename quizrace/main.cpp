#include "platform/v2/start.h"
#include "quizrace/program.h"

int main(int argc, char** argv) {
  if (!plat::v2::NoArguments(argc, argv, "quizrace")) return 2;
  plat::v2::Start(argc, argv);
  quizrace::QuizRaceMain();
}

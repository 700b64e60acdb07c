#include "platform/v2/start.h"
#include "quizrace/program.h"

int main(int argc, char** argv) {
  plat::v2::Start(argc, argv);
  quizrace::QuizRaceMain();
}

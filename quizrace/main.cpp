/*
 * Rejects any command-line argument, starts the run, then hands control to the quiz race program.
 */
#include "platform/v2/start.h"
#include "quizrace/program.h"

int main(int argc, char** argv) {
  if (const auto refused = plat::v2::RefuseArguments(argc, argv, "quizrace")) return *refused;
  if (const auto refused = plat::v2::Start(argc, argv)) return *refused;
  quizrace::QuizRaceMain();
}

// The whole program: splash, race, end screen.
#pragma once

namespace quizrace {

// Runs until Escape and ends the program with status 0.
[[noreturn]] void QuizRaceMain();

}  // namespace quizrace

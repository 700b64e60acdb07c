// What the player sees: the splash, a race frame and the end screen. Race
// frames and the end screen are drawn on one page while the other is shown.
#pragma once

#include <cstdint>

#include "quizrace/pictures.h"
#include "quizrace/questions.h"
#include "quizrace/race.h"

namespace quizrace {

void DrawSplash(const Pictures& pictures);
// Draws on `workPage` and hands back the other page for the next frame.
void DrawRaceFrame(const Pictures& pictures, const RaceState& race, const QuestionTable& table,
                   std::int32_t& workPage);
void DrawEndFrame(const Pictures& pictures, double raceSeconds, std::int32_t& workPage);

}  // namespace quizrace

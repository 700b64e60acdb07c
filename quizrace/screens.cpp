/*
 * Draws the splash straight to the screen. Race and end frames are drawn on the work page, and
 * EndPage flips it so the next frame uses the other page. The typed answer starts 8 pixels per
 * character after the question text.
 */
#include "quizrace/screens.h"

#include <cmath>

#include "platform/v2/graphics.h"
#include "platform/v2/present.h"
#include "platform/v2/strings.h"
#include "platform/v2/text.h"

namespace quizrace {
namespace {

using namespace plat;
using namespace plat::v2;

// The page drawn in the previous frame stays in view while this one is drawn.
void BeginPage(std::int32_t workPage) {
  ScreenLock();
  ScreenSet(workPage, workPage ^ 1);
  ClearScreen();
}

void EndPage(std::int32_t& workPage) {
  // The flip goes back through the reference, so Program's workPage alternates 0, 1 across race
  // and end frames alike.
  workPage ^= 1;
  ScreenUnlock();
}

int Pixel(double coordinate) { return plat::core::RoundToInt32(coordinate); }

}  // namespace

void DrawSplash(const Pictures& pictures) { PutImage(0, 0, pictures[kBackdrop], PutModeTrans); }

void DrawRaceFrame(const Pictures& pictures, const RaceState& race, const QuestionTable& table,
                   std::int32_t& workPage) {
  BeginPage(workPage);
  const Car& car = race.car();
  // The road is shifted by the camera, and the car by its position less the camera.
  PutImage(-race.cameraX, -race.cameraY, pictures[kRoad], PutModeTrans);
  PutImage(Pixel(car.x - race.cameraX), Pixel(car.y - race.cameraY), pictures[kCarPicture], PutModeTrans);
  PutImage(5, 165, pictures[kSpeedPanel], PutModeTrans);
  PutImage(155, 165, pictures[kQuestionPanel], PutModeTrans);
  // Ten times the speed, floored: speed 2 shows as 20 km/h.
  DrawText(10, 170, "Speed " + SingleToString(std::floor(10 * car.speed)) + " km/h");
  const ByteString& question =
      table.questionCount() > 0 ? table.At(race.currentQuestion).text : table.problem;
  DrawText(160, 170, question);
  DrawText(160 + 8 * static_cast<int>(StringLength(question)), 170, race.answerText);
  EndPage(workPage);
}

void DrawEndFrame(const Pictures& pictures, double raceSeconds, std::int32_t& workPage) {
  BeginPage(workPage);
  PutImage(0, 0, pictures[kBackdrop], PutModeTrans);
  PutImage(155, 165, pictures[kQuestionPanel], PutModeTrans);
  PutImage(220, 165, pictures[kTimePanel], PutModeTrans);
  PutImage(255, 165, pictures[kTimePanel], PutModeTrans);
  // The time is floored to whole seconds: 2.9 shows as 2.
  DrawText(160, 170, "Your time " + DoubleToString(std::floor(raceSeconds)) + " sec");
  EndPage(workPage);
}

}  // namespace quizrace

/*
 * Moves the race on one frame at a time. Newly pressed digits build the answer, and a right answer
 * adds speed and clears the question so a new one is picked. Friction, drift and heading then move
 * the car. FollowCamera runs before drawing and AdvanceRace after it, on the same RaceState.
 */
#include "quizrace/race.h"

#include <cmath>

#include "platform/core/numfmt.h"

namespace quizrace {

std::array<Car, 2> InitCars() {
  Car start;
  start.x = 10;
  start.y = 60;
  start.speed = 2;
  start.angle = 0;
  start.degrees = 270;
  return {start, start};
}

namespace {

DriftTable BuildDrift() {
  DriftTable table{};
  // Twenty entries of 1 and twenty-one of -1, the rest 0, so one full cycle moves y by -1.
  for (int i = 1; i <= 100; i += 5) table[static_cast<std::size_t>(i)] = 1;
  for (int i = 500; i <= 600; i += 5) table[static_cast<std::size_t>(i)] = -1;
  return table;
}

void TakeDigits(RaceState& race, const FrameKeys& keys) {
  for (int d = 0; d <= 9; ++d) {
    std::int32_t& latch = race.digitLatch[static_cast<std::size_t>(d)];
    const bool held = keys.digit[static_cast<std::size_t>(d)];
    // The latch clears while the key is up and is set on its first held frame, so a key held
    // across frames types one digit. Digits first held in the same frame are added in ascending
    // order.
    if (!held) latch = 0;
    if (latch == 0 && held) {
      race.answerText += static_cast<char>('0' + d);
      latch = 1;
    }
  }
}

void AskAndCheck(RaceState& race, const QuestionTable& table, const std::function<double()>& rnd) {
  if (table.questionCount() == 0) return;
  if (race.questionActive == 0) {
    // The first question is question 1, since RaceState starts with one active. With two
    // questions, rnd 0.7 gives 1 + 1 = 2.
    race.currentQuestion = static_cast<std::int32_t>(rnd() * table.questionCount()) + 1;
    race.questionActive = 1;
  }
  if (plat::core::StringToNumber(race.answerText) == table.At(race.currentQuestion).answer) {
    race.questionActive = 0;
    race.answerText.clear();
    race.car().speed += kAnswerBoost;
  }
}

void Move(RaceState& race) {
  Car& car = race.car();
  car.speed = static_cast<float>(car.speed - kFriction);
  if (car.speed > 0) {
    // The index starts at 0, so the first moving frame reads entry 1. After 999 it goes back to 1.
    if (++race.driftIndex >= 1000) race.driftIndex = 1;
    car.y += static_cast<float>(Drift()[static_cast<std::size_t>(race.driftIndex)]);
  }
  car.angle = static_cast<float>(car.degrees * 3.141593 / 180);
  // At 270 degrees sin is -1, so x grows by the speed.
  if (car.speed >= 0) car.x = static_cast<float>(car.x - std::sin(car.angle) * car.speed);
  if (car.speed < 0) car.speed = 0;
}

}  // namespace

const DriftTable& Drift() {
  static const DriftTable table = BuildDrift();
  return table;
}

void FollowCamera(RaceState& race) {
  Car& car = race.car();
  race.cameraX = plat::core::RoundToInt32(car.x - 300.0);
  race.cameraY = plat::core::RoundToInt32(car.y - 100.0);
  if (race.cameraX < 0) race.cameraX = 0;
  if (race.cameraY < 0) race.cameraY = 0;
  if (race.cameraX > kCameraWrap) car.x = 300;
}

bool AdvanceRace(RaceState& race, const QuestionTable& table, const FrameKeys& keys,
                 const std::function<double()>& rnd) {
  if (keys.backspace) race.answerText.clear();
  // Before this frame's digits: one digit past the limit is shown for a frame.
  if (static_cast<std::int64_t>(race.answerText.size()) > table.maxAnswerLength) race.answerText.clear();
  TakeDigits(race, keys);
  AskAndCheck(race, table, rnd);
  Move(race);
  // This is a speed above 13, shown as 130 km/h. From 2 it needs at least 23 boosts of 0.5.
  return 10 * race.car().speed > kSpeedLimit;
}

}  // namespace quizrace

// The race without the screen: the car, the typed answer, the question
// choice and the speed, advanced one frame at a time from the keys held.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/core/types.h"
#include "quizrace/questions.h"

namespace quizrace {

struct Car {
  float x = 0, y = 0, speed = 0;
  float angle = 0;  // radians
  std::int32_t degrees = 0;
};

// Both records at x 10, y 60, speed 2, heading 270 degrees (to the right).
std::array<Car, 2> InitCars();
// The race drives the second record; the first is only set up.
inline constexpr int kRaceCar = 1;

inline constexpr float kSpeedLimit = 130;     // km/h shown; the race ends above it
inline constexpr float kAnswerBoost = 0.5f;
inline constexpr double kFriction = 0.003;     // taken from the speed every frame
inline constexpr int kCameraWrap = 1500;      // the road picture repeats after this

// Vertical wiggle added to the car's y while it moves, indexes 1 to 1000.
using DriftTable = std::array<std::int32_t, 1001>;
const DriftTable& Drift();

// What the keyboard says in one frame.
struct FrameKeys {
  bool backspace = false;
  std::array<bool, 10> digit{};  // digit[d]: the main keyboard's key "d" held
};

struct RaceState {
  std::array<Car, 2> cars = InitCars();
  plat::ByteString answerText;
  std::int32_t currentQuestion = 1;
  std::int32_t questionActive = 1;
  std::array<std::int32_t, 10> digitLatch{};
  std::int32_t cameraX = 0, cameraY = 0;
  std::int32_t driftIndex = 0;

  Car& car() { return cars[kRaceCar]; }
  const Car& car() const { return cars[kRaceCar]; }
};

// The view follows the car; past the wrap point the car goes back to x 300,
// and the view with it one frame later.
void FollowCamera(RaceState& race);

// The input and movement of one frame, after it was drawn. `rnd` gives
// numbers in [0, 1) for the question choice. True once the speed has passed
// the limit. With an empty table no question is chosen or checked.
bool AdvanceRace(RaceState& race, const QuestionTable& table, const FrameKeys& keys,
                 const std::function<double()>& rnd);

}  // namespace quizrace

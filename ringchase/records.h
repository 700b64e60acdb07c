// The game's records: the player, the chasers, the round, the set-up, the
// screen geometry and the high-score gallery, and the sizes taken from the
// desktop once at start-up. Flags hold -1 for true and 0 for false.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/core/types.h"
#include "platform/v2/graphics.h"

namespace ringchase {

using plat::ColorValue;

// Sizes taken from the desktop before the screen opens.
extern std::int32_t desktopWidth;
extern std::int32_t desktopHeight;
extern std::int32_t arenaRadius;    // R: half the desktop's height
extern std::int32_t pulseDivisor;   // K: scales a chaser's pulse into pixels

// The chaser array has room for chasers 1 to 300 (element 0 is never used).
inline constexpr int kMaxChasers = 300;
// A mode's start count is kept in a byte.
inline constexpr int kMaxStartCount = 255;

// Real to integer, halves to even.
inline std::int32_t Cint(double x) { return static_cast<std::int32_t>(std::nearbyint(x)); }

struct ScreenGeometry {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t centerX = 0;
  std::int32_t centerY = 0;
};

struct MouseSample {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t buttons = 0;  // 1 left, 2 right, 4 middle; -1 without a pointer
  std::uint8_t cooldown = 0;
};

struct Player {
  float x = 0, y = 0;
  float prevX = 0, prevY = 0;
  float prev2X = 0, prev2Y = 0;
  std::int32_t score = 0;  // rings banked over consecutive escapes
  std::int32_t rings = 0;  // rings of the current round
  std::int32_t best = 0;   // best score since the title screen was left
  std::int8_t repel = 0;
  std::int8_t touched = 0;  // a chaser touched the player in the previous frame
  std::array<MouseSample, 2> mouse{};  // this frame's sample, the previous one
  std::int8_t inertia = 0;
};

struct Chaser {
  std::int32_t pulse = 0;
  std::int32_t pulseLow = 0;
  std::int32_t pulseHigh = 0;
  float follow = 0;   // weight of the flock's mean step
  float align = 0;    // weight of the player's step
  float attract = 0;  // weight of the pull towards the player
  float speed = 0;
  std::int8_t pulseStep = 0;
  float x = 0, y = 0;
  float prevX = 0, prevY = 0;
  ColorValue color = 0;
};

// Element 0 is never placed, moved or tested.
using ChaserArray = std::array<Chaser, kMaxChasers + 1>;

enum GameMode : std::uint8_t { kModeEscape = 0, kModeSurvival = 1, kModeMaxRun = 2 };

struct RoundState {
  std::int32_t chaserCount = 0;
  std::int8_t result = 0;       // 0 in play, -1 next round, -2 back to the title
  std::int8_t ringState = 0;    // 0 none, -1 shown, -2 no further ring this round
  std::int8_t quit = 0;         // Escape pressed while the outcome was shown
  std::int8_t lastOutcome = 0;  // 0 fresh start, -1 capture, 1 escape
  std::uint8_t survivalTicks = 0;
  std::int32_t ringX = 0;
  std::int32_t ringY = 0;
  std::int32_t ringRadius = 0;
  float chaserStep = 0;
};

// The only ways the chaser count changes, so that it never passes the array.
inline void SetChaserCount(RoundState& round, std::int32_t count) {
  round.chaserCount = count > kMaxChasers ? kMaxChasers : count;
}
inline void AddChaser(RoundState& round) { SetChaserCount(round, round.chaserCount + 1); }

struct ModeEntry {
  std::string name;  // blank-padded to 32 characters
  std::uint8_t startCount = 0;
};

inline constexpr int kModeNameLength = 32;

struct GameSetup {
  std::uint8_t mode = 0;
  float catchFactor = 0;
  std::uint8_t catchIndex = 0;
  std::int8_t showCursor = 0;
  std::array<ModeEntry, 3> modes{};
};

struct Gallery {
  std::array<plat::v2::ImageBuffer*, 3> thumbnails{};
  std::array<std::int32_t, 3> highScores{};
};

// Everything the program keeps for its whole run.
struct Game {
  Player player;
  ScreenGeometry geometry;
  ChaserArray chasers{};
  RoundState round;
  GameSetup setup;
  Gallery gallery;
};

}  // namespace ringchase

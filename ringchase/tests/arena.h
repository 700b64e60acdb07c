// A small arena for the game's logic: R = 100 around (200, 100) on a
// 400 x 200 screen without a window, and a fixed random sequence.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "platform/v2/graphics.h"
#include "ringchase/records.h"

namespace ringchase::testing {

class Arena : public ::testing::Test {
 protected:
  void SetUp() override {
    desktopWidth = 400;
    desktopHeight = 200;
    arenaRadius = 100;
    pulseDivisor = 127;
    geometry = {400, 200, 200, 100};
    ASSERT_EQ(plat::v2::ScreenRes(400, 200, 32, 1, plat::v2::kScreenNoWindow), 0);
    plat::core::SeedRandom(12345);
    round.ringRadius = 9;
    round.chaserStep = 0.99f;
    setup.catchFactor = 0.9f;
    setup.catchIndex = 1;
  }

  ScreenGeometry geometry;
  Player player;
  ChaserArray chasers{};
  RoundState round;
  GameSetup setup;
};

}  // namespace ringchase::testing

// The six pictures, each made at its size in the mask colour and then
// loaded from its BMP file, so a missing file draws nothing.
#pragma once

#include <array>

#include "platform/core/image.h"

namespace quizrace {

enum PictureId { kRoad, kCarPicture, kSpeedPanel, kQuestionPanel, kBackdrop, kTimePanel, kPictureCount };

struct PictureFile {
  const char* file;  // the folder is spelt both ways, as the files are named
  int width, height;
};

inline constexpr std::array<PictureFile, kPictureCount> kPictureFiles = {{
    {"data/1.bmp", 2500, 200},   // the road, repeating after 1500 pixels
    {"Data/3.bmp", 70, 44},      // the car
    {"Data/ttt.bmp", 150, 30},   // under the speed
    {"Data/tt.bmp", 90, 30},     // under the question and the time
    {"Data/m.bmp", 600, 200},    // the splash and the end screen
    {"Data/ttp.bmp", 59, 30},    // twice beside the time
}};

class Pictures {
 public:
  Pictures();  // needs the screen open
  ~Pictures();
  Pictures(const Pictures&) = delete;
  Pictures& operator=(const Pictures&) = delete;

  const plat::core::ImageBuffer* operator[](PictureId id) const { return images_[id]; }

 private:
  std::array<plat::core::ImageBuffer*, kPictureCount> images_{};
};

}  // namespace quizrace

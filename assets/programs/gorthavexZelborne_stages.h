// One stage drawn whole, with the layers the program cuts from it.
#pragma once

#include <string>

#include "kit/picture.h"

namespace assets::gorthavexZelborne {

struct StageLayers {
  Picture whole;      // 320x200, every pixel a fight palette colour
  Picture back;       // the arena background, repainted each frame at (48, 96)
  Picture leftTree;   // drawn at (0, 100) over fighters near the left edge
  Picture rightTree;  // drawn at (264, 100) over fighters near the right edge
};

// "plaine", "foret", "trone" or "arene"; an empty result for other names.
StageLayers DrawStage(const std::string& name);

}  // namespace assets::gorthavexZelborne

// Every fighter picture as a pose: its file name (without ".gif"), its width
// (the box the program mirrors it into) and the skeleton to draw.
#pragma once

#include <string>
#include <vector>

#include "gorthavexZelborne_fighter.h"

namespace assets::gorthavexZelborne {

struct NamedPose {
  std::string name;
  int width;
  Pose pose;
};

const std::vector<NamedPose>& FighterPoses();
const NamedPose& FindPose(const std::string& name);

// A pose drawn as a fight picture of the given fighter (indices 0..15,
// clear around the figure).
Picture FighterPicture(const NamedPose& pose, Fighter who);

}  // namespace assets::gorthavexZelborne

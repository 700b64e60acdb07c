// The two fighters' pictures: every pose for A; for B those it does not take
// from A's folder.
#include <set>
#include <string>

#include "gorthavexZelborne.h"
#include "gorthavexZelborne_canvas.h"
#include "gorthavexZelborne_poses.h"

namespace assets::gorthavexZelborne {

namespace {

// B shows A's own pictures for these (and its third idle picture is its
// second), so its folder has none of them.
const std::set<std::string> kBorrowedByB{"retourne2", "front1",   "decap1",   "decap2",   "decap3",
                                         "decap4",    "mort2",    "mort4",    "roulade1", "roulade2",
                                         "roulade3",  "roulade5", "attente3"};

constexpr int kDetail = 4;

}  // namespace

Picture FighterPicture(const NamedPose& p, Fighter who) {
  return ShrinkByMajority(DrawFighter(p.pose, who, p.width, kDetail, false), kDetail);
}

void WriteFighterPictures(const std::filesystem::path& dir) {
  for (const NamedPose& p : FighterPoses()) {
    WriteFightGif(dir / "spritesA" / (p.name + ".gif"), FighterPicture(p, Fighter::A), true);
    if (!kBorrowedByB.contains(p.name))
      WriteFightGif(dir / "spritesB" / (p.name + ".gif"), FighterPicture(p, Fighter::B), true);
  }
}

}  // namespace assets::gorthavexZelborne

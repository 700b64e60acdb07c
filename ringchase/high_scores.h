// The best score of each mode in "high.dat", and a one-third-size picture
// of the screen at the moment it was set in "high<mode>.bmp".
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ringchase/records.h"

namespace ringchase {

inline constexpr char kHighScoreFile[] = "high.dat";

// Where a mode's score lies in "high.dat": record 4 x mode of 128 bytes,
// record 0 being the start of the file (bytes 0, 384 and 896).
std::int64_t HighScoreOffset(int mode);
// "high0.bmp", "high1.bmp", "high2.bmp".
std::string ThumbnailFile(int mode);

// Writes the mode's high score into "high.dat" (its first 900 bytes, the
// ones the game uses) and the thumbnail of the current screen, each saved
// whole or not at all; a save that fails says so on screen, and why.
void SaveHighScore(int mode, const Player& player, Gallery& gallery, const ScreenGeometry& geometry);
// The three scores (a missing or short field reads as 0; a missing file is
// made empty) from the first 900 bytes of "high.dat".
std::array<std::int32_t, 3> ReadHighScores();
// The three scores and thumbnails (a missing file leaves the picture as it
// was).
void LoadHighScores(Gallery& gallery);

// The screen shrunk into `thumbnail`: each 2x2 block's channel sums over 3,
// at a third of its place.
void MakeThumbnail(plat::v2::ImageBuffer* thumbnail, const ScreenGeometry& geometry);

}  // namespace ringchase

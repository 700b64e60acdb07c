// The frame shared by the four stages: the status band (life blocks), the
// stone lintel with the score plaque, and the two snakes on its ends. The
// snakes' pictures are cut from this same drawing, so their first picture is
// exactly what the stage shows at rest.
#pragma once

#include <filesystem>

#include "kit/picture.h"

namespace assets::gorthavexZelborne {

// Where the program draws the snakes, and their one size.
inline constexpr int kSnakeLeftX = 32, kSnakeRightX = 266, kSnakeY = 12;
inline constexpr int kSnakeWidth = 22, kSnakeHeight = 40;

// Paints the band and the lintel over the top 56 rows of a 320x200 stage,
// with ivy on the left end for the open-air stages, and both snakes at rest.
void PaintStageFrame(Picture& stage, bool ivy);

// The nine snake pictures under "sprites/".
void WriteSnakePictures(const std::filesystem::path& dir);

// A small engraved-looking pixel font (5x7 capitals and digits) for the
// fight pictures: draws text with its top-left corner at (x, y).
void PixelText(Picture& pic, int x, int y, const char* text, int colour, int shadow);
int PixelTextWidth(const char* text);

}  // namespace assets::gorthavexZelborne

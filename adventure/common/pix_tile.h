// Tile pictures: 16 x 16 palette indices stored column by column in a text
// file under "tiles\", drawn as square blocks of a whole number of pixels.
#pragma once

#include <array>

#include "platform/core/types.h"

namespace adventure {

using plat::ByteString;

inline constexpr int kPixSide = 16;
inline constexpr int kPixValueCount = kPixSide * kPixSide;
// A value that leaves the pixel beneath as it is.
inline constexpr int kPixClear = 255;

// The values in file order: column 0 from the top, then column 1, ...
using PixValues = std::array<int, kPixValueCount>;

// "tiles\" + name; callers pass the name with its extension.
ByteString TilePath(const ByteString& name);

// The 256 values of a tile picture, read through file number 1 (which must
// be free). A missing file or missing values read as 0.
PixValues ReadPixTile(const ByteString& name);

// The picture with its top-left corner at (x, y), size x size pixels on the
// work page; each value becomes a (size / 16)-pixel square block.
void DrawTile(const ByteString& name, int x, int y, int size);
// The same turned: transposed (column c, row r drawn at column r, row c),
// half a turn (at column 15 - c, row 15 - r), or both (column 15 - r, row 15 - c).
void DrawTileTransposed(const ByteString& name, int x, int y, int size);
void DrawTileRotated(const ByteString& name, int x, int y, int size);
void DrawTileRotatedTransposed(const ByteString& name, int x, int y, int size);

}  // namespace adventure

// The map file (".ma3"): written by the editor, read by both programs.
// Title, description, song, columns, rows, four neighbours, 32 tile stems,
// the cells row by row, 12 characters and 16 warps: 197 + rows * columns
// values, one per line.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/types.h"
#include "platform/v2/files.h"

namespace adventure {

using plat::ByteString;

inline constexpr int kMaxMapSide = 101;
inline constexpr int kTileSlots = 32;
inline constexpr int kCharacterSlots = 12;
inline constexpr int kWarpSlots = 16;
inline constexpr int kMapFixedLines = 197;

// "blank" marks an unused name; "RETURN" and "CINEMA" are the special warp targets.
inline constexpr const char* kBlank = "blank";
inline constexpr const char* kReturnTarget = "RETURN";
inline constexpr const char* kCinemaTarget = "CINEMA";

enum Side { kNorth = 0, kEast = 1, kSouth = 2, kWest = 3 };

struct Neighbour {
  ByteString mapName;
  std::int32_t xStart = 0;
  std::int32_t yStart = 0;
  friend bool operator==(const Neighbour&, const Neighbour&) = default;
};

struct MapCharacter {
  ByteString name;
  std::int32_t x = 0;  // map pixels of the top-left corner
  std::int32_t y = 0;
  friend bool operator==(const MapCharacter&, const MapCharacter&) = default;
};

struct Warp {
  std::int32_t x = 0;  // map pixels of the trigger point
  std::int32_t y = 0;
  ByteString target;
  std::int32_t heroX = 0;
  std::int32_t heroY = 0;
  std::int32_t cameraCol = 0;
  std::int32_t cameraRow = 0;
  friend bool operator==(const Warp&, const Warp&) = default;
};

// The 101 x 101 cell values, indexed (column, row). Outside the array a
// cell reads as 0 and writes go nowhere.
class CellGrid {
 public:
  static bool Inside(std::int64_t column, std::int64_t row) {
    return column >= 0 && row >= 0 && column < kMaxMapSide && row < kMaxMapSide;
  }
  std::int32_t Get(std::int64_t column, std::int64_t row) const {
    return Inside(column, row) ? values_[Index(column, row)] : 0;
  }
  void Set(std::int64_t column, std::int64_t row, std::int32_t value) {
    if (Inside(column, row)) values_[Index(column, row)] = value;
  }
  friend bool operator==(const CellGrid&, const CellGrid&) = default;

 private:
  static std::size_t Index(std::int64_t column, std::int64_t row) {
    return static_cast<std::size_t>(column * kMaxMapSide + row);
  }
  std::array<std::int32_t, kMaxMapSide * kMaxMapSide> values_{};
};

struct MapFile {
  ByteString name;
  ByteString description;
  ByteString song;
  std::int32_t columns = 0;  // 0..101 once read
  std::int32_t rows = 0;
  std::array<Neighbour, 4> neighbours;  // north, east, south, west
  std::array<ByteString, kTileSlots> tileNames;
  CellGrid cells;
  std::array<MapCharacter, kCharacterSlots> characters;
  std::array<Warp, kWarpSlots> warps;
  friend bool operator==(const MapFile&, const MapFile&) = default;
};

// "maps/" + stem + ".ma3" as the game spells it, "maps\" + ... as the editor does.
ByteString GameMapPath(const ByteString& stem);
ByteString EditorMapPath(const ByteString& stem);

// Reads every field into `map` through file number 1. Only the cells of the
// file's own columns and rows are written: the rest keep their values. A
// file that says more than 101 columns or rows has its size cut to 101 and
// the cells beyond read over, so the fields after them stay in step; with
// no columns there are no cells, whatever the row count says.
void ReadMapFile(const ByteString& path, MapFile& map);

// Writes `map` as the whole file: the old file stays whole until the new one
// is (a symbolic link stays a link). A size outside 0..101 is written as the
// nearest limit, so the cells always match it. On failure the result says
// why.
plat::v2::SaveResult WriteMapFile(const ByteString& path, const MapFile& map);

// The editor's new map: one blank for the texts, 20 x 15 cells of walkable
// tile 0, "blank" everywhere else and zeros; other cells keep their values.
void SetNewMapDefaults(MapFile& map);

}  // namespace adventure

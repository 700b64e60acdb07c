/*
 * Reads and writes map files value by value through ValueReader and ValueWriter, in one field
 * order shared by both. Reading cuts the stated size to 0..101 and reads over the cells that don't
 * fit, so the characters and warps after them stay aligned. Writing cuts the size the same way, so
 * the number of cells written always matches the header. SetNewMapDefaults fills a map with the
 * editor's starting values.
 */
#include "adventure/common/map_file.h"

#include <algorithm>

#include "adventure/common/values.h"

namespace adventure {

ByteString GameMapPath(const ByteString& stem) { return "maps/" + stem + ".ma3"; }
ByteString EditorMapPath(const ByteString& stem) { return "maps\\" + stem + ".ma3"; }

namespace {
std::int32_t ClampSide(std::int32_t n) { return std::clamp(n, 0, kMaxMapSide); }
}  // namespace

void ReadMapFile(const ByteString& path, MapFile& map) {
  ValueReader in(path);
  map.name = in.Text();
  map.description = in.Text();
  map.song = in.Text();
  // The raw counts are kept unclamped, because the skips below need them to step over the cells of
  // oversized files.
  const std::int32_t columns = in.Int();
  const std::int32_t rows = in.Int();
  for (Neighbour& n : map.neighbours) {
    n.mapName = in.Text();
    n.xStart = in.Int();
    n.yStart = in.Int();
  }
  for (ByteString& stem : map.tileNames) stem = in.Text();
  map.columns = ClampSide(columns);
  map.rows = ClampSide(rows);
  // The cells of rows and columns past the array are read over in one skip,
  // which ends at the end of the file; a row of no columns holds nothing to
  // read, so it ends the cells however many the file states.
  const std::int64_t fileColumns = std::max(columns, 0);
  // With zero columns the row count is forced to 0, so the trailing skip multiplies by nothing.
  const std::int64_t fileRows = fileColumns > 0 ? std::max(rows, 0) : 0;
  for (std::int64_t r = 0; r < std::min<std::int64_t>(fileRows, kMaxMapSide); ++r) {
    for (std::int64_t c = 0; c < std::min<std::int64_t>(fileColumns, kMaxMapSide); ++c) map.cells.Set(c, r, in.Int());
    // Reads over the columns past 101 on each row: a file of 120 columns skips 19 values after
    // each row's 101.
    in.Skip(fileColumns - kMaxMapSide);
  }
  // Rows past 101 are skipped whole: 110 rows of 50 columns skip 9 * 50 = 450 values.
  in.Skip((fileRows - kMaxMapSide) * fileColumns);
  for (MapCharacter& ch : map.characters) {
    ch.name = in.Text();
    ch.x = in.Int();
    ch.y = in.Int();
  }
  for (Warp& w : map.warps) {
    w.x = in.Int();
    w.y = in.Int();
    w.target = in.Text();
    w.heroX = in.Int();
    w.heroY = in.Int();
    w.cameraCol = in.Int();
    w.cameraRow = in.Int();
  }
}

plat::v2::SaveResult WriteMapFile(const ByteString& path, const MapFile& map) {
  ValueWriter out(path);
  out.Text(map.name);
  out.Text(map.description);
  out.Text(map.song);
  // Cutting the size here keeps the header and the cell loop in agreement: a map of 150 columns
  // writes 101, and 101 cells a row.
  const std::int32_t columns = ClampSide(map.columns);
  const std::int32_t rows = ClampSide(map.rows);
  out.Int(columns);
  out.Int(rows);
  for (const Neighbour& n : map.neighbours) {
    out.Text(n.mapName);
    out.Int(n.xStart);
    out.Int(n.yStart);
  }
  for (const ByteString& stem : map.tileNames) out.Text(stem);
  for (std::int32_t r = 0; r < rows; ++r)
    for (std::int32_t c = 0; c < columns; ++c) out.Int(map.cells.Get(c, r));
  for (const MapCharacter& ch : map.characters) {
    out.Text(ch.name);
    out.Int(ch.x);
    out.Int(ch.y);
  }
  for (const Warp& w : map.warps) {
    out.Int(w.x);
    out.Int(w.y);
    out.Text(w.target);
    out.Int(w.heroX);
    out.Int(w.heroY);
    out.Int(w.cameraCol);
    out.Int(w.cameraRow);
  }
  return out.Close();
}

void SetNewMapDefaults(MapFile& map) {
  map.name = map.description = map.song = " ";
  map.columns = 20;
  map.rows = 15;
  for (Neighbour& n : map.neighbours) n = Neighbour{kBlank, 0, 0};
  map.tileNames.fill(kBlank);
  for (int r = 0; r < map.rows; ++r)
    for (int c = 0; c < map.columns; ++c) map.cells.Set(c, r, 100);
  map.characters.fill(MapCharacter{kBlank, 0, 0});
  map.warps.fill(Warp{0, 0, kBlank, 0, 0, 0, 0});
}

}  // namespace adventure

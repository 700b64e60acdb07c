/*
 * Reads tile pictures of 256 palette values through file number 1 and draws them scaled on the
 * work page. Each public drawing function passes a turn to DrawTurned. DrawTurned reads the file
 * afresh on every call and moves each column and row to its turned place. It then fills a square
 * of size / 16 pixels for every value except the clear one.
 */
#include "adventure/common/pix_tile.h"

#include "platform/v2.h"

namespace adventure {

namespace v2 = plat::v2;

namespace {

constexpr plat::FileNumber kTileFile = 1;

enum class Turn { None, Transposed, Rotated, RotatedTransposed };

void DrawTurned(const ByteString& name, int x, int y, int size, Turn turn) {
  const PixValues values = ReadPixTile(name);
  // The block side is size / 16 rounded down: 32 and 40 both give 2. Any size below 16 gives 0, so
  // nothing is drawn.
  const int q = size / kPixSide;
  if (q < 1) return;
  for (int c = 0; c < kPixSide; ++c) {
    for (int r = 0; r < kPixSide; ++r) {
      // Values are stored column by column, so index c * 16 + r is column c, row r.
      const int v = values[c * kPixSide + r];
      if (v == kPixClear) continue;
      int dc = c, dr = r;
      switch (turn) {
        case Turn::None: break;
        case Turn::Transposed: dc = r, dr = c; break;
        // Half a turn: column 0, row 3 lands at column 15, row 12.
        case Turn::Rotated: dc = kPixSide - 1 - c, dr = kPixSide - 1 - r; break;
        // Both turns: column 0, row 3 lands at column 12, row 15.
        case Turn::RotatedTransposed: dc = kPixSide - 1 - r, dr = kPixSide - 1 - c; break;
      }
      const int px = x + dc * q, py = y + dr * q;
      // The box corners are inclusive, so q - 1 makes each block exactly q pixels. With q of 2, a
      // value in column 1 fills x + 2 and x + 3.
      v2::DrawLine(px, py, px + q - 1, py + q - 1, static_cast<plat::ColorValue>(v), plat::core::LineKind::FilledBox);
    }
  }
}

}  // namespace

ByteString TilePath(const ByteString& name) { return "tiles\\" + name; }

PixValues ReadPixTile(const ByteString& name) {
  PixValues values{};
  // The file is opened, read and closed within this call, so file number 1 is free again on
  // return.
  v2::FileOpen(TilePath(name), v2::kOpenInput, kTileFile);
  v2::FileInputBegin(kTileFile);
  for (int& v : values) v = v2::InputInt();
  v2::FileClose(kTileFile);
  return values;
}

void DrawTile(const ByteString& name, int x, int y, int size) { DrawTurned(name, x, y, size, Turn::None); }
void DrawTileTransposed(const ByteString& name, int x, int y, int size) {
  DrawTurned(name, x, y, size, Turn::Transposed);
}
void DrawTileRotated(const ByteString& name, int x, int y, int size) { DrawTurned(name, x, y, size, Turn::Rotated); }
void DrawTileRotatedTransposed(const ByteString& name, int x, int y, int size) {
  DrawTurned(name, x, y, size, Turn::RotatedTransposed);
}

}  // namespace adventure

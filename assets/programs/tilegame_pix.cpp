/*
 * Implements drawing on the 16 by 16 picture, mirroring, outlining, a coordinate hash, and writing
 * a picture to disk as text. Every drawing step goes through Set, which ignores points off the
 * picture, so shapes may run over the edges.
 */
#include "tilegame_pix.h"

#include <fstream>
#include <stdexcept>

namespace assets::tilegame {

Pix Pix::FromRows(std::initializer_list<const char*> rows, const std::map<char, int>& legend) {
  Pix pix;
  int y = 0;
  for (const char* row : rows) {
    // Stops at 16 characters or at the end of a short row; a 17th row would land off the picture
    // and be dropped by Set.
    for (int x = 0; x < 16 && row[x]; ++x) {
      auto it = legend.find(row[x]);
      if (it != legend.end()) pix.Set(x, y, it->second);
    }
    ++y;
  }
  return pix;
}

void Pix::Rect(int x, int y, int w, int h, int colour) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Set(i, j, colour);
}

void Pix::Frame(int x, int y, int w, int h, int colour) {
  HLine(x, y, w, colour);
  HLine(x, y + h - 1, w, colour);
  VLine(x, y, h, colour);
  VLine(x + w - 1, y, h, colour);
}

void Pix::Over(const Pix& top, int dx, int dy) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (top.Get(x, y) != kClear) Set(x + dx, y + dy, top.Get(x, y));
}

Pix Pix::Mirrored() const {
  Pix m;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) m.Set(15 - x, y, Get(x, y));
  return m;
}

void Pix::Outline(int colour) {
  // Tests against a copy so that pixels added in this pass do not count as drawn, which keeps the
  // outline one pixel wide.
  const Pix before = *this;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (before.Get(x, y) == kClear &&
          (before.Get(x - 1, y) != kClear || before.Get(x + 1, y) != kClear || before.Get(x, y - 1) != kClear ||
           before.Get(x, y + 1) != kClear))
        Set(x, y, colour);
}

void Pix::Recolour(int from, int to) {
  for (auto& row : v_)
    for (auto& p : row)
      if (p == from) p = static_cast<std::uint8_t>(to);
}

std::uint32_t Hash(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return (h ^ (h >> 16)) & 0xFFFFu;
}

void WritePix(const std::filesystem::path& dataDir, const std::string& stem, const Pix& pix) {
  std::filesystem::create_directories(dataDir / "tiles");
  std::ofstream out(dataDir / "tiles" / (stem + ".pix"), std::ios::binary);
  // The outer loop is over x, so the file holds column 0 from top to bottom first. Each value is
  // preceded by a space and ends with CR LF.
  for (int x = 0; x < 16; ++x)
    for (int y = 0; y < 16; ++y) out << ' ' << pix.Get(x, y) << "\r\n";
  if (!out) throw std::runtime_error("cannot write " + stem + ".pix");
}

}  // namespace assets::tilegame

// The font demo's glyph strip: the alphabet written with a broad nib, one
// glyph after another, each glyph's columns unbroken and separated from the
// next by empty columns, in the order the program scans them.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "fontdemo/strip_format.h"
#include "fontdemo_glyphs.h"
#include "kit/image_files.h"
#include "kit/registry.h"

namespace assets::fontdemo {

namespace {

using ::fontdemo::GlyphAt;
using ::fontdemo::kGlyphCount;
using ::fontdemo::kScanLimit;
using ::fontdemo::kStripHeight;
using ::fontdemo::kStripWidth;

constexpr Rgba kMask = Rgb(255, 0, 255);
constexpr Rgba kInk = Rgb(0, 0, 0);
constexpr int kFirstColumn = 1;
// Empty columns after each glyph: the scan keeps all but one of them as the
// glyph's right side bearing.
constexpr int kGap = 4;
// Where a glyph's pen positions start inside its scratch cell, and the cell's width.
constexpr double kCellOrigin = 6;
constexpr int kCellWidth = 40;

std::string Describe(unsigned char code) {
  return code >= 32 && code < 127 ? std::string("'") + static_cast<char>(code) + "'" : "byte " + std::to_string(code);
}

// Writes one glyph's ink at `column` and returns its width in columns.
int PlaceGlyph(Picture& strip, int column, unsigned char code, const Nib& nib) {
  Writing writing = GlyphWriting(code);
  if (writing.strokes.empty()) throw std::runtime_error("no drawing for " + Describe(code));
  for (auto* strokes : {&writing.strokes, &writing.hairlines})
    for (PenStroke& s : *strokes)
      for (Point& p : s) p.x += kCellOrigin;
  const auto ink = Ink(writing, nib, kCellWidth, kStripHeight);
  auto columnHasInk = [&](int x) {
    for (const auto& row : ink)
      if (row[static_cast<size_t>(x)]) return true;
    return false;
  };
  int first = 0, last = kCellWidth - 1;
  while (first < kCellWidth && !columnHasInk(first)) ++first;
  while (last > first && !columnHasInk(last)) --last;
  if (first == 0 || last == kCellWidth - 1) throw std::runtime_error(Describe(code) + " runs out of its cell");
  for (int x = first; x <= last; ++x)
    if (!columnHasInk(x)) throw std::runtime_error(Describe(code) + " has an empty column inside");
  const int width = last - first + 1;
  if (width + kGap > kScanLimit) throw std::runtime_error(Describe(code) + " is too wide for the scan");
  for (int y = 0; y < kStripHeight; ++y)
    for (int x = first; x <= last; ++x)
      if (ink[static_cast<size_t>(y)][static_cast<size_t>(x)]) strip.At(column + x - first, y) = kInk;
  return width;
}

Picture GlyphStrip() {
  Picture strip(kStripWidth, kStripHeight, kMask);
  const Nib nib;
  int column = kFirstColumn;
  for (int n = 0; n < kGlyphCount; ++n) {
    if (column + kCellWidth > kStripWidth) throw std::runtime_error("the glyphs do not fit the strip");
    column += PlaceGlyph(strip, column, GlyphAt(n), nib) + kGap;
  }
  // The last glyph's scan needs something to stop on: a thin rule.
  for (int y = 4; y < 28; ++y) strip.At(column, y) = kInk;
  return strip;
}

void Generate(const std::filesystem::path& out) {
  std::filesystem::create_directories(out / "gfx");
  WriteBmp(out / "gfx" / "gothic.bmp", GlyphStrip());
}

}  // namespace

ASSET_GENERATOR("fontdemo", Generate);

}  // namespace assets::fontdemo

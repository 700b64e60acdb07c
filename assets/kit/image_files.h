// Picture file writers. Each throws std::runtime_error when the file cannot be
// written.
#pragma once

#include <filesystem>
#include <vector>

#include "kit/picture.h"

namespace assets {

// An 8-bit picture with its own palette (at most 256 entries) and an optional
// transparent index (-1 for none).
struct IndexedPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> index;  // width * height, top row first
  std::vector<Rgba> palette;
  int transparent = -1;

  uint8_t& At(int x, int y) { return index[static_cast<size_t>(y) * width + x]; }
  uint8_t At(int x, int y) const { return index[static_cast<size_t>(y) * width + x]; }
};

// Maps each pixel to the nearest palette entry; pixels with alpha below 128
// take the transparent index (which is never chosen for opaque pixels).
IndexedPicture ToIndexed(const Picture& pic, std::vector<Rgba> palette, int transparent = -1);

// Builds a palette for the picture: its own colours when they fit, otherwise a
// median-cut reduction. With transparent >= 0 that entry is reserved for
// pixels with alpha below 128.
IndexedPicture Quantize(const Picture& pic, int colours = 256, int transparent = -1);

// 32-bit RGBA PNG.
void WritePng(const std::filesystem::path& path, const Picture& pic);
// 8-bit palette PNG with the picture's palette and transparent index.
void WritePng(const std::filesystem::path& path, const IndexedPicture& pic);
// Baseline JPEG (no alpha: pixels are composed over the background first).
void WriteJpeg(const std::filesystem::path& path, const Picture& pic, int quality = 95,
               Rgba background = Rgb(0, 0, 0));
// What cjpeg makes by default (quality 75, colour sampled 4:2:0), coded
// arithmetically or progressively when asked, as FreeImage cannot write it
// (pixels composed over black); in one grey component when asked. A hostile
// file repeats its last scan: libjpeg decodes every repeat again over the
// whole picture, only warning.
struct JpegCoding {
  bool arithmetic = false;
  bool progressive = false;
  bool grey = false;
  int lastScanRepeats = 0;
};
void WriteJpeg(const std::filesystem::path& path, const Picture& pic, JpegCoding coding);
// 24-bit BMP (pixels composed over the background).
void WriteBmp(const std::filesystem::path& path, const Picture& pic,
              Rgba background = Rgb(0, 0, 0));
// 8-bit GIF with the picture's palette and transparent index.
void WriteGif(const std::filesystem::path& path, const IndexedPicture& pic);

}  // namespace assets

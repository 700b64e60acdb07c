// Picture file writers. Each throws std::runtime_error when the file cannot be
// written.
#pragma once

#include <filesystem>
#include <string>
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
// One scan of a progression: the components it codes (0 brightness or grey,
// 1 and 2 the colours), its spectral selection and successive approximation.
struct JpegScan {
  std::vector<int> components = {};
  int ss = 0, se = 0, ah = 0, al = 0;
};
// What cjpeg makes by default (quality 75, colour sampled 4:2:0), coded
// arithmetically or progressively when asked, as FreeImage cannot write it
// (pixels composed over black); in one grey component when asked; colour
// sampled 4:2:2 or not at all (cjpeg's -sample 1x1) when asked; in scans of
// one's own when given (cjpeg's -scans). A hostile file repeats its last
// scan: libjpeg decodes every repeat again over the whole picture, only
// warning.
struct JpegCoding {
  bool arithmetic = false;
  bool progressive = false;
  bool grey = false;
  int lastScanRepeats = 0;
  bool sampled422 = false;
  std::vector<JpegScan> scans = {};
  bool sampled444 = false;
};
// Longer progressions than libjpeg's own, as cjpeg's -scans makes them: a
// grey picture in 20 scans (DC; AC bands 1-1, 2-2, 3-5, 6-9, 10-14, 15-20,
// 21-27, 28-40, 41-63 at 2 bits less, then each refined by a bit, and 1-63
// by the last), 20 passes over it; a colour one in 39 (DC in two steps,
// brightness as the grey one with a tenth band, each colour in eight), 18.7
// passes over it at 4:2:0.
std::vector<JpegScan> LongGreyProgression();
std::vector<JpegScan> LongColourProgression();
// Successive approximation as a cjpeg -scans script writes it: a DC scan of
// all `components`, then for each an AC scan of 1-63 at point transform `al`
// (libjpeg's encoder takes 10 at most) and its refinements a bit at a time
// to 0.
std::vector<JpegScan> SuccessiveApproximation(int components, int al);
void WriteJpeg(const std::filesystem::path& path, const Picture& pic, JpegCoding coding);
// The same file's bytes.
std::string JpegBytes(const Picture& pic, const JpegCoding& coding);
// A PNG's bytes, as WritePng writes it.
std::string PngBytes(const Picture& pic);
std::string PngBytes(const IndexedPicture& pic);
// 24-bit BMP (pixels composed over the background).
void WriteBmp(const std::filesystem::path& path, const Picture& pic,
              Rgba background = Rgb(0, 0, 0));
// 8-bit GIF with the picture's palette and transparent index.
void WriteGif(const std::filesystem::path& path, const IndexedPicture& pic);

}  // namespace assets

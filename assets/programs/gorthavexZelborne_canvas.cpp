/*
 * Helpers that turn kit pictures into the duel's two palettes. Fight pictures are drawn with Fight
 * colours, often on enlarged canvases reduced by ShrinkByMajority; ToFightIndices then maps each
 * opaque pixel to its exact fight entry and throws on any other colour. Menu pictures go through
 * MatchToMenu, which snaps each opaque pixel to the nearest entry of the platform's default
 * palette, with an ordered offset, before ToIndexed against MenuPalette. Bayer, DitherIndex,
 * RampIndex and RampPaint share one 4x4 ordered-dither pattern.
 */
#include "gorthavexZelborne_canvas.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/core/palette.h"

namespace assets::gorthavexZelborne {

Rgba Fight(int index) {
  const FightColour c = kFightPalette.at(static_cast<size_t>(index));
  return Rgb(c.r, c.g, c.b);
}

std::vector<Rgba> FightPaletteEntries(bool withTransparent) {
  std::vector<Rgba> entries;
  for (int i = 0; i < kFightColours; ++i) entries.push_back(Fight(i));
  // The transparent entry comes last, at index kFightColours.
  if (withTransparent) entries.push_back(Rgb(255, 0, 255, 0));
  return entries;
}

double Bayer(int x, int y) {
  static constexpr int kMatrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // Each of the 16 cells holds a distinct value, so thresholds run from 1/32 to 31/32; masking
  // with 3 tiles the pattern, also for negative coordinates.
  return (kMatrix[y & 3][x & 3] + 0.5) / 16.0;
}

// Because the thresholds lie strictly inside (0, 1), t <= 0 always gives a and t >= 1 always gives
// b.
int DitherIndex(int x, int y, int a, int b, double t) { return t > Bayer(x, y) ? b : a; }

int RampIndex(const std::vector<int>& ramp, double v, int x, int y) {
  // A ramp of 3 entries at v = 0.75 gives at = 1.5, so low = 1 and the pixel dithers half-and-half
  // between ramp[1] and ramp[2]; v = 1 gives at = 2 and the last entry.
  const double at = std::clamp(v, 0.0, 1.0) * static_cast<double>(ramp.size() - 1);
  const size_t low = std::min(static_cast<size_t>(at), ramp.size() - 1);
  if (low + 1 >= ramp.size()) return ramp.back();
  return DitherIndex(x, y, ramp[low], ramp[low + 1], at - static_cast<double>(low));
}

Paint RampPaint(std::vector<int> ramp, std::function<double(double x, double y)> level) {
  // Pixel coordinates are truncated so the dither pattern follows whole pixels.
  return Paint([ramp = std::move(ramp), level = std::move(level)](double x, double y) {
    return Fight(RampIndex(ramp, level(x, y), static_cast<int>(x), static_cast<int>(y)));
  });
}

Picture ShrinkByMajority(const Picture& big, int factor, double minCover) {
  // Sizes round down, so rows and columns of big past the last whole block are dropped.
  Picture out(big.Width() / factor, big.Height() / factor);
  const int cells = factor * factor;
  std::vector<std::pair<Rgba, int>> counts;
  for (int y = 0; y < out.Height(); ++y)
    for (int x = 0; x < out.Width(); ++x) {
      counts.clear();
      int drawn = 0;
      for (int sy = 0; sy < factor; ++sy)
        for (int sx = 0; sx < factor; ++sx) {
          Rgba c = big.At(x * factor + sx, y * factor + sy);
          // The alpha cut at 128 matches ToFightIndices, so pixels counted here are the ones it
          // converts; alpha is forced to 255 so colours compare by RGB alone.
          if (c.a < 128) continue;
          ++drawn;
          c.a = 255;
          bool found = false;
          for (auto& [colour, n] : counts)
            if (colour == c) ++n, found = true;
          if (!found) counts.push_back({c, 1});
        }
      // With factor 4 and the default 0.34, 16 cells need at least 6 drawn pixels; otherwise the
      // pixel keeps the value the new Picture gave it.
      if (drawn < minCover * cells) continue;
      auto best = counts.front();
      // Only a strictly larger count replaces the leader, so ties go to the colour met first in
      // row order.
      for (auto& entry : counts)
        if (entry.second > best.second) best = entry;
      out.At(x, y) = best.first;
    }
  return out;
}

Picture Crop(const Picture& pic, int x0, int y0, int w, int h) {
  Picture out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.At(x, y) = pic.At(x0 + x, y0 + y);
  return out;
}

Picture Mirrored(const Picture& pic) {
  Picture out(pic.Width(), pic.Height());
  for (int y = 0; y < pic.Height(); ++y)
    for (int x = 0; x < pic.Width(); ++x) out.At(pic.Width() - 1 - x, y) = pic.At(x, y);
  return out;
}

void SetFight(Picture& pic, int x, int y, int index) {
  if (pic.Contains(x, y)) pic.At(x, y) = Fight(index);
}

IndexedPicture ToFightIndices(const Picture& pic, bool transparent) {
  IndexedPicture out{pic.Width(), pic.Height(), {}, FightPaletteEntries(transparent), transparent ? kFightTransparent : -1};
  out.index.resize(static_cast<size_t>(pic.Width()) * pic.Height());
  for (int y = 0; y < pic.Height(); ++y)
    for (int x = 0; x < pic.Width(); ++x) {
      Rgba c = pic.At(x, y);
      // Clear pixels are allowed only in transparent pictures.
      if (c.a < 128) {
        if (!transparent) throw std::logic_error("clear pixel in an opaque fight picture");
        out.At(x, y) = kFightTransparent;
        continue;
      }
      c.a = 255;
      int found = -1;
      // Exact equality only: any blended colour, such as from antialiasing, ends in the throw
      // below.
      for (int i = 0; i < kFightColours && found < 0; ++i)
        if (Fight(i) == c) found = i;
      if (found < 0) throw std::logic_error("colour outside the fight palette");
      out.At(x, y) = static_cast<uint8_t>(found);
    }
  return out;
}

void WriteFightGif(const std::filesystem::path& path, const Picture& pic, bool transparent) {
  WriteGif(path, ToFightIndices(pic, transparent));
}

namespace {

// The one palette both NearestEntry lookups and MenuPalette come from, so a returned index always
// names an entry of MenuPalette.
const plat::core::Palette& ScreenMenuPalette() {
  return plat::core::DefaultPalette(plat::core::PaletteScaling::Rounded);
}

// The value packs red in bits 16-23, green in 8-15 and blue in 0-7.
Rgba FromColorValue(plat::ColorValue v) { return Rgb(v >> 16 & 255, v >> 8 & 255, v & 255); }

}  // namespace

const std::vector<Rgba>& MenuPalette() {
  // Built once, on the first call, then shared.
  static const std::vector<Rgba> palette = [] {
    std::vector<Rgba> p;
    for (plat::ColorValue v : ScreenMenuPalette()) p.push_back(FromColorValue(v));
    return p;
  }();
  return palette;
}

Picture MatchToMenu(const Picture& pic, bool dither) {
  Picture out(pic.Width(), pic.Height());
  for (int y = 0; y < pic.Height(); ++y)
    for (int x = 0; x < pic.Width(); ++x) {
      const Rgba c = pic.At(x, y);
      if (c.a < 128) continue;
      // A small ordered offset spreads gradients over neighbouring entries;
      // colours the palette holds exactly stay as they are.
      const int exact = plat::core::NearestEntry(ScreenMenuPalette(), 256, plat::core::Rgb(c.r, c.g, c.b));
      const bool held = MenuPalette()[static_cast<size_t>(exact)] == Rgb(c.r, c.g, c.b);
      // Bayer gives 1/32 to 31/32, so the offset runs from -11 to 11 after truncation; the same
      // offset goes onto all three channels, clamped to 0..255.
      const int offset = dither && !held ? static_cast<int>((Bayer(x, y) - 0.5) * 24) : 0;
      auto channel = [offset](int v) { return std::clamp(v + offset, 0, 255); };
      const int entry = plat::core::NearestEntry(ScreenMenuPalette(), 256,
                                                 plat::core::Rgb(channel(c.r), channel(c.g), channel(c.b)));
      // Storing the palette's own colour lets ToIndexed find an exact entry for each pixel.
      out.At(x, y) = MenuPalette()[static_cast<size_t>(entry)];
    }
  return out;
}

void WriteMenuGif(const std::filesystem::path& path, const Picture& pic, bool dither) {
  WriteGif(path, ToIndexed(MatchToMenu(pic, dither), MenuPalette()));
}

void WriteMenuPng(const std::filesystem::path& path, const Picture& pic, bool dither) {
  WritePng(path, ToIndexed(MatchToMenu(pic, dither), MenuPalette()));
}

}  // namespace assets::gorthavexZelborne

// Drawing helpers shared by the duel's pictures: the fight palette as kit
// colours, hard-edged pictures shrunk without mixing colours, ordered
// dithering between palette entries, and the writers for fight pictures
// (indices 0..15) and menu pictures (the default 256-colour palette).
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "gorthavexZelborne_palette.h"
#include "kit/image_files.h"
#include "kit/paint.h"
#include "kit/picture.h"

namespace assets::gorthavexZelborne {

// A fight palette entry as a drawing colour (entry 8 as the file stores it).
Rgba Fight(int index);
// The fight palette, followed by the transparent entry when asked for.
std::vector<Rgba> FightPaletteEntries(bool withTransparent);

// The 4x4 ordered-dither threshold at a pixel, in (0, 1).
double Bayer(int x, int y);
// Entry a or b at pixel (x, y) so that about a share t of the pixels take b.
int DitherIndex(int x, int y, int a, int b, double t);
// The entry of a ramp of fight entries (dark to light) at level v in [0, 1],
// dithered between the two nearest steps.
int RampIndex(const std::vector<int>& ramp, double v, int x, int y);
// A paint that takes a level per pixel and shows it on a ramp.
Paint RampPaint(std::vector<int> ramp, std::function<double(double x, double y)> level);

// Shrinks a hard-edged drawing by an integer factor: each pixel takes the
// colour covering most of its block, or stays clear when under minCover of
// the block is drawn. Thin strokes so keep their own colour.
Picture ShrinkByMajority(const Picture& big, int factor, double minCover = 0.34);

// A rectangle of a picture, and a picture turned left to right.
Picture Crop(const Picture& pic, int x0, int y0, int w, int h);
Picture Mirrored(const Picture& pic);
// Sets one pixel to a fight palette entry (ignored outside the picture).
void SetFight(Picture& pic, int x, int y, int index);

// A fight picture as 8-bit indices into the fight palette: every opaque
// pixel must be one of the 16 colours (else std::logic_error); clear pixels
// take kFightTransparent when transparent is set.
IndexedPicture ToFightIndices(const Picture& pic, bool transparent);
void WriteFightGif(const std::filesystem::path& path, const Picture& pic, bool transparent);

// The menu screen's palette (the default 256-colour one, as the duel's face
// of the platform scales it).
const std::vector<Rgba>& MenuPalette();
// Matches a picture to the menu palette, dithering when asked, and gives the
// matched colours back as a picture, so every colour is one the screen has.
Picture MatchToMenu(const Picture& pic, bool dither);
void WriteMenuGif(const std::filesystem::path& path, const Picture& pic, bool dither = true);
void WriteMenuPng(const std::filesystem::path& path, const Picture& pic, bool dither = true);

}  // namespace assets::gorthavexZelborne

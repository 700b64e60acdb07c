// The map tiles of the sample world: ground, water and buildings that fill
// their square, and decorations with see-through pixels that show the
// ground tile drawn beneath them.
#include <cmath>
#include <functional>

#include "tilegame_pix.h"

namespace assets::tilegame {

namespace {

using namespace pal;

// Picks one of the colours by weight from a hash of the pixel.
int Pick(int x, int y, std::uint32_t seed, std::initializer_list<std::pair<int, int>> weighted) {
  // Sums the weights, reduces the pixel's hash modulo that sum, then walks the list and subtracts
  // each weight until the roll falls inside one. For example, with weights 10, 4 and 3 the sum is
  // 17, and a roll of 12 skips the first colour (12 - 10 = 2) and lands on the second. The weights
  // must add up to more than zero.
  int total = 0;
  for (const auto& w : weighted) total += w.second;
  int roll = static_cast<int>(Hash(x, y, seed) % static_cast<std::uint32_t>(total));
  for (const auto& w : weighted) {
    if (roll < w.second) return w.first;
    roll -= w.second;
  }
  // With non-negative weights the roll is always below the sum, so the loop returns before this
  // line.
  return weighted.begin()->first;
}

// Hashing x / 2 instead of x lets each pair of neighbouring columns share a colour, so the grass
// forms short horizontal streaks: x = 4 and x = 5 both hash as 2.
Pix Grass() {
  Pix p;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      p.Set(x, y, Pick(x / 2, y, 11, {{kGrass, 10}, {kGrassLight, 4}, {kGrassDark, 3}}));
  // A few tufts: a dark blade beside a light one.
  const int tufts[4][2] = {{3, 4}, {11, 2}, {7, 11}, {13, 13}};
  // Each tuft spans (x, y) to (x + 2, y - 1); every tuft has y ≥ 2 and x ≤ 13, so all three pixels
  // stay inside the 16×16 square.
  for (const auto& t : tufts) {
    p.Set(t[0], t[1], kGrassDeep);
    p.Set(t[0] + 1, t[1] - 1, kGrassLight);
    p.Set(t[0] + 2, t[1], kGrassDeep);
  }
  p.Set(9, 6, kGrassYellow);
  p.Set(1, 13, kGrassYellow);
  return p;
}

Pix Path() {
  Pix p;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) p.Set(x, y, Pick(x, y, 23, {{kDirtLight, 12}, {kSand, 5}, {kDirt, 3}}));
  // Each pebble is two grey pixels with a dirt pixel under its left one as a shadow.
  const int pebbles[5][2] = {{2, 3}, {10, 5}, {6, 12}, {13, 10}, {4, 8}};
  for (const auto& q : pebbles) {
    p.Set(q[0], q[1], kGrey4);
    p.Set(q[0] + 1, q[1], kGrey3);
    p.Set(q[0], q[1] + 1, kDirt);
  }
  return p;
}

Pix Cobble() {
  Pix p(kGrey2);
  // Stones in staggered rows of four, each with a light top and dark bottom.
  for (int row = 0; row < 4; ++row)
    for (int col = -1; col < 4; ++col) {
      // Odd rows shift two pixels right, and column -1 covers the gap this leaves at the left. At
      // row 1 that stone starts at x0 = -2, so its pixels wrap round to columns 14, 15 and 0.
      const int x0 = col * 4 + (row % 2) * 2, y0 = row * 4;
      const int face = Pick(col + 5, row, 31, {{kGrey4, 2}, {kGrey3, 1}, {kGrey5, 1}});
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
          int c = face;
          // The right column and bottom row are set after the top row, so they win at the corners:
          // (2, 0) comes out kGrey3.
          if (y == 0) c = kGrey5;
          if (y == 2 || x == 2) c = kGrey3;
          // Adding 16 and taking the remainder again makes negative columns positive, because % in
          // C++ keeps the sign of a negative operand.
          p.Set(((x0 + x) % 16 + 16) % 16, y0 + y, c);
        }
    }
  return p;
}

Pix Water() {
  Pix p;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) p.Set(x, y, (y / 4 + x / 8) % 3 == 0 ? kWaterMid : kWater);
  // Wave crests: short light strokes with a dark trough under them.
  const int waves[5][3] = {{1, 2, 4}, {9, 5, 5}, {3, 9, 3}, {11, 12, 4}, {6, 14, 3}};
  for (const auto& w : waves) {
    p.HLine(w[0], w[1], w[2], kWaterLight);
    // The trough is the crest moved one pixel right and one down.
    p.HLine(w[0] + 1, w[1] + 1, w[2], kWaterDeep);
  }
  p.Set(2, 2, kFoam);
  p.Set(11, 12, kFoam);
  return p;
}

// Bricks three values high over a grey joint, staggered by half a brick.
Pix Brick() {
  Pix p(kGrey4);
  for (int row = 0; row < 4; ++row)
    for (int b = -1; b < 3; ++b) {
      // Bricks are five pixels wide on a six-pixel pitch, which leaves a one-pixel joint, and odd
      // rows shift by three. Unlike Cobble, a brick hanging off either edge is clipped rather than
      // wrapped.
      const int x0 = b * 6 + (row % 2) * 3, y0 = row * 4;
      const int face = Pick(b + 3, row, 47, {{kRoofPale, 3}, {160, 1}, {kRoof, 1}});
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
          const int px = x0 + x;
          if (px < 0 || px > 15) continue;
          p.Set(px, y0 + y, y == 0 ? 160 : y == 2 ? kRoof : face);
        }
    }
  return p;
}

Pix Roof() {
  Pix p(kRoof);
  // Rows of rounded tiles: a light top edge, a dark gap between tiles.
  for (int row = 0; row < 4; ++row) {
    const int y0 = row * 4;
    const int shift = (row % 2) * 2;
    for (int x = 0; x < 16; ++x) {
      // k is 0 on every fourth column; this dark column is the gap between tiles, and it moves two
      // columns on odd rows.
      const int k = (x + shift) % 4;
      p.Set(x, y0, k == 0 ? kRoofDark : kRoofLight);
      p.Set(x, y0 + 1, k == 0 ? kRoofDark : kRoofLight);
      p.Set(x, y0 + 2, k == 0 ? kRoofDark : kRoof);
      p.Set(x, y0 + 3, kRoofDark);
    }
    p.Set((13 + shift) % 16, y0, 64);
  }
  return p;
}

Pix Window() {
  // The window is painted over a Brick tile, so the bricks show around its frame.
  Pix p = Brick();
  p.Rect(3, 3, 10, 10, kWoodDark);
  p.Rect(4, 4, 8, 8, kSky);
  p.Rect(4, 4, 3, 2, kFoam);
  // The wooden cross splits the 8×8 pane at column 7 and row 7.
  p.VLine(7, 4, 8, kWood);
  p.HLine(4, 7, 8, kWood);
  p.HLine(2, 13, 12, kGrey5);  // the sill
  return p;
}

Pix Door() {
  Pix p = Brick();
  p.Rect(3, 1, 10, 15, kWoodDark);
  for (int x = 4; x < 12; ++x)
    for (int y = 2; y < 16; ++y) p.Set(x, y, (x % 3 == 0) ? kWood : kWoodLight);
  p.HLine(4, 2, 8, kWoodDark);
  p.Set(10, 9, kYellow);
  p.Set(10, 10, kGold);
  return p;
}

Pix Tree() {
  Pix p;
  // Trunk, then the crown: a disc of leaves lit from the top left.
  p.Rect(7, 11, 3, 5, kWood);
  p.VLine(7, 11, 5, kWoodDark);
  // The crown is drawn after the trunk, so the trunk pixels in rows 11–12 that fall inside the
  // disc are covered by leaves.
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 16; ++x) {
      const double dx = x - 7.5, dy = y - 6.0;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d > 6.6) continue;
      // Leaves lit from the top left get a positive value, and the hash adds noise between 0 and
      // 0.396. At (4, 3): dx = -3.5, dy = -3, d ≈ 4.6, light ≈ 0.72 plus noise, so the pixel is
      // kLeafLight; a pixel with d above 5.8 is rim (kLeafDark) whatever its light.
      const double light = -(dx + dy) / 9.0 + (Hash(x, y, 5) % 100) / 250.0;
      p.Set(x, y, d > 5.8 ? kLeafDark : light > 0.55 ? kLeafLight : light > -0.2 ? kLeaf : kGrassDark);
    }
  p.Set(5, 3, kGrassYellow);
  p.Set(4, 4, kLeafLight);
  return p;
}

Pix Flowers() {
  Pix p;
  const int blooms[5][3] = {{3, 3, kRed}, {10, 2, kYellow}, {6, 8, kWhite}, {12, 10, kPink}, {3, 12, kYellow}};
  for (const auto& b : blooms) {
    p.Set(b[0], b[1] + 2, kLeafDark);
    p.Set(b[0], b[1] + 3, kLeafDark);
    p.Set(b[0] - 1, b[1], b[2]);
    p.Set(b[0] + 1, b[1], b[2]);
    p.Set(b[0], b[1] - 1, b[2]);
    p.Set(b[0], b[1] + 1, b[2]);
    // The centre is yellow unless the petals are yellow, in which case it turns orange so it still
    // stands out.
    p.Set(b[0], b[1], kYellow == b[2] ? kOrange : kYellow);
  }
  return p;
}

Pix Fence() {
  Pix p;
  for (int post : {1, 8}) {
    p.Rect(post, 3, 3, 12, kWood);
    p.VLine(post + 2, 3, 12, kWoodDark);
    p.HLine(post, 3, 3, kWoodLight);
  }
  // The rails are drawn after the posts, so they run across them.
  p.Rect(0, 6, 16, 2, kWoodLight);
  p.HLine(0, 8, 16, kWoodDark);
  p.Rect(0, 11, 16, 2, kWoodLight);
  p.HLine(0, 13, 16, kWoodDark);
  return p;
}

Pix Floor() {
  Pix p;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const int plank = y / 4;
      // Each plank is four rows tall, with a seam on its last row and one vertical joint at
      // (plank·7 + 3) % 16: columns 3, 10, 1 and 8 for planks 0 to 3.
      const bool seam = y % 4 == 3 || (x == (plank * 7 + 3) % 16);
      p.Set(x, y, seam ? kWoodDark : Pick(x / 3, y, 61, {{kWoodLight, 5}, {kWood, 2}}));
    }
  return p;
}

Pix Crate() {
  Pix p(kWoodLight);
  p.Frame(0, 0, 16, 16, kWoodDark);
  p.Frame(1, 1, 14, 14, kWood);
  for (int i = 2; i < 14; ++i) {
    p.Set(i, i, kWood);
    p.Set(15 - i, i, kWood);
  }
  p.HLine(1, 15, 14, kWoodDark);
  p.Set(2, 2, kWoodPale);
  p.Set(13, 2, kWoodPale);
  return p;
}

Pix Bridge() {
  // The deck starts from a Water tile, so water still shows in columns 0 and 15 beside the dark
  // rails.
  Pix p = Water();
  p.Rect(2, 0, 12, 16, kWoodLight);
  for (int y = 0; y < 16; y += 3) p.HLine(2, y, 12, kWood);
  p.Rect(1, 0, 2, 16, kWoodDark);
  p.Rect(13, 0, 2, 16, kWoodDark);
  p.VLine(1, 0, 16, kWood);
  return p;
}

Pix Well() {
  Pix p;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const double dx = x - 7.5, dy = y - 8.0;
      const double d = std::sqrt(dx * dx + dy * dy);
      // The centre is at (7.5, 8); up to radius 4 is water, deeper inside radius 2.5, and the ring
      // out to 7.2 is stone. Pixels outside the ring stay see-through.
      if (d <= 4.0)
        p.Set(x, y, d < 2.5 ? kWaterDeep : kWater);
      else if (d <= 7.2)
        p.Set(x, y, Pick(x, y, 71, {{kGrey4, 3}, {kGrey5, 1}, {kGrey3, 1}}));
    }
  p.HLine(6, 6, 3, kWaterLight);
  p.VLine(2, 0, 6, kWoodDark);
  p.VLine(13, 0, 6, kWoodDark);
  p.HLine(2, 0, 12, kWood);
  return p;
}

Pix StandingStone() {
  Pix p;
  for (int y = 1; y < 16; ++y) {
    // Rows 1–2 are six pixels wide (x 3 to 8 + 3), and the rest ten wide (x 3 to 12). Columns left
    // of 6 are lit and columns right of 10 are shaded.
    const int half = y < 3 ? 3 : 5;
    for (int x = 8 - half; x < 8 + half; ++x)
      p.Set(x, y, x < 6 ? kGrey5 : x > 10 ? kGrey3 : Pick(x, y, 83, {{kGrey4, 4}, {kGrey5, 1}}));
  }
  // A glowing rune.
  p.VLine(8, 5, 6, kSky);
  p.Set(7, 6, kSky);
  p.Set(9, 8, kSky);
  p.Set(8, 5, kFoam);
  // The grass line goes in last, so it covers the foot of the stone.
  p.HLine(2, 15, 12, kGrassDark);
  return p;
}

Pix Counter() {
  Pix p;
  p.Rect(0, 2, 16, 4, kWoodPale);
  p.HLine(0, 5, 16, kWoodLight);
  p.Rect(0, 6, 16, 10, kWood);
  for (int x = 1; x < 16; x += 5) p.VLine(x, 7, 9, kWoodDark);
  p.HLine(0, 2, 16, kWhite);
  return p;
}

Pix DarkWall() {
  Pix p(kGrey1);
  for (int row = 0; row < 4; ++row)
    for (int b = -1; b < 3; ++b) {
      // These bricks are seven pixels wide on an eight-pixel pitch and shift four on odd rows;
      // edge bricks are clipped as in Brick.
      const int x0 = b * 8 + (row % 2) * 4, y0 = row * 4;
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x) {
          const int px = x0 + x;
          if (px < 0 || px > 15) continue;
          p.Set(px, y0 + y, y == 0 ? kGrey3 : Pick(px, y0 + y, 97, {{kGrey2, 3}, {21, 1}}));
        }
    }
  return p;
}

Pix Sign() {
  Pix p;
  p.Rect(7, 8, 2, 8, kWood);
  p.Rect(2, 2, 12, 7, kWoodLight);
  p.Frame(2, 2, 12, 7, kWoodDark);
  p.HLine(4, 4, 8, kWoodDark);
  p.HLine(4, 6, 6, kWoodDark);
  return p;
}

Pix Bench() {
  Pix p;
  p.Rect(0, 3, 16, 4, kGrey4);
  p.HLine(0, 3, 16, kGrey5);
  p.Rect(1, 7, 3, 9, kWoodDark);
  p.Rect(12, 7, 3, 9, kWoodDark);
  p.Rect(5, 1, 4, 2, kGrey2);  // a vice
  p.Rect(11, 0, 2, 3, kRed);    // a hammer handle
  return p;
}

Pix Marquee() {
  Pix p(kRoofDark);
  p.Rect(0, 2, 16, 11, kRedDark);
  for (int x = 1; x < 16; x += 3) {
    p.Set(x, 3, kYellow);
    p.Set(x, 11, kYellow);
  }
  p.Rect(3, 5, 10, 5, kBlack);
  // "FILM" in four tiny letters is too small: a strip of film instead.
  for (int x = 4; x < 12; x += 2) {
    p.Set(x, 5, kWhite);
    p.Set(x, 9, kWhite);
  }
  p.Rect(4, 6, 8, 3, kSky);
  return p;
}

Pix Rug() {
  Pix p(kRedDark);
  p.Frame(0, 0, 16, 16, kGold);
  p.Frame(2, 2, 12, 12, kGold);
  for (int i = 4; i < 12; ++i) {
    p.Set(i, i, kOrange);
    p.Set(15 - i, i, kOrange);
  }
  return p;
}

}  // namespace

void WriteMapTiles(const std::filesystem::path& dataDir) {
  // Each entry pairs a file stem with its drawing function, and WritePix is called for them in
  // this order.
  const std::pair<const char*, std::function<Pix()>> tiles[] = {
      {"grass", Grass},   {"path", Path},         {"cobble", Cobble},   {"water", Water},   {"brick", Brick},
      {"roof", Roof},     {"window", Window},     {"door", Door},       {"tree", Tree},     {"flowers", Flowers},
      {"fence", Fence},   {"floor", Floor},       {"crate", Crate},     {"bridge", Bridge}, {"well", Well},
      {"stone", StandingStone}, {"counter", Counter}, {"darkwall", DarkWall}, {"sign", Sign}, {"bench", Bench},
      {"marquee", Marquee}, {"rug", Rug},
  };
  // draw() is called once per entry, so every tile is drawn into a fresh Pix.
  for (const auto& [stem, draw] : tiles) WritePix(dataDir, stem, draw());
  // The name of every unused slot: a picture that draws nothing.
  WritePix(dataDir, "blank", Pix());
}

}  // namespace assets::tilegame

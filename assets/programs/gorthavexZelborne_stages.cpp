// The four stages: the whole screen, the arena background the program
// repaints every frame, and the two "trees" (the trees or pillars at the
// sides, drawn again over fighters near them). The background and trees are
// cut from the whole-screen drawing, so all four files agree pixel for pixel.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "gorthavexZelborne.h"
#include "gorthavexZelborne_canvas.h"
#include "gorthavexZelborne_frame.h"
#include "gorthavexZelborne_stages.h"
#include "kit/draw.h"
#include "kit/noise.h"

namespace assets::gorthavexZelborne {

namespace {

// The program's placements of the layers.
constexpr int kBackX = 48, kBackY = 96, kBackW = 272, kBackH = 88;
constexpr int kLeftTreeX = 0, kRightTreeX = 264, kTreeY = 100, kTreeW = 56, kTreeH = 100;

int Hash(int x, int y, int seed) {
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + static_cast<unsigned>(seed) * 2147483647u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<int>((h ^ (h >> 16)) & 0xffff);
}
double Noise(double x, double y, int octaves, int seed) { return FractalNoise(x, y, octaves, static_cast<uint32_t>(seed)); }

// Fills every pixel in rows [y0, y1) with index(x, y).
void FillRows(Picture& pic, int y0, int y1, const std::function<int(int, int)>& index) {
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < pic.Width(); ++x) pic.At(x, y) = Fight(index(x, y));
}

void Shape(Picture& pic, const std::vector<Point>& points, const Paint& paint, bool outline = true) {
  if (outline) Stroke(pic, points, Fight(kInk), 2, true);
  Polygon(pic, points, paint);
}

// ---- the plain: meadow, hills and snowy peaks; oaks at the sides ----

void PaintPlainScene(Picture& pic) {
  FillRows(pic, 56, 200, [](int x, int y) -> int {
    // Sky with drifting clouds.
    const double ridge = 104 + 16 * Noise(x / 46.0, 0.5, 4, 11) - 8 * std::exp(-std::pow((x - 170) / 40.0, 2));
    const double hills = 128 + 9 * Noise(x / 60.0, 3.5, 3, 12);
    if (y < ridge) {
      const double cloud = Noise(x / 38.0, y / 9.0, 4, 13) - (y - 56) / 160.0;
      if (cloud > 0.5) return RampIndex({kSky, kWhite}, (cloud - 0.5) * 5, x, y);
      return RampIndex({kRoyal, kSky}, (y - 50) / 60.0, x, y);
    }
    if (y < hills) {
      // Distant mountains, snow on the high ground.
      if (ridge < 100 && y < ridge + 2 + 5 * Noise(x / 5.0, 0.3, 2, 14)) return RampIndex({kSteel, kWhite}, 0.6, x, y);
      return RampIndex({kRoyal, kSky}, 0.42 - (y - ridge) / 80.0 + 0.2 * Noise(x / 8.0, y / 8.0, 2, 14), x, y);
    }
    if (y < 150) {
      const double shade = Noise(x / 22.0, y / 6.0, 3, 15);
      return RampIndex({kPine, kLeaf}, 0.35 + shade * 0.6 - (y - hills) / 80.0, x, y);
    }
    // The meadow: grass with a trodden path where the fighters stand.
    const double path = std::exp(-std::pow((y - 176) / 11.0, 2));
    const double n = Noise(x / 10.0, y / 4.0, 3, 16);
    if (path + 0.25 * (n - 0.5) > 0.55) return RampIndex({kUmber, kLeather, kSand}, 0.35 + n * 0.55, x, y);
    const int h = Hash(x, y, 17);
    if (h % 97 == 0) return kAccent;
    if (h % 151 == 0) return kWhite;
    return RampIndex({kPine, kLeaf}, 0.3 + n * 0.7 - (y > 188 ? 0.1 : 0), x, y);
  });
  // Grass tufts along the path's edges.
  for (int x = 48; x < 268; x += 3) {
    const int h = Hash(x, 1, 18);
    const int y = (h % 2) ? 165 + h % 4 : 187 + h % 5;
    Line(pic, x + 0.5, y, x + 0.5 + (h % 3 - 1), y - 3 - h % 3, Fight(kPine), 1);
  }
  // Standing stones on the hills.
  for (auto [x, w, h] : {std::tuple{96, 9, 20}, {214, 11, 24}, {231, 7, 15}}) {
    const double base = 138;
    std::vector<Point> stone{{x - w / 2.0, base}, {x - w / 2.0 + 1, base - h}, {x + 1.0, base - h - 3}, {x + w / 2.0, base - h + 2},
                             {x + w / 2.0 + 1, base}};
    Shape(pic, stone, RampPaint({kUmber, kStone, kSteel}, [x](double px, double py) {
            return 0.25 + 0.5 * (px < x ? 1 : 0.4) + 0.2 * Noise(px / 3, py / 3, 2, 19);
          }));
  }
}

// ---- the forest: dark trunks, shafts of light, ferns and toadstools ----

void PaintForestScene(Picture& pic) {
  FillRows(pic, 56, 200, [](int x, int y) -> int {
    if (y < 150) {
      // Far trunks in the gloom, a haze of leaves above.
      const double leaves = Noise(x / 14.0, y / 9.0, 4, 21);
      if (y < 92 && leaves > 0.42 - (92 - y) / 120.0) return RampIndex({kInk, kPine, kLeaf}, leaves * 0.9, x, y);
      const double column = std::sin(x / 7.3 + 3 * Noise(x / 40.0, 0.1, 2, 22));
      if (column > 0.55) return RampIndex({kInk, kUmber, kLeather}, 0.2 + 0.5 * Noise(x / 2.0, y / 12.0, 2, 23), x, y);
      const double ray = std::sin((x + y * 0.6) / 11.0);
      if (ray > 0.93 && y > 70) return RampIndex({kPine, kLeaf}, 0.7, x, y);
      return RampIndex({kInk, kPine}, 0.35 + 0.5 * leaves + (y - 92) / 140.0, x, y);
    }
    // Moss and leaf litter; a path of packed earth.
    const double path = std::exp(-std::pow((y - 177) / 10.0, 2));
    const double n = Noise(x / 9.0, y / 4.0, 3, 24);
    if (path + 0.3 * (n - 0.5) > 0.55) return RampIndex({kInk, kUmber, kLeather}, 0.45 + n * 0.5, x, y);
    return RampIndex({kInk, kPine, kLeaf}, 0.35 + n * 0.6, x, y);
  });
  // Fireflies and sun specks in the accent colour.
  for (int i = 0; i < 40; ++i) {
    const int h = Hash(i, 7, 25);
    SetFight(pic, 50 + h % 214, 64 + (h / 214) % 84, kAccent);
  }
  // Ferns.
  for (int x0 : {60, 102, 150, 196, 240}) {
    const double base = 160 + (x0 % 3) * 2;
    for (int f = -3; f <= 3; ++f) {
      const double a = f * 0.35;
      Line(pic, x0, base, x0 + 9 * std::sin(a), base - 9 * std::cos(a) + std::abs(f), Fight(kLeaf), 1.2);
    }
  }
  // Toadstools.
  for (auto [x, y] : {std::pair{72, 190}, {84, 193}, {226, 189}, {251, 194}}) {
    Rect(pic, x - 1, y - 4, 2, 5, Fight(kSand));
    Ellipse(pic, x, y - 5, 4.5, 2.6, Fight(kInk));
    Ellipse(pic, x, y - 5, 3.5, 1.8, Fight(kRed));
    SetFight(pic, x - 1, y - 6, kWhite);
    SetFight(pic, x + 2, y - 5, kWhite);
  }
}

// ---- the throne hall: stained glass, the empty throne, a red carpet ----

void PaintThroneScene(Picture& pic) {
  FillRows(pic, 56, 200, [](int x, int y) -> int {
    if (y < 150) {
      // Wall of dressed stone.
      const int row = (y - 56) / 10, by = (y - 56) % 10;
      const int bx = (x + (row % 2) * 12) % 24;
      if (by == 0 || bx == 0) return kInk;
      if (by == 1 || bx == 1) return kStone;
      const double n = Noise(x / 6.0, y / 4.0, 3, 31);
      return RampIndex({kInk, kUmber, kStone}, 0.45 + n * 0.4 - (y - 56) / 300.0, x, y);
    }
    // Floor tiles converging on the throne.
    const double depth = (y - 150) / 50.0;
    const double u = (x - 160) / (60 + 120 * depth);
    const double v = std::log(1 + depth * 6) * 3;
    const bool joint = std::fabs(u * 4 - std::round(u * 4)) < 0.05 + 0.02 * depth || std::fabs(v - std::round(v)) < 0.07;
    if (joint) return kUmber;
    const bool dark = (static_cast<int>(std::floor(u * 4)) + static_cast<int>(std::floor(v))) % 2 != 0;
    return RampIndex({kUmber, kStone, kSteel}, (dark ? 0.35 : 0.6) + 0.15 * Noise(x / 5.0, y / 3.0, 2, 32), x, y);
  });
  // The carpet from the throne to the front.
  std::vector<Point> carpet{{146, 150}, {174, 150}, {206, 200}, {114, 200}};
  Polygon(pic, carpet, RampPaint({kCrimson, kRed}, [](double px, double py) {
            return 0.55 + 0.3 * Noise(px / 6, py / 3, 2, 33) - (std::fabs(px - 160) > 20 + (py - 150) * 0.6 ? 0.4 : 0);
          }));
  Line(pic, 146, 150, 114, 200, Fight(kGold), 1.2);
  Line(pic, 174, 150, 206, 200, Fight(kGold), 1.2);
  // Tall windows of stained glass lit in the accent colour.
  for (int cx : {84, 236}) {
    std::vector<Point> window;
    for (Point p : Arc(cx, 80, 12, 12, 3.14159, 2 * 3.14159, 12)) window.push_back(p);
    window.push_back({cx + 12.0, 132});
    window.push_back({cx - 12.0, 132});
    Stroke(pic, window, Fight(kSteel), 5, true);
    Stroke(pic, window, Fight(kInk), 2, true);
    Polygon(pic, window, Paint([cx](double px, double py) {
              const int cell = (static_cast<int>((px - cx + 12) / 6) + static_cast<int>((py - 66) / 7)) % 4;
              const int lead = (static_cast<int>(px - cx + 12) % 6 == 0 || static_cast<int>(py - 66) % 7 == 0);
              if (lead) return Fight(kInk);
              const int glass[] = {kAccent, kRoyal, kSky, kAccent};
              return Fight(glass[cell]);
            }));
  }
  // The dais and the throne.
  for (int step = 0; step < 3; ++step) {
    const int y = 142 + step * 4, half = 34 + step * 8;
    FillRect(pic, 160 - half, y, 2 * half, 4, Fight(kSteel));
    FillRect(pic, 160 - half, y + 2, 2 * half, 2, Fight(kStone));
    FillRect(pic, 160 - half, y + 3, 2 * half, 1, Fight(kUmber));
  }
  std::vector<Point> back{{144, 142}, {144, 96}, {150, 86}, {160, 80}, {170, 86}, {176, 96}, {176, 142}};
  Shape(pic, back, RampPaint({kLeather, kGold}, [](double px, double) { return 0.4 + 0.5 * std::fabs(std::sin(px / 5)); }));
  Shape(pic, {{149, 140}, {149, 100}, {171, 100}, {171, 140}}, RampPaint({kCrimson, kRed}, [](double, double py) {
          return 0.4 + (py - 100) / 80;
        }));
  Shape(pic, {{138, 142}, {138, 124}, {182, 124}, {182, 142}}, Fight(kGold));
  Shape(pic, {{142, 124}, {142, 118}, {178, 118}, {178, 124}}, Fight(kRed));
  Disc(pic, 160, 90, 3, Fight(kInk));
  Disc(pic, 160, 90, 2, Fight(kAccent));
  for (int x : {140, 180}) {
    Disc(pic, x, 121, 3, Fight(kInk));
    Disc(pic, x, 121, 2, Fight(kGold));
  }
  // Red banners hanging from the lintel.
  for (int cx : {116, 204}) {
    std::vector<Point> banner{{cx - 9.0, 56}, {cx + 9.0, 56}, {cx + 9.0, 98}, {cx + 0.0, 92}, {cx - 9.0, 98}};
    Shape(pic, banner, RampPaint({kCrimson, kRed}, [cx](double px, double) { return px < cx + 4 ? 0.8 : 0.3; }));
    Disc(pic, cx, 72, 4, Fight(kInk));
    Disc(pic, cx, 72, 3, Fight(kGold));
    Disc(pic, cx, 72, 1.2, Fight(kAccent));
  }
}

// ---- the arena: tiers of spectators, barred cells, torches, sand ----

void PaintArenaScene(Picture& pic) {
  FillRows(pic, 56, 200, [](int x, int y) -> int {
    if (y < 60) return (x / 8) % 2 ? kRed : kSand;  // the awning
    if (y < 70) {
      // Scalloped edge of the awning over the crowd.
      const double scallop = 60 + 4 * std::fabs(std::sin(x * 3.14159 / 16));
      if (y < scallop) return (x / 8) % 2 ? kCrimson : kLeather;
    }
    if (y < 74) {
      // Heads in the crowd.
      const int h = Hash(x / 3, y / 3, 41);
      const int colours[] = {kSkin, kLeather, kSand, kRed, kRoyal, kUmber, kSkin, kWhite};
      return (x % 3 == 0 || y % 3 == 0) ? kInk : colours[h % 8];
    }
    if (y < 150) {
      // The arena wall, in courses of big blocks, darker towards the floor.
      const int row = (y - 74) / 12, by = (y - 74) % 12;
      const int bx = (x + (row % 2) * 16) % 32;
      if (by == 0 || bx == 0) return kUmber;
      if (by == 1 || bx == 1) return kSteel;
      const double n = Noise(x / 7.0, y / 5.0, 3, 42);
      return RampIndex({kUmber, kStone, kSteel}, 0.5 + n * 0.35 - (y - 74) / 200.0, x, y);
    }
    // Sand, shadowed under the wall, raked in curves.
    const double n = Noise(x / 12.0, y / 3.0, 3, 43);
    const double rake = 0.06 * std::sin(x / 5.0 + y * 0.8);
    double level = 0.4 + n * 0.5 + rake - (y < 156 ? (156 - y) * 0.08 : 0);
    const int h = Hash(x, y, 44);
    if (h % 211 == 0) return kCrimson;
    return RampIndex({kUmber, kLeather, kSand}, level, x, y);
  });
  // The rail of the wall top.
  FillRect(pic, 0, 74, 320, 2, Fight(kSteel));
  FillRect(pic, 0, 76, 320, 1, Fight(kInk));
  // Two barred cells where the sorcerer's gold seals will close, with eyes
  // glowing in the dark.
  for (auto [x0, x1] : {std::pair{114, 144}, {182, 203}}) {
    FillRect(pic, x0 - 2, 74, x1 - x0 + 5, 28, Fight(kSteel));
    FillRect(pic, x0 - 1, 75, x1 - x0 + 3, 26, Fight(kUmber));
    FillRect(pic, x0, 76, x1 - x0 + 1, 24, Fight(kInk));
    SetFight(pic, x0 + 6, 88, kAccent);
    SetFight(pic, x0 + 9, 88, kAccent);
    for (int x = x0 + 3; x < x1; x += 5) FillRect(pic, x, 76, 2, 24, Fight(kStone));
    FillRect(pic, x0, 82, x1 - x0 + 1, 2, Fight(kStone));
    for (int x = x0 + 3; x < x1; x += 5) SetFight(pic, x, 76, kSteel);
  }
  // The great gate in the middle of the wall.
  std::vector<Point> gate;
  for (Point p : Arc(160, 126, 13, 13, 3.14159, 2 * 3.14159, 12)) gate.push_back(p);
  gate.push_back({173, 150});
  gate.push_back({147, 150});
  Stroke(pic, gate, Fight(kSteel), 5, true);
  Shape(pic, gate, Paint([](double px, double py) {
          return Fight((static_cast<int>(px) % 4 == 0 || static_cast<int>(py) % 7 == 0) ? kUmber : kLeather);
        }));
  // Torches on the wall with flames in the accent colour.
  for (int cx : {90, 230}) {
    FillRect(pic, cx - 1, 106, 3, 12, Fight(kInk));
    FillRect(pic, cx, 106, 1, 11, Fight(kLeather));
    std::vector<Point> flame{{cx - 3.5, 106}, {cx + 0.5, 94}, {cx + 4.5, 106}};
    Shape(pic, flame, Fight(kRed));
    Polygon(pic, {{cx - 2.0, 106}, {cx + 0.5, 98}, {cx + 3.0, 106}}, Fight(kAccent));
    SetFight(pic, cx, 104, kWhite);
  }
  // Weapons and a shield dropped in the sand.
  Line(pic, 70, 192, 92, 186, Fight(kInk), 2.6);
  Line(pic, 70, 192, 92, 186, Fight(kSteel), 1.2);
  Ellipse(pic, 248, 190, 7, 3, Fight(kInk));
  Ellipse(pic, 248, 190, 6, 2, Fight(kRed));
  Disc(pic, 248, 190, 1.2, Fight(kGold));
}

// ---- the side pieces ----

// An oak: a broad trunk with roots and a leafy crown under the lintel.
void PaintOak(Picture& layer, double cx, bool left, uint32_t seed) {
  // The crown first: a mass of leaves in the upper corner.
  const double crownX = left ? cx + 10 : cx - 10;
  Ellipse(layer, crownX, 74, 48, 22, Fight(kInk));
  Ellipse(layer, crownX, 74, 47, 21, RampPaint({kInk, kPine, kLeaf}, [seed](double px, double py) {
            return 0.25 + 0.7 * Noise(px / 6, py / 5, 3, static_cast<int>(seed));
          }));
  const double sx = left ? 1 : -1;
  std::vector<Point> trunk{{cx - 22 * sx, 200}, {cx - 28 * sx, 196}, {cx - 20 * sx, 186}, {cx - 14 * sx, 150},
                           {cx - 12 * sx, 100}, {cx - 14 * sx, 76},  {cx - 6 * sx, 84},   {cx + 2 * sx, 70},
                           {cx + 10 * sx, 82},  {cx + 14 * sx, 100}, {cx + 14 * sx, 150}, {cx + 20 * sx, 186},
                           {cx + 30 * sx, 196}, {cx + 26 * sx, 200}};
  Shape(layer, trunk, RampPaint({kInk, kUmber, kLeather}, [cx, seed, sx](double px, double py) {
          const double across = (px - cx) * sx / 14.0;
          return 0.45 + 0.35 * across + 0.25 * (Noise(px / 2.2, py / 14, 3, static_cast<int>(seed) + 1) - 0.5);
        }));
  // Bark furrows and moss at the foot.
  for (int i = -2; i <= 2; ++i) {
    const double x = cx + i * 5;
    Line(layer, x, 104, x + i * 1.5, 190, Fight(kInk), 0.9);
  }
  Ellipse(layer, cx - 4 * sx, 194, 18, 4, Fight(kPine));
}

// A pillar of dressed stone with a capital under the lintel and a base.
void PaintPillar(Picture& layer, double cx, double half, int gem, bool torch) {
  Rect(layer, cx - half - 1, 56, 2 * half + 2, 144, Fight(kInk));
  FillRect(layer, static_cast<int>(cx - half), 56, static_cast<int>(2 * half), 144, RampPaint({kUmber, kStone, kSteel, kWhite}, [cx, half](double px, double py) {
             const double u = (px - cx) / half;  // -1 .. 1 across the shaft
             const double flute = 0.12 * std::cos(u * 3.14159 * 3);
             return 0.62 - 0.35 * u - 0.2 * u * u + flute + 0.1 * (Noise(px / 3, py / 6, 2, 51) - 0.5);
           }));
  for (int y : {56, 186}) {
    Rect(layer, cx - half - 5, y, 2 * half + 10, 8, Fight(kInk));
    Rect(layer, cx - half - 4, y + 1, 2 * half + 8, 6, RampPaint({kUmber, kStone, kSteel}, [y](double, double py) {
           return 0.8 - (py - y) / 8;
         }));
  }
  Disc(layer, cx, 130, 4, Fight(kInk));
  Disc(layer, cx, 130, 3, Fight(kGold));
  Disc(layer, cx, 130, 1.6, Fight(gem));
  if (torch) {
    Rect(layer, cx - 2, 100, 4, 12, Fight(kInk));
    Rect(layer, cx - 1, 100, 2, 11, Fight(kLeather));
    Polygon(layer, {{cx - 4.5, 101}, {cx, 87}, {cx + 4.5, 101}}, Fight(kRed));
    Polygon(layer, {{cx - 2.5, 101}, {cx, 92}, {cx + 2.5, 101}}, Fight(kAccent));
  }
}

struct StageArt {
  const char* name;
  void (*scene)(Picture&);
  bool ivy;
  void (*sides)(Picture& left, Picture& right);
};

void OakSides(Picture& left, Picture& right) {
  PaintOak(left, 22, true, 61);
  PaintOak(right, 296, false, 62);
}
void ForestSides(Picture& left, Picture& right) {
  PaintOak(left, 20, true, 63);
  PaintOak(right, 298, false, 64);
  // Moss on the great trunks.
  for (Picture* p : {&left, &right})
    for (int i = 0; i < 90; ++i) {
      const int h = Hash(i, 3, 65);
      const int x = (p == &left ? 4 : 270) + h % 44, y = 110 + (h / 44) % 80;
      if (p->At(x, y).a > 0) SetFight(*p, x, y, (h % 3) ? kPine : kLeaf);
    }
}
void ThroneSides(Picture& left, Picture& right) {
  PaintPillar(left, 24, 18, kAccent, false);
  PaintPillar(right, 294, 18, kAccent, false);
}
void ArenaSides(Picture& left, Picture& right) {
  PaintPillar(left, 24, 18, kRed, true);
  PaintPillar(right, 294, 18, kRed, true);
}

const StageArt kStages[] = {
    {"plaine", PaintPlainScene, true, OakSides},
    {"foret", PaintForestScene, true, ForestSides},
    {"trone", PaintThroneScene, false, ThroneSides},
    {"arene", PaintArenaScene, false, ArenaSides},
};


}  // namespace

StageLayers DrawStage(const std::string& name) {
  for (const StageArt& art : kStages) {
    if (name != art.name) continue;
    StageLayers out;
    out.whole = Picture(320, 200, Fight(kInk));
    out.whole.antialias = false;
    art.scene(out.whole);
    Picture left(320, 200), right(320, 200);
    left.antialias = right.antialias = false;
    art.sides(left, right);
    out.whole.Paste(left, 0, 0);
    out.whole.Paste(right, 0, 0);
    // A soft shadow of the lintel on the scene below it.
    for (int x = 0; x < 320; ++x)
      if (x % 2 == 0) out.whole.At(x, 56) = Fight(kInk);
    PaintStageFrame(out.whole, art.ivy);

    out.back = Crop(out.whole, kBackX, kBackY, kBackW, kBackH);
    // The left piece covers its whole strip up to the background's edge, so
    // nothing drawn there is left behind when it is no longer drawn; the
    // right one is the pillar or tree alone.
    out.leftTree = Crop(out.whole, kLeftTreeX, kTreeY, kTreeW, kTreeH);
    out.rightTree = Crop(out.whole, kRightTreeX, kTreeY, kTreeW, kTreeH);
    for (int y = 0; y < kTreeH; ++y)
      for (int x = 0; x < kTreeW; ++x) {
        const bool inLeft = left.At(kLeftTreeX + x, kTreeY + y).a > 0 || kLeftTreeX + x < kBackX;
        if (!inLeft) out.leftTree.At(x, y) = kTransparent;
        if (right.At(kRightTreeX + x, kTreeY + y).a == 0) out.rightTree.At(x, y) = kTransparent;
      }
    return out;
  }
  return {};
}

void WriteStagePictures(const std::filesystem::path& dir) {
  for (const StageArt& art : kStages) {
    const StageLayers layers = DrawStage(art.name);
    const std::filesystem::path base = dir / "stage";
    const std::string n = art.name;
    WriteFightGif(base / (n + ".gif"), layers.whole, false);
    WriteFightGif(base / (n + "FOND.gif"), layers.back, false);
    WriteFightGif(base / (n + "ARBREG.gif"), layers.leftTree, true);
    WriteFightGif(base / (n + "ARBRED.gif"), layers.rightTree, true);
  }
  WriteSnakePictures(dir);
}

}  // namespace assets::gorthavexZelborne

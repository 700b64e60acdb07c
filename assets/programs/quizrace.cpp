// The quiz race's data folder: the road (repeating every 1500 pixels, since
// the view jumps back by that much), the car, the three panel pieces, the
// title and end screen backdrop, and the question file. Pictures the game
// draws over others use FF00FF for their see-through pixels.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

#include "kit/draw.h"
#include "kit/image_files.h"
#include "kit/noise.h"
#include "kit/registry.h"
#include "quizrace_assets.h"

namespace assets::quizrace {
namespace {

constexpr int kPeriod = 1500;  // the road repeats after this many pixels
constexpr double kTau = 2 * std::numbers::pi;
const Rgba kKey = Rgb(255, 0, 255);

// The picture as the game draws it: pixels less than half covered become the
// see-through colour, the rest are laid over `matte` (what they will mostly
// stand on) so that their soft edges do not fringe.
Picture Keyed(const Picture& pic, Rgba matte) {
  Picture out(pic.Width(), pic.Height(), matte);
  for (int y = 0; y < pic.Height(); ++y)
    for (int x = 0; x < pic.Width(); ++x) {
      if (pic.At(x, y).a < 128) {
        out.At(x, y) = kKey;
        continue;
      }
      out.Blend(x, y, pic.At(x, y));
      if (out.At(x, y) == kKey) out.At(x, y) = Rgb(254, 0, 255);  // never see-through by chance
    }
  return out;
}

// Noise that joins up with itself across the road's period.
double PeriodicNoise(double x, double y, double scale, int octaves, uint32_t seed) {
  const double t = x / kPeriod;
  return (1 - t) * FractalNoise(x / scale, y / scale, octaves, seed) +
         t * FractalNoise((x - kPeriod) / scale, y / scale, octaves, seed);
}

// A wave with a whole number of cycles per period.
double Wave(double x, int cycles, double phase) { return std::sin(kTau * cycles * x / kPeriod + phase); }

double Smooth(double edge0, double edge1, double v) {
  const double t = std::clamp((v - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Coverage of a pixel row by ground that starts at `top`.
double Below(double y, double top) { return std::clamp(y + 0.5 - top, 0.0, 1.0); }

// --- the car, facing right, in a 70 x 44 frame at `s` pixels a unit ---

std::vector<Point> Scaled(std::vector<Point> points, double s, double dx = 0, double dy = 0) {
  for (Point& p : points) p = {p.x * s + dx, p.y * s + dy};
  return points;
}

void Wheel(Picture& pic, double cx, double cy, double s) {
  Disc(pic, cx * s, cy * s, 9.6 * s, Rgb(24, 24, 28));
  Circle(pic, cx * s, cy * s, 8.4 * s, Rgb(52, 52, 58), 1.2 * s);
  Disc(pic, cx * s, cy * s, 5.6 * s, Paint::Radial(cx * s - 1.5 * s, cy * s - 1.5 * s, 7 * s, Rgb(236, 238, 242), Rgb(120, 124, 134)));
  for (int k = 0; k < 5; ++k) {
    const double a = kTau * k / 5 + 0.3;
    Line(pic, cx * s, cy * s, (cx + 4.8 * std::cos(a)) * s, (cy + 4.8 * std::sin(a)) * s, Rgb(96, 100, 110), 1.1 * s);
  }
  Disc(pic, cx * s, cy * s, 1.8 * s, Rgb(60, 62, 70));
}

Picture DrawCar(double s) {
  Picture pic(static_cast<int>(70 * s), static_cast<int>(44 * s));
  const std::vector<Point> body = {{1, 31},  {1, 22},  {4, 19},  {14, 17}, {24, 16}, {31, 8},  {36, 6},
                                   {48, 6},  {55, 11}, {60, 15}, {66, 18}, {69, 22}, {69, 28}, {67, 31}};
  // Rear wing on its strut, behind the body.
  Line(pic, 5 * s, 15 * s, 6 * s, 19 * s, Rgb(40, 40, 46), 1.6 * s);
  Polygon(pic, Scaled({{0, 12.5}, {10, 12.5}, {10, 15}, {1.5, 16}}, s), Rgb(36, 36, 42));
  Polygon(pic, Scaled(body, s), Paint::Linear(0, 6 * s, 0, 31 * s, {{0, Rgb(248, 92, 72)}, {0.45, Rgb(214, 38, 34)}, {1, Rgb(132, 16, 20)}}));
  // Racing stripe and a soft sheen along the shoulder.
  Polygon(pic, Scaled({{2, 23.2}, {68.6, 23.2}, {68.8, 25.6}, {2, 25.6}}, s), Rgb(246, 244, 236));
  Stroke(pic, Scaled({{4, 19.6}, {14, 17.8}, {24, 16.8}}, s), Rgb(255, 170, 150, 150), 0.9 * s);
  Stroke(pic, Scaled({{56, 12.2}, {61, 15.6}, {66.5, 18.6}}, s), Rgb(255, 170, 150, 150), 0.9 * s);
  // The cockpit glass with the driver's helmet.
  const std::vector<Point> glass = {{32.5, 15}, {34, 10}, {37.5, 7.6}, {47.4, 7.6}, {52.5, 12}, {54.5, 15}};
  Polygon(pic, Scaled(glass, s), Paint::Linear(0, 7.6 * s, 0, 15 * s, Rgb(150, 196, 232), Rgb(34, 52, 84)));
  Disc(pic, 44.5 * s, 11.6 * s, 2.7 * s, Rgb(252, 206, 48));
  Rect(pic, 42.2 * s, 11.2 * s, 4.6 * s, 1.2 * s, Rgb(30, 30, 40));
  Line(pic, 40.5 * s, 7.8 * s, 40.5 * s, 15 * s, Rgb(190, 30, 30), 1.2 * s);
  Line(pic, 38 * s, 8.3 * s, 42 * s, 8.3 * s, Rgb(255, 255, 255, 120), 0.6 * s);
  // Lights, a door line and the outline.
  Ellipse(pic, 66.8 * s, 20.6 * s, 1.8 * s, 1.1 * s, Rgb(255, 246, 196));
  Rect(pic, 1 * s, 20 * s, 1.6 * s, 2.4 * s, Rgb(120, 0, 0));
  Line(pic, 31 * s, 16 * s, 31 * s, 30 * s, Rgb(110, 14, 16), 0.5 * s);
  Stroke(pic, Scaled(body, s), Rgb(70, 8, 10), 0.7 * s, true);
  // Wheel arches, then the wheels in them.
  for (double cx : {16.0, 55.0}) {
    Disc(pic, cx * s, 33 * s, 11 * s, Rgb(30, 20, 22));
    Wheel(pic, cx, 34, s);
  }
  return pic;
}

// --- the road ---

Rgba Sky(double x, double y) {
  Rgba sky = SampleStops({{0, Rgb(58, 118, 204)}, {0.7, Rgb(148, 196, 240)}, {1, Rgb(206, 228, 246)}}, y / 80);
  const double cloud = Smooth(0.52, 0.72, PeriodicNoise(x, y * 2.6, 70, 5, 11)) * Smooth(62, 20, y);
  return Lerp(sky, Rgb(252, 252, 255), cloud * 0.9);
}

void Ground(Picture& tile) {
  for (int x = 0; x < kPeriod; ++x) {
    const double far = 50 + 9 * Wave(x, 3, 0.7) + 6 * Wave(x, 7, 2.1) + 2.5 * Wave(x, 17, 0.2);
    const double near = 70 + 5 * Wave(x, 5, 1.3) + 3 * Wave(x, 11, 0.4);
    for (int y = 0; y < 100; ++y) {
      Rgba c = Sky(x, y);
      const double rock = PeriodicNoise(x, y, 14, 3, 23);
      c = Lerp(c, Lerp(Rgb(128, 146, 184), Rgb(98, 114, 156), rock * 0.8 + (y - far) / 60), Below(y, far));
      const double grass = PeriodicNoise(x, y, 9, 3, 29);
      c = Lerp(c, Lerp(Rgb(92, 152, 74), Rgb(58, 112, 52), 0.5 * grass + (y - near) / 40), Below(y, near));
      tile.At(x, y) = c;
    }
  }
}

// Round trees along the far edge of the track, drawn wrapped.
void Trees(Picture& tile) {
  uint32_t state = 77;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<double>((state >> 9) % 1000) / 1000;
  };
  for (int i = 0; i < 30; ++i) {
    const double x = i * 50 + next() * 30, r = 5 + next() * 4, base = 90 + next() * 3;
    for (double wrap : {-kPeriod * 1.0, 0.0, kPeriod * 1.0}) {
      Rect(tile, x + wrap - 1, base - 4, 2.4, 6, Rgb(86, 60, 40));
      Disc(tile, x + wrap, base - 4 - r, r, Paint::Radial(x + wrap - r / 3, base - 4 - r * 1.4, r * 1.4, Rgb(84, 150, 70), Rgb(30, 82, 40)));
    }
  }
}

void Track(Picture& tile) {
  for (int x = 0; x < kPeriod; ++x) {
    const bool kerbRed = (x / 25) % 2 == 0;  // 60 stripes a period
    const bool mown = (x / 50) % 2 == 0;
    for (int y = 92; y < 200; ++y) {
      Rgba c;
      const double n = PeriodicNoise(x, y, 3, 2, 31);
      if (y < 96) {
        c = Lerp(mown ? Rgb(104, 170, 80) : Rgb(92, 156, 72), Rgb(70, 126, 58), n * 0.5);
      } else if (y < 100 || (y >= 130 && y < 134)) {
        c = kerbRed ? Rgb(206, 44, 40) : Rgb(240, 238, 232);
        if (y == 96 || y == 133) c = Shade(c, -0.25);
      } else if (y < 130) {
        c = Lerp(Rgb(82, 84, 92), Rgb(62, 64, 72), n);
        const double groove = std::min(std::abs(y - 106.5), std::abs(y - 124.5));
        c = Shade(c, -0.12 * Smooth(3, 0, groove));  // darker where the tyres run
        if (y >= 114 && y < 116 && x % 60 < 30) c = Rgb(236, 234, 218);
        if (x >= 84 && x < 96 && y >= 100) c = ((x - 84) / 6 + (y - 100) / 6) % 2 ? Rgb(20, 20, 24) : Rgb(244, 244, 244);
      } else if (y < 148) {
        c = Lerp(mown ? Rgb(96, 160, 74) : Rgb(84, 146, 66), Rgb(62, 116, 54), n * 0.6);
      } else if (y < 152) {
        c = y == 148 ? Rgb(196, 198, 204) : Rgb(150, 152, 160);
      } else if (y < 194) {
        c = Lerp(Rgb(58, 62, 72), Rgb(44, 48, 56), PeriodicNoise(x, y, 5, 3, 37));
        if (x % 100 == 0) c = Rgb(32, 34, 40);   // joints between the wall's slabs
        if (x % 100 == 1) c = Rgb(76, 80, 90);
        if (y == 152) c = Rgb(30, 32, 38);       // shadow under the cap
      } else {
        c = ((x + y) / 10) % 2 ? Rgb(240, 196, 40) : Rgb(30, 30, 30);  // hazard stripes
      }
      tile.At(x, y) = c;
    }
  }
}

Picture Road() {
  Picture tile(kPeriod, 200);
  Ground(tile);
  Trees(tile);
  Track(tile);
  Picture road(2500, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 2500; ++x) road.At(x, y) = tile.At(x % kPeriod, y);
  return road;
}

// --- the panels: a dark display window over a metal strip ---

std::vector<Point> RoundedBar(double x0, double y0, double x1, double y1, double r, bool roundLeft) {
  std::vector<Point> points;
  if (roundLeft) {
    auto left = Arc(x0 + r, y0 + r, r, r, std::numbers::pi, 1.5 * std::numbers::pi, 8);
    auto low = Arc(x0 + r, y1 - r, r, r, 0.5 * std::numbers::pi, std::numbers::pi, 8);
    points.insert(points.end(), low.begin(), low.end());
    points.insert(points.end(), left.begin(), left.end());
  } else {
    points.push_back({x0, y1});
    points.push_back({x0, y0});
  }
  auto top = Arc(x1 - r, y0 + r, r, r, 1.5 * std::numbers::pi, 2 * std::numbers::pi, 8);
  auto bottom = Arc(x1 - r, y1 - r, r, r, 0, 0.5 * std::numbers::pi, 8);
  points.insert(points.end(), top.begin(), top.end());
  points.insert(points.end(), bottom.begin(), bottom.end());
  return points;
}

// `leds`: a row of lamps under the speed; otherwise two grooves, the same
// along the whole strip so that pieces laid side by side join up.
Picture Panel(int width, bool roundLeft, bool leds) {
  Picture pic(width, 30);
  const double w = width;
  Polygon(pic, RoundedBar(0, 0, w, 30, 8, roundLeft),
          Paint::Linear(0, 0, 0, 30, {{0, Rgb(216, 220, 230)}, {0.5, Rgb(120, 126, 138)}, {1, Rgb(172, 176, 188)}}));
  const double inset = roundLeft ? 3 : 0;
  Polygon(pic, RoundedBar(inset, 2.5, w - 3, 18, 6, roundLeft), Paint::Linear(0, 2.5, 0, 18, Rgb(12, 18, 36), Rgb(30, 46, 80)));
  Line(pic, inset + (roundLeft ? 5 : 0), 3.2, w - 9, 3.2, Rgb(0, 0, 0, 110), 1);
  if (leds) {
    for (int i = 0; i < 12; ++i) {
      const double t = i / 11.0, cx = 14 + i * (w - 28) / 11;
      const Rgba lamp = t < 0.5 ? Lerp(Rgb(60, 220, 90), Rgb(250, 220, 50), t * 2) : Lerp(Rgb(250, 220, 50), Rgb(240, 60, 40), t * 2 - 1);
      Disc(pic, cx, 23.5, 2.4, Rgb(40, 42, 50));
      Disc(pic, cx, 23.5, 1.7, lamp);
    }
  } else {
    for (double y : {22.0, 25.5}) {
      Line(pic, inset + 6, y, w - 8, y, Rgb(70, 74, 84), 1);
      Line(pic, inset + 6, y + 1, w - 8, y + 1, Rgb(220, 224, 232, 160), 1);
    }
  }
  return pic;
}

// --- the backdrop of the title and end screens ---

Picture Backdrop() {
  Picture pic(600, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 600; ++x)
      pic.At(x, y) = SampleStops({{0, Rgb(36, 26, 86)}, {0.6, Rgb(196, 78, 96)}, {1, Rgb(255, 172, 92)}}, y / 108.0);
  Disc(pic, 548, 70, 64, Paint::Radial(548, 70, 64, Rgb(255, 214, 140, 160), Rgb(255, 160, 90, 0)));
  Disc(pic, 548, 70, 26, Paint::Radial(541, 62, 32, Rgb(255, 246, 196), Rgb(255, 176, 84)));
  for (int x = 0; x < 600; ++x) {
    const double far = 82 + 10 * std::sin(x / 47.0 + 1) + 6 * std::sin(x / 19.0);
    const double near = 96 + 6 * std::sin(x / 61.0 + 2) + 3 * std::sin(x / 23.0 + 0.5);
    for (int y = 60; y < 112; ++y) {
      pic.At(x, y) = Lerp(pic.At(x, y), Rgb(112, 58, 112), Below(y, far));
      pic.At(x, y) = Lerp(pic.At(x, y), Rgb(58, 32, 74), Below(y, near));
    }
  }
  // The track in the evening light.
  for (int x = 0; x < 600; ++x)
    for (int y = 108; y < 154; ++y) {
      Rgba c = Lerp(Rgb(64, 58, 78), Rgb(44, 40, 58), FractalNoise(x / 3.0, y / 3.0, 2, 5));
      if (y < 112 || y >= 150) c = (x / 25) % 2 ? Rgb(236, 226, 220) : Rgb(204, 46, 52);
      if (y >= 129 && y < 131 && x % 60 < 30) c = Rgb(232, 220, 200);
      pic.At(x, y) = c;
    }
  for (int y = 154; y < 200; ++y)
    for (int x = 0; x < 600; ++x)
      pic.At(x, y) = y < 162 ? (((x / 8) + (y - 154) / 4) % 2 ? Rgb(24, 24, 28) : Rgb(240, 240, 240)) : Rgb(26, 24, 36);
  // Speed streaks behind the car, then the car itself at twice its size.
  for (int i = 0; i < 6; ++i) {
    const double y = 84 + i * 10, x0 = 8 + (i % 3) * 10;
    Line(pic, x0, y, x0 + 44 - (i % 2) * 12, y, Rgb(255, 240, 230, 120), 2);
  }
  pic.Paste(DrawCar(8).Downsampled(4), 62, 60);
  // The title; the shadow first.
  const double titleWidth = LettersWidth("QUIZ RACE", 48);
  const double tx = 300 - titleWidth / 2;
  Letters(pic, "QUIZ RACE", tx + 4, 16, 48, 8, Rgb(0, 0, 0, 110), 3, Rgb(0, 0, 0, 110));
  Letters(pic, "QUIZ RACE", tx, 12, 48, 8, Rgb(255, 214, 60), 3, Rgb(56, 20, 48));
  Letters(pic, "TYPE THE ANSWERS", 300 - LettersWidth("TYPE THE ANSWERS", 12) / 2, 72, 12, 2.2, Rgb(255, 255, 255), 1.6,
          Rgb(56, 20, 48));
  // Under the end screen's time panels, so only the title screen shows it.
  Letters(pic, "PRESS A KEY", 176, 175, 12, 2.2, Rgb(255, 214, 60), 1.4, Rgb(0, 0, 0));
  Letters(pic, "ESC TO QUIT", 590 - LettersWidth("ESC TO QUIT", 12), 175, 12, 2.2, Rgb(200, 200, 214), 1.4, Rgb(0, 0, 0));
  return pic;
}

void Generate(const std::filesystem::path& out) {
  // One folder: the game spells it "data" and "Data", and names resolve
  // without regard to case.
  const std::filesystem::path dir = out / "data";
  std::filesystem::create_directories(dir);
  WriteQuestions(dir / "m.txt");
  WriteBmp(dir / "1.bmp", Road());
  WriteBmp(dir / "3.bmp", Keyed(DrawCar(4).Downsampled(4), Rgb(92, 98, 104)));
  const Rgba wall = Rgb(52, 56, 64);
  WriteBmp(dir / "ttt.bmp", Keyed(Panel(150, true, true), wall));
  WriteBmp(dir / "tt.bmp", Keyed(Panel(90, true, false), wall));
  WriteBmp(dir / "ttp.bmp", Keyed(Panel(59, false, false), wall));
  WriteBmp(dir / "m.bmp", Backdrop());
}

}  // namespace

ASSET_GENERATOR("quizrace", Generate);

}  // namespace assets::quizrace

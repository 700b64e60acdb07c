#include "vantorisk_pieces.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "kit/draw.h"

namespace assets::vantorisk {

namespace {

// Pieces are drawn on a 200x200 canvas and shrunk fourfold for clean edges.
constexpr int kScale = 4;
constexpr int kCanvas = 50 * kScale;
constexpr double kMid = kCanvas / 2.0;
constexpr double kOutline = 11;  // stroke width on the canvas; half of it shows

using Outline = std::vector<Point>;

struct Style {
  Rgba edge;
  Paint body;
  Rgba detail;  // slits, eyes and other lines drawn inside the shape
};

Style StyleFor(bool white) {
  if (white) {
    return {Rgb(38, 30, 26),
            Paint::Linear(55, 0, 150, 0,
                          {{0, Rgb(236, 230, 214)}, {0.3, Rgb(255, 253, 245)}, {1, Rgb(190, 178, 156)}}),
            Rgb(60, 50, 44)};
  }
  return {Rgb(8, 6, 6),
          Paint::Linear(55, 0, 150, 0, {{0, Rgb(70, 64, 62)}, {0.3, Rgb(104, 98, 94)}, {1, Rgb(26, 22, 22)}}),
          Rgb(190, 182, 170)};
}

// A symmetric outline from the right half's points, given top to bottom as
// (distance from the axis, height).
Outline Turned(const std::vector<Point>& half) {
  Outline out;
  for (const Point& p : half) out.push_back({kMid + p.x, p.y});
  for (auto it = half.rbegin(); it != half.rend(); ++it) out.push_back({kMid - it->x, it->y});
  return out;
}

Outline Oval(double cx, double cy, double rx, double ry) {
  Outline o = Arc(cx, cy, rx, ry, 0, 2 * std::numbers::pi, 48);
  o.pop_back();
  return o;
}

// Each part is outlined and then filled, so a later part overlaps the one
// below it with a visible seam, as turned pieces have.
void Part(Picture& pic, const Outline& shape, const Style& s) {
  Stroke(pic, shape, s.edge, kOutline, true);
  Polygon(pic, shape, s.body);
}

void Foot(Picture& pic, const Style& s, double width) {
  Part(pic, Turned({{width - 6, 166}, {width, 171}, {width + 2, 178}, {width, 185}, {width - 4, 188}}), s);
}

void Collar(Picture& pic, const Style& s, double y, double rx, double ry = 6) {
  Part(pic, Oval(kMid, y, rx, ry), s);
}

// The turned body shared by bishop, queen and king: foot, tapering stem
// and the collars under the head, which sits above `top`.
void Body(Picture& pic, const Style& s, double foot, double top, double neck) {
  Foot(pic, s, foot);
  Part(pic, Turned({{neck, top}, {neck + 3, top + 18}, {neck + 10, top + 40}, {neck + 22, 156}, {46, 166}}), s);
  Collar(pic, s, 158, foot - 10, 6);
  Collar(pic, s, top + 5, 30, 7);
  Collar(pic, s, top - 5, neck + 7, 5);
}

void Pawn(Picture& pic, const Style& s) {
  Foot(pic, s, 52);
  Part(pic, Turned({{15, 96}, {18, 112}, {24, 132}, {34, 152}, {44, 166}}), s);
  Collar(pic, s, 160, 46, 6);
  Collar(pic, s, 102, 30, 7);
  Part(pic, Oval(kMid, 72, 26, 26), s);
}

void Rook(Picture& pic, const Style& s) {
  Foot(pic, s, 60);
  Part(pic, Turned({{31, 70}, {31, 120}, {34, 146}, {42, 160}, {50, 166}}), s);
  Collar(pic, s, 158, 50, 7);
  Collar(pic, s, 74, 40, 6);
  std::vector<Point> top = {{-46, 30}, {-28, 30}, {-28, 46}, {-9, 46}, {-9, 30}, {9, 30}, {9, 46},
                            {28, 46}, {28, 30}, {46, 30}, {46, 62}, {40, 70}, {-40, 70}, {-46, 62}};
  for (Point& p : top) p.x += kMid;
  Part(pic, top, s);
  Line(pic, kMid - 40, 62, kMid + 40, 62, s.detail, 3);
}

void Bishop(Picture& pic, const Style& s) {
  Body(pic, s, 56, 100, 13);
  // The mitre: a pointed egg from y 32 down to the collar.
  std::vector<Point> half;
  for (int i = 0; i <= 24; ++i) {
    double t = i / 24.0, y = 32 + t * 60, w;
    if (t < 0.55) w = 30 * std::pow(std::sin(std::numbers::pi / 2 * t / 0.55), 0.75);
    else w = 30 - 18 * std::pow((t - 0.55) / 0.45, 2);
    half.push_back({w, y});
  }
  Part(pic, Turned(half), s);
  Line(pic, kMid + 12, 46, kMid - 4, 66, s.detail, 5);
  Part(pic, Oval(kMid, 25, 8, 8), s);
}

void Queen(Picture& pic, const Style& s) {
  Body(pic, s, 58, 96, 15);
  // A crown of five points, each with a ball.
  Part(pic, Turned({{0, 38}, {9, 60}, {21, 40}, {30, 62}, {42, 44}, {34, 68}, {22, 86}}), s);
  Collar(pic, s, 70, 30, 5);
  for (Point tip : {Point{0, 34}, Point{21, 36}, Point{-21, 36}, Point{42, 40}, Point{-42, 40}})
    Part(pic, Oval(kMid + tip.x, tip.y, 6.5, 6.5), s);
}

void King(Picture& pic, const Style& s) {
  Body(pic, s, 58, 98, 16);
  Part(pic, Turned({{0, 42}, {16, 43}, {30, 47}, {38, 55}, {38, 64}, {30, 78}, {22, 88}}), s);
  Collar(pic, s, 70, 32, 5);
  std::vector<Point> cross = {{-6, 10},  {6, 10},   {6, 19},  {17, 19},  {17, 30},  {6, 30},
                              {6, 45},   {-6, 45},  {-6, 30}, {-17, 30}, {-17, 19}, {-6, 19}};
  for (Point& p : cross) p.x += kMid;
  Part(pic, cross, s);
}

void Knight(Picture& pic, const Style& s) {
  Foot(pic, s, 58);
  // A horse's head facing left: back of the neck, ears, forehead, muzzle,
  // jaw and chest.
  Outline head = {{150, 166}, {154, 134}, {150, 104}, {142, 78}, {130, 58}, {116, 42}, {112, 20},
                  {98, 34},   {84, 36},   {66, 46},   {52, 60},  {38, 80},  {30, 96},  {34, 108},
                  {46, 114},  {60, 110},  {74, 102},  {90, 98},  {84, 118}, {70, 140}, {58, 166}};
  Part(pic, head, s);
  Collar(pic, s, 160, 50, 6);
  Stroke(pic, {{124, 58}, {136, 80}, {143, 106}, {146, 134}}, s.detail, 4);  // mane
  Part(pic, Oval(84, 58, 5, 6), Style{s.detail, s.detail, s.detail});         // eye
  Disc(pic, 42, 96, 3.5, s.detail);                                          // nostril
  Line(pic, 46, 110, 62, 104, s.detail, 3);                                   // mouth
}

}  // namespace

Picture DrawPiece(Piece piece, bool white) {
  Picture big(kCanvas, kCanvas);
  Style s = StyleFor(white);
  switch (piece) {
    case Piece::Rook: Rook(big, s); break;
    case Piece::Bishop: Bishop(big, s); break;
    case Piece::Knight: Knight(big, s); break;
    case Piece::Queen: Queen(big, s); break;
    case Piece::Pawn: Pawn(big, s); break;
    case Piece::King: King(big, s); break;
  }
  return big.Downsampled(kScale);
}

}  // namespace assets::vantorisk

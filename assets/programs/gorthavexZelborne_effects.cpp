// Everything drawn in a fight besides the fighters and the stage: the
// sorcerer, the gnome, blood, the sorcerer's fire, the severed heads and
// their shadow, and A's last picture with the bell of Ashmere.
#include <cmath>
#include <string>
#include <vector>

#include "gorthavexZelborne.h"
#include "gorthavexZelborne_canvas.h"
#include "gorthavexZelborne_fighter.h"
#include "gorthavexZelborne_poses.h"
#include "kit/draw.h"

namespace assets::gorthavexZelborne {

namespace {

constexpr int kDetail = 4;

// Shapes in picture pixels on a canvas kDetail times larger, each with a
// one-pixel ink rim unless asked otherwise.
struct Pen {
  Picture& pic;
  double s = kDetail;
  void Blob(double x, double y, double rx, double ry, int colour, bool rim = true) {
    if (rim) Ellipse(pic, x * s, y * s, (rx + 1) * s, (ry + 1) * s, Fight(kInk));
    Ellipse(pic, x * s, y * s, rx * s, ry * s, Fight(colour));
  }
  void Bar(double x0, double y0, double x1, double y1, double w, int colour, bool rim = true) {
    if (rim) Line(pic, x0 * s, y0 * s, x1 * s, y1 * s, Fight(kInk), (w + 2) * s);
    Line(pic, x0 * s, y0 * s, x1 * s, y1 * s, Fight(colour), w * s);
  }
  void Shape(const std::vector<Point>& pts, int colour, bool rim = true) {
    std::vector<Point> p;
    for (Point q : pts) p.push_back({q.x * s, q.y * s});
    if (rim) Stroke(pic, p, Fight(kInk), 2 * s, true);
    Polygon(pic, p, Fight(colour));
  }
  void Dot(double x, double y, int colour) { Disc(pic, x * s, y * s, 0.62 * s, Fight(colour)); }
};

Picture Canvas(int w, int h) {
  Picture pic(w * kDetail, h * kDetail);
  pic.antialias = false;
  return pic;
}
Picture Finish(const Picture& big) { return ShrinkByMajority(big, kDetail); }

// ---- the sorcerer, drawn facing left (towards the player) ----

enum class Vorn { Conjure, Throw, Struck, Fading, Gone };

void Smoke(Pen& p, double x, double y, double r, int seed) {
  for (int i = 0; i < 7; ++i) {
    const double a = i * 0.9 + seed;
    p.Blob(x + std::cos(a) * r * 0.7, y + std::sin(a) * r * 0.5 - i * 0.8, r * 0.45, r * 0.38, i % 2 ? kStone : kSteel,
           false);
  }
}

Picture Sorcerer(Vorn v) {
  Picture big = Canvas(40, 80);
  Pen p{big};
  if (v == Vorn::Gone) {
    // Only his hat and a last wisp of smoke are left.
    Smoke(p, 22, 62, 9, 3);
    p.Shape({{12, 77}, {30, 77}, {27, 74}, {24, 62}, {34, 58}, {20, 70}, {15, 74}}, kCrimson);
    p.Bar(14, 75, 28, 75, 1.2, kGold, false);
    return Finish(big);
  }
  const double lean = v == Vorn::Struck ? 4 : 0;   // thrown back (to the right)
  const double sink = v == Vorn::Fading ? 14 : 0;  // melting into the floor
  // The robe, wide at the hem, with a gold hem and stars.
  const double top = 26 + sink;
  std::vector<Point> robe{{13 + lean, top}, {27 + lean, top}, {33, 77}, {7, 77}};
  p.Shape(robe, kCrimson);
  p.Shape({{18 + lean, top}, {24 + lean, top}, {27, 77}, {14, 77}}, kRed, false);
  p.Bar(8, 75.5, 32, 75.5, 1.5, kGold, false);
  p.Bar(20.5 + lean * 0.5, top + 2, 20.5, 74, 1.0, kGold, false);
  for (auto [x, y] : {std::pair{12.0, 50.0}, {26.0, 58.0}, {15.0, 66.0}, {29.0, 70.0}, {24.0, 44.0}})
    if (y > top + 2) p.Dot(x + lean * (77 - y) / 50, y, kGold);
  if (v == Vorn::Fading) {
    Smoke(p, 14, 66, 10, 1);
    Smoke(p, 27, 70, 9, 2);
  }
  // Arms: wide sleeves and pale hands.
  struct Arm {
    double sx, sy, hx, hy;
  };
  Arm front{14, top + 4, 6, top + 2}, back{26, top + 4, 31, top - 2};
  if (v == Vorn::Conjure) front = {14, top + 4, 9, top - 6}, back = {26, top + 4, 24, top - 8};
  if (v == Vorn::Throw) front = {14, top + 4, 1.5, top + 2}, back = {26, top + 4, 32, top - 6};
  if (v == Vorn::Struck) front = {15 + lean, top + 4, 8, top - 10}, back = {27 + lean, top + 4, 35, top - 8};
  if (v == Vorn::Fading) front = {15, top + 4, 10, top - 4}, back = {26, top + 4, 31, top - 3};
  for (const Arm& a : {back, front}) {
    p.Bar(a.sx, a.sy, a.hx, a.hy, 4.6, &a == &back ? kCrimson : kRed);
    p.Blob(a.hx, a.hy, 1.8, 1.8, kSkin);
  }
  // Head: face to the left, glowing eye, long beard, tall crooked hat.
  const double hx = 19 + lean, hy = top - 5;
  p.Blob(hx, hy, 4.2, 4.6, kSkin);
  p.Blob(hx - 4, hy + 0.5, 1.2, 1.0, kSkin, false);
  std::vector<Point> beard{{hx - 4, hy + 1}, {hx + 3, hy + 1}, {hx + 2, hy + 15}, {hx - 1, hy + 19}, {hx - 4, hy + 10}};
  p.Shape(beard, kWhite);
  p.Bar(hx - 1, hy + 4, hx, hy + 14, 0.8, kSteel, false);
  p.Dot(hx - 1.8, hy - 0.8, v == Vorn::Struck ? kInk : kAccent);
  std::vector<Point> hat{{hx - 8, hy - 3}, {hx + 8, hy - 3}, {hx + 4, hy - 8}, {hx + 6, hy - 15}, {hx + 12, hy - 19},
                         {hx + 3, hy - 17}, {hx - 2, hy - 9}};
  if (v == Vorn::Struck) hat = {{hx - 6, hy - 4}, {hx + 9, hy - 2}, {hx + 7, hy - 8}, {hx + 13, hy - 12}, {hx + 16, hy - 18},
                                {hx + 6, hy - 14}, {hx - 1, hy - 9}};
  p.Shape(hat, kCrimson);
  p.Bar(hx - 6.5, hy - 4.2, hx + 6.5, hy - 4.2, 1.3, kGold, false);
  p.Dot(hx + 1, hy - 7, kGold);
  // Magic: an orb between the raised hands, or the spark of a throw.
  if (v == Vorn::Conjure) {
    p.Blob(16, top - 10, 3.2, 3.2, kAccent);
    p.Dot(15.4, top - 10.6, kWhite);
  }
  if (v == Vorn::Throw) {
    for (int i = 0; i < 6; ++i) {
      const double a = i * 1.047;
      p.Bar(1.5, top + 2, 1.5 + 3.6 * std::cos(a), top + 2 + 3.6 * std::sin(a), 0.9, kAccent, false);
    }
  }
  if (v == Vorn::Struck) {
    for (int i = 0; i < 5; ++i) p.Dot(6 + i * 3.5, top - 14 + (i % 2) * 3, kAccent);
  }
  return Finish(big);
}

// ---- the gnome who clears the stage, walking right ----

Picture Gnome(int step) {
  Picture big = Canvas(24, 32);
  Pen p{big};
  const double swing = step == 1 ? 3.5 : -1.0;
  // Legs and boots.
  p.Bar(10, 22, 10 - swing, 28.5, 2.6, kUmber);
  p.Bar(13, 22, 13 + swing, 28.5, 2.6, kRoyal);
  p.Blob(10 - swing + 0.8, 29.5, 2.2, 1.2, kUmber);
  p.Blob(13 + swing + 0.8, 29.5, 2.2, 1.2, kLeather);
  // Coat, belt, the spade on his shoulder.
  p.Bar(3, 26, 20, 6, 1.2, kLeather);
  p.Shape({{4.5, 26}, {2, 30}, {5.5, 29}}, kSteel);
  p.Shape({{7, 12}, {16, 12}, {18, 23}, {5, 23}}, kPine);
  p.Bar(6, 19, 17, 19, 1.2, kLeather, false);
  p.Dot(12, 19, kGold);
  p.Bar(15, 14, 19, 9 + (step == 1 ? 0 : 1), 2.0, kPine);
  p.Blob(19, 9 + (step == 1 ? 0 : 1), 1.4, 1.4, kSkin);
  // Head: big nose, white beard, tall red cap.
  p.Blob(12, 10, 3.6, 3.4, kSkin);
  p.Shape({{8.5, 10}, {16.5, 10}, {15, 17}, {12, 19.5}, {9, 16}}, kWhite);
  p.Blob(15.6, 10.6, 1.6, 1.4, kSkin);
  p.Dot(13.6, 8.6, kInk);
  p.Shape({{7.5, 8}, {17, 8}, {12, 0.8}, {9, 2}}, kRed);
  p.Bar(8, 7.6, 16.5, 7.6, 1.0, kCrimson, false);
  return Finish(big);
}

// ---- blood and fire, matched to the screen's colours when loaded ----

Picture Blood() {
  Picture big = Canvas(16, 12);
  Pen p{big};
  const struct {
    double x, y, r;
  } drops[] = {{7, 6, 2.6}, {11, 4, 1.5}, {4, 3, 1.3}, {12.5, 8.5, 1.2}, {3, 8, 1.0}, {8.5, 1.6, 0.9}, {14, 2.5, 0.8}};
  for (auto d : drops) p.Blob(d.x, d.y, d.r, d.r * 0.9, kCrimson, false);
  for (auto d : drops) p.Blob(d.x - 0.3, d.y - 0.3, d.r * 0.6, d.r * 0.55, kRed, false);
  p.Dot(6.3, 5.2, kWhite);
  return Finish(big);
}

Picture Fire(bool flare) {
  const int w = flare ? 20 : 16, h = flare ? 14 : 12;
  Picture big = Canvas(w, h);
  Pen p{big};
  const double cy = h / 2.0, r = flare ? 4.6 : 3.8;
  // Flying left: the tail streams to the right.
  for (int i = 4; i >= 1; --i) p.Blob(r + 1 + i * 2.4, cy + (i % 2 ? 0.8 : -0.8), r * (1 - i * 0.17), r * 0.8 * (1 - i * 0.17), kRed, false);
  p.Blob(r + 1, cy, r, r * 0.9, kRed);
  p.Blob(r + 1.2, cy, r * 0.7, r * 0.62, kGold, false);
  p.Blob(r + 1, cy - 0.3, r * 0.38, r * 0.34, kWhite, false);
  if (flare)
    for (int i = 0; i < 6; ++i) {
      const double a = i * 1.047 + 0.5;
      p.Bar(r + 1 + std::cos(a) * r, cy + std::sin(a) * r, r + 1 + std::cos(a) * (r + 2.2), cy + std::sin(a) * (r + 2.2), 0.8,
            kGold, false);
    }
  return Finish(big);
}

// ---- severed heads and their shadow ----

Picture Shadow() {
  Picture big = Canvas(16, 5);
  Pen p{big};
  p.Blob(8, 2.5, 6.8, 1.8, kInk, false);
  return Finish(big);
}

// ---- the end: A lifts the bell of Ashmere ----

Picture Victory() {
  Pose pose = FindPose("vainqueur3").pose;
  pose.grip = Grip::None;
  pose.handNear = {29, 13};
  pose.handFar = {8, 15};
  pose.elbowNear = 1;
  pose.elbowFar = -1;
  pose.looseGrip = {4, 51};
  pose.sword = 2;
  pose.view = View::Front;
  pose.face = Face::Shout;
  Picture big = DrawFighter(pose, Fighter::A, 40, kDetail, false);
  Pen p{big};
  // The bell hangs from the raised fist, ringing.
  const double cx = 29.5, top = 14;
  p.Shape({{cx - 6.5, top + 11}, {cx + 6.5, top + 11}, {cx + 5, top + 8}, {cx + 4, top + 3}, {cx, top + 0.5},
           {cx - 4, top + 3}, {cx - 5, top + 8}},
          kGold);
  p.Bar(cx - 3.2, top + 8, cx - 1.6, top + 3, 0.8, kWhite, false);
  p.Bar(cx - 6, top + 10.4, cx + 6, top + 10.4, 1.0, kLeather, false);
  p.Blob(cx + 0.5, top + 12.2, 1.3, 1.1, kGold);
  for (int i = 0; i < 3; ++i) {
    p.Bar(cx + 8 + i * 1.2, top + 3 - i * 2.5, cx + 9.5 + i * 1.2, top + 2 - i * 2.5, 0.6, kAccent, false);
    p.Bar(cx - 8 - i * 1.2, top + 3 - i * 2.5, cx - 9.5 - i * 1.2, top + 2 - i * 2.5, 0.6, kAccent, false);
  }
  return Finish(big);
}

}  // namespace

void WriteEffectPictures(const std::filesystem::path& dir) {
  const std::filesystem::path sprites = dir / "sprites";
  const Vorn poses[] = {Vorn::Conjure, Vorn::Throw, Vorn::Struck, Vorn::Fading, Vorn::Gone};
  for (int i = 0; i < 5; ++i)
    WriteFightGif(sprites / ("vorn" + std::to_string(i + 1) + ".gif"), Sorcerer(poses[i]), true);
  WriteFightGif(sprites / "gnome1.gif", Gnome(1), true);
  WriteFightGif(sprites / "gnome2.gif", Gnome(2), true);
  WriteFightGif(sprites / "sang.gif", Blood(), true);
  WriteFightGif(sprites / "feu1.gif", Fire(false), true);
  WriteFightGif(sprites / "feu2.gif", Fire(true), true);
  for (Fighter who : {Fighter::A, Fighter::B}) {
    const std::filesystem::path folder = dir / (who == Fighter::A ? "spritesA" : "spritesB");
    for (int n = 1; n <= 6; ++n)
      WriteFightGif(folder / ("tetedecap" + std::to_string(n) + ".gif"),
                    ShrinkByMajority(DrawSeveredHead(who, (n - 1) * 60.0, 18, kDetail), kDetail), true);
  }
  WriteFightGif(dir / "spritesA" / "teteombre.gif", Shadow(), true);
  WriteFightGif(dir / "spritesA" / "gagne.gif", Victory(), true);
}

}  // namespace assets::gorthavexZelborne

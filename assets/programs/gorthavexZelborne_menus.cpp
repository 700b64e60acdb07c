// The screens outside a fight: window icon, title, main menu with its seven
// choices, the stage, music and display choices drawn over it, the credits
// picture, and the pictures of the three controls pages. All are matched to
// the menu screen's default palette, so each is drawn in colours it has.
#include <cmath>
#include <string>
#include <vector>

#include "gorthavexZelborne.h"
#include "gorthavexZelborne_canvas.h"
#include "gorthavexZelborne_fighter.h"
#include "gorthavexZelborne_font.h"
#include "gorthavexZelborne_poses.h"
#include "gorthavexZelborne_stages.h"
#include "kit/draw.h"
#include "kit/noise.h"

namespace assets::gorthavexZelborne {

namespace {

constexpr double kPi = 3.14159265358979;

// Where the program puts the small pictures, and the room the texts leave.
constexpr int kPopupW = 174, kPopupH = 108;     // at (73, 85)
constexpr int kCreditsW = 160, kCreditsH = 184;  // texts from column 21 and on row 24
constexpr int kPlayerW = 40, kPlayerH = 88;      // at (0, -16) and (280, -16); texts from row 10
constexpr int kDiagramW = 108, kDiagramH = 120;  // at (100, 40), between the labels

const Rgba kGoldLight = Rgb(255, 236, 140), kGoldDark = Rgb(196, 112, 20), kInkBrown = Rgb(40, 20, 8);

Paint GoldPaint(double top, double height) {
  return Paint::Linear(0, top, 0, top + height, {{0, kGoldLight}, {0.55, Rgb(250, 196, 60)}, {1, kGoldDark}});
}

TextStyle Style(double unit, double weight, double rim, Rgba rimColour = Rgb(24, 10, 4)) {
  TextStyle s;
  s.unit = unit;
  s.weight = weight;
  s.rim = rim;
  s.rimColour = rimColour;
  return s;
}

// A stone wall of blocks, darker towards the edges.
void StoneWall(Picture& pic, uint32_t seed) {
  const int w = pic.Width(), h = pic.Height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int row = y / 20, by = y % 20;
      const int bx = (x + (row % 2) * 24) % 48;
      const double n = FractalNoise(x / 12.0, y / 12.0, 4, seed);
      const double vignette = std::hypot((x - w / 2.0) / w, (y - h / 2.0) / h);
      double v = 0.35 + 0.4 * n - vignette * 0.5;
      if (by == 0 || bx == 0) v = 0.05;
      else if (by == 1 || bx == 1) v += 0.15;
      v = std::clamp(v, 0.0, 1.0);
      pic.At(x, y) = Lerp(Rgb(18, 12, 14), Rgb(120, 104, 96), v);
    }
}

// A framed panel: gold rim, dark inside with a soft glow.
void Panel(Picture& pic, double x, double y, double w, double h) {
  Rect(pic, x, y, w, h, Rgb(20, 8, 4));
  Rect(pic, x + 1, y + 1, w - 2, h - 2, Paint::Linear(0, y, 0, y + h, kGoldLight, kGoldDark));
  Rect(pic, x + 3, y + 3, w - 6, h - 6, Rgb(20, 8, 4));
  Rect(pic, x + 4, y + 4, w - 8, h - 8,
       Paint::Radial(x + w / 2, y + h / 3, w * 0.7, Rgb(84, 28, 20), Rgb(30, 10, 10)));
  for (double cx : {x + 3, x + w - 3})
    for (double cy : {y + 3, y + h - 3}) {
      Disc(pic, cx, cy, 3, Rgb(20, 8, 4));
      Disc(pic, cx, cy, 2, kGoldLight);
    }
}

// A numbered gold medallion.
void Medallion(Picture& pic, double cx, double cy, const std::string& digit) {
  Disc(pic, cx, cy, 8, Rgb(20, 8, 4));
  Disc(pic, cx, cy, 7, Paint::Linear(0, cy - 7, 0, cy + 7, kGoldLight, kGoldDark));
  Disc(pic, cx, cy, 5, Paint::Radial(cx - 1, cy - 1, 6, Rgb(170, 30, 20), Rgb(90, 10, 10)));
  DrawTextCentred(pic, digit, cx, cy - 4.2, Style(1.4, 1.4, 0.8), Rgb(255, 250, 230));
}

// A fight picture drawn for the menus: the fighter in smooth edges at twice
// the sprite size (or as the sprite itself at scale 1).
Picture SmoothFighter(const std::string& pose, Fighter who, int scale, bool facingLeft) {
  const NamedPose& p = FindPose(pose);
  Pose pz = p.pose;
  pz.mirror = facingLeft != pz.mirror;
  return DrawFighter(pz, who, p.width, 4 * scale, true).Downsampled(4);
}

Picture Title() {
  Picture pic(320, 200);
  // Dusk: a deep sky burning down to the horizon, a low sun.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const double t = y / 150.0;
      pic.At(x, y) = SampleStops({{0, Rgb(16, 8, 40)}, {0.45, Rgb(72, 20, 70)}, {0.8, Rgb(190, 60, 40)}, {1, Rgb(250, 170, 60)}},
                                 std::clamp(t, 0.0, 1.0));
    }
  Disc(pic, 160, 138, 34, Paint::Radial(160, 138, 34, Rgb(255, 240, 170), Rgb(250, 150, 40)));
  for (int layer = 0; layer < 2; ++layer) {
    std::vector<Point> ridge{{0, 200}};
    for (int x = 0; x <= 320; x += 4) {
      const double h = layer == 0 ? 120 + 24 * FractalNoise(x / 50.0, 1, 4, 81) : 146 + 16 * FractalNoise(x / 36.0, 2, 4, 82);
      ridge.push_back({static_cast<double>(x), h});
    }
    ridge.push_back({320, 200});
    Polygon(pic, ridge, layer == 0 ? Rgb(70, 26, 60) : Rgb(36, 12, 32));
  }
  Rect(pic, 0, 176, 320, 24, Rgb(20, 6, 16));
  // The two fighters crossing blades.
  Pose guard = FindPose("debout").pose;
  guard.handNear = {29, 33};
  guard.sword = 128;
  guard.ankleNear = {31, 76};
  guard.ankleFar = {6, 76};
  guard.hip = {18, 48};
  Picture a = DrawFighter(guard, Fighter::A, 56, 8, true).Downsampled(4);
  guard.mirror = true;
  Picture b = DrawFighter(guard, Fighter::B, 56, 8, true).Downsampled(4);
  pic.Paste(a, 52, 36);
  pic.Paste(b, 156, 36);
  // A spark where the blades meet.
  for (int i = 0; i < 8; ++i) {
    const double a2 = i * kPi / 4;
    const double len = i % 2 ? 6 : 11;
    Line(pic, 160, 72, 160 + len * std::cos(a2), 72 + len * std::sin(a2), Rgb(255, 250, 200), i % 2 ? 1 : 1.6);
  }
  Disc(pic, 160, 72, 3, Rgb(255, 255, 230));
  // The name.
  DrawTextCentred(pic, "GORTHAVEX", 160, 8, Style(4.0, 3.4, 1.8), GoldPaint(8, 24));
  DrawTextCentred(pic, "ZELBORNE", 160, 40, Style(1.8, 1.5, 1.0),
                  Paint::Linear(0, 40, 0, 51, Rgb(240, 244, 255), Rgb(150, 160, 190)));
  DrawTextCentred(pic, "PRESS ANY KEY", 160, 186, Style(1.1, 1.0, 0.7), Rgb(250, 210, 150));
  return pic;
}

Picture MainMenu() {
  Picture pic(320, 200);
  StoneWall(pic, 91);
  DrawTextCentred(pic, "GORTHAVEX", 160, 7, Style(2.6, 2.2, 1.4), GoldPaint(7, 16));
  DrawTextCentred(pic, "ZELBORNE", 160, 29, Style(1.2, 1.1, 0.8), Rgb(220, 224, 240));
  // A parchment scroll with the seven choices.
  const double x0 = 52, y0 = 47, w = 216, h = 149;
  Rect(pic, x0 - 2, y0 - 2, w + 4, h + 4, Rgb(30, 16, 8));
  for (int y = static_cast<int>(y0); y < y0 + h; ++y)
    for (int x = static_cast<int>(x0); x < x0 + w; ++x) {
      const double n = FractalNoise(x / 14.0, y / 14.0, 4, 92);
      const double edge = std::min({x - x0, x0 + w - x, y - y0, y0 + h - y}) / 14.0;
      const double v = std::clamp(0.55 + 0.35 * n - 0.6 * std::max(0.0, 1 - edge), 0.0, 1.0);
      pic.At(x, y) = Lerp(Rgb(120, 72, 30), Rgb(240, 216, 160), v);
    }
  for (double cy : {y0 - 1, y0 + h + 1}) {
    Ellipse(pic, 160, cy, w / 2 + 8, 5, Rgb(30, 16, 8));
    Ellipse(pic, 160, cy, w / 2 + 7, 4, Paint::Linear(0, cy - 4, 0, cy + 4, Rgb(200, 140, 80), Rgb(90, 50, 20)));
  }
  const char* items[] = {"ONE PLAYER", "TWO PLAYERS", "MUSIC - DISPLAY", "CONTROLS", "STORY", "CREDITS", "QUIT"};
  for (int i = 0; i < 7; ++i) {
    const double cy = y0 + 13 + i * 20.5;
    Medallion(pic, 84, cy, std::to_string(i + 1));
    DrawText(pic, items[i], 100, cy - 5.4, Style(1.8, 1.7, 0.6, Rgb(120, 80, 40)), Rgb(48, 20, 8));
  }
  // Crossed swords on either side of the title.
  for (double sx : {-1.0, 1.0}) {
    const double cx = 160 + sx * 128;
    Line(pic, cx - 12, 30, cx + 12, 6, kInkBrown, 4);
    Line(pic, cx + 12, 30, cx - 12, 6, kInkBrown, 4);
    Line(pic, cx - 12, 30, cx + 12, 6, Rgb(220, 226, 236), 2);
    Line(pic, cx + 12, 30, cx - 12, 6, Rgb(220, 226, 236), 2);
    Line(pic, cx - 9, 22, cx - 3, 28, Rgb(250, 196, 60), 2.4);
    Line(pic, cx + 9, 22, cx + 3, 28, Rgb(250, 196, 60), 2.4);
  }
  return pic;
}

// A thumbnail of a stage in its own accent colour.
Picture StageThumbnail(const std::string& name, Rgba accent, int w, int h) {
  Picture whole = DrawStage(name).whole;
  for (int y = 0; y < whole.Height(); ++y)
    for (int x = 0; x < whole.Width(); ++x)
      if (whole.At(x, y) == Fight(kAccent)) whole.At(x, y) = accent;
  return whole.Resized(w, h);
}

Picture StagePopup() {
  Picture pic(kPopupW, kPopupH);
  Panel(pic, 0, 0, kPopupW, kPopupH);
  DrawTextCentred(pic, "BATTLEFIELD", kPopupW / 2.0, 8, Style(1.6, 1.6, 0.9), GoldPaint(8, 10));
  struct Choice {
    const char* stage;
    Rgba accent;
    const char* label;
    double x;
  };
  for (const Choice& c : {Choice{"plaine", Rgb(255, 0, 255), "PLAIN", 12}, Choice{"trone", Rgb(0, 255, 255), "THRONE", 92}}) {
    Rect(pic, c.x - 2, 24, 74, 48, Rgb(20, 8, 4));
    Rect(pic, c.x - 1, 25, 72, 46, kGoldDark);
    pic.Paste(StageThumbnail(c.stage, c.accent, 70, 44), static_cast<int>(c.x), 26);
    const std::string digit = c.stage == std::string("plaine") ? "1" : "2";
    Medallion(pic, c.x + 8, 82, digit);
    DrawText(pic, c.label, c.x + 19, 77, Style(1.5, 1.4, 0.8), Rgb(250, 236, 200));
  }
  Medallion(pic, 62, 98, "6");
  DrawText(pic, "BACK", 74, 93.5, Style(1.5, 1.4, 0.8), Rgb(250, 236, 200));
  return pic;
}

// A two-choice panel with a small emblem drawn by `emblem`.
Picture ChoicePopup(const char* title, const char* one, const char* two, void (*emblem)(Picture&, double, double)) {
  Picture pic(kPopupW, kPopupH);
  Panel(pic, 0, 0, kPopupW, kPopupH);
  DrawTextCentred(pic, title, kPopupW / 2.0, 9, Style(2.0, 1.8, 1.0), GoldPaint(9, 12));
  emblem(pic, kPopupW / 2.0, 44);
  Medallion(pic, 30, 72, "1");
  DrawText(pic, one, 44, 67, Style(1.6, 1.5, 0.8), Rgb(250, 236, 200));
  Medallion(pic, 30, 92, "2");
  DrawText(pic, two, 44, 87, Style(1.6, 1.5, 0.8), Rgb(250, 236, 200));
  return pic;
}

void LuteEmblem(Picture& pic, double cx, double cy) {
  // Two beamed notes.
  for (double dx : {-8.0, 8.0}) {
    Ellipse(pic, cx + dx - 3, cy + 6, 4.5, 3.4, Rgb(20, 8, 4));
    Ellipse(pic, cx + dx - 3, cy + 6, 3.5, 2.4, kGoldLight);
    Line(pic, cx + dx, cy + 6, cx + dx, cy - 9, kGoldLight, 1.6);
  }
  Line(pic, cx - 8, cy - 9, cx + 8, cy - 11, kGoldLight, 3);
}

void ScreenEmblem(Picture& pic, double cx, double cy) {
  Rect(pic, cx - 16, cy - 11, 32, 21, Rgb(20, 8, 4));
  Rect(pic, cx - 15, cy - 10, 30, 19, kGoldDark);
  Rect(pic, cx - 13, cy - 8, 26, 15, Paint::Linear(0, cy - 8, 0, cy + 7, Rgb(80, 130, 220), Rgb(40, 60, 140)));
  Rect(pic, cx - 4, cy + 10, 8, 3, kGoldDark);
  Rect(pic, cx - 9, cy + 13, 18, 2, kGoldLight);
}

Picture Credits() {
  Picture pic(kCreditsW, kCreditsH);
  for (int y = 0; y < kCreditsH; ++y)
    for (int x = 0; x < kCreditsW; ++x) pic.At(x, y) = Lerp(Rgb(8, 10, 36), Rgb(40, 24, 60), y / double(kCreditsH));
  for (int i = 0; i < 60; ++i) {
    const double x = FractalNoise(i * 1.7, 3, 1, 101) * kCreditsW * 1.6 - kCreditsW * 0.3;
    const double y = FractalNoise(i * 2.3, 9, 1, 102) * 120 * 1.6 - 20;
    if (x > 0 && y > 0 && x < kCreditsW && y < 120) Disc(pic, x, y, 0.5 + (i % 3) * 0.25, Rgb(230, 230, 255));
  }
  // A crescent moon.
  Disc(pic, 118, 34, 16, Rgb(250, 240, 200));
  Disc(pic, 126, 29, 14, Lerp(Rgb(8, 10, 36), Rgb(40, 24, 60), 29 / double(kCreditsH)));
  // A hill and the hero, proud on his blade.
  Ellipse(pic, 80, 196, 110, 36, Rgb(24, 14, 26));
  Picture hero = SmoothFighter("vainqueur1", Fighter::A, 2, false);
  pic.Paste(hero, 30, 22);
  DrawTextCentred(pic, "ZB", 20, 4, Style(1.5, 1.4, 0.9), GoldPaint(4, 9));
  return pic;
}

// The controls pages: a compass of eight gold arrows whose tips point at
// the labels round the picture, and a stick (with the attack button lit on
// the fighting page) in the middle.
Picture Diagram(bool fighting) {
  Picture pic(kDiagramW, kDiagramH, Rgb(0, 0, 0));
  const double cx = 60, cy = 58;
  Disc(pic, cx, cy, 31, Rgb(60, 50, 46));
  Circle(pic, cx, cy, 30, Rgb(150, 130, 110), 2);
  Circle(pic, cx, cy, 26, Rgb(30, 24, 22), 1);
  const Point tips[8] = {{60, 3}, {100, 18}, {104, 58}, {98, 98}, {60, 116}, {18, 98}, {6, 58}, {24, 20}};
  for (Point tip : tips) {
    const double dx = tip.x - cx, dy = tip.y - cy, len = std::hypot(dx, dy);
    const double ux = dx / len, uy = dy / len;
    const Point start{cx + ux * 14, cy + uy * 14};
    const Point base{tip.x - ux * 7, tip.y - uy * 7};
    Line(pic, start.x, start.y, base.x, base.y, Rgb(40, 20, 8), 5);
    Line(pic, start.x, start.y, base.x, base.y, Paint::Linear(start.x, start.y, base.x, base.y, kGoldDark, kGoldLight), 3);
    const std::vector<Point> head{{tip.x, tip.y}, {base.x - uy * 5, base.y + ux * 5}, {base.x + uy * 5, base.y - ux * 5}};
    Stroke(pic, head, Rgb(40, 20, 8), 2, true);
    Polygon(pic, head, kGoldLight);
  }
  // The stick.
  Ellipse(pic, cx, cy + 8, 12, 6, Rgb(20, 20, 24));
  Ellipse(pic, cx, cy + 7, 11, 5, Rgb(90, 90, 100));
  Line(pic, cx, cy + 6, cx, cy - 6, Rgb(20, 20, 24), 4);
  Line(pic, cx, cy + 6, cx, cy - 6, Rgb(180, 180, 190), 2);
  Disc(pic, cx, cy - 8, 6, Rgb(20, 8, 4));
  Disc(pic, cx, cy - 8, 5, Paint::Radial(cx - 2, cy - 10, 6, Rgb(255, 120, 100), Rgb(160, 20, 20)));
  if (fighting) {
    // The attack button, lit, and a blade across the compass.
    Disc(pic, cx + 14, cy + 10, 5, Rgb(20, 8, 4));
    Disc(pic, cx + 14, cy + 10, 4, Paint::Radial(cx + 13, cy + 9, 5, Rgb(255, 250, 180), Rgb(240, 170, 20)));
    Line(pic, cx - 20, cy + 20, cx - 7, cy + 7, Rgb(20, 20, 24), 3.5);
    Line(pic, cx - 20, cy + 20, cx - 7, cy + 7, Rgb(220, 226, 236), 1.8);
    Line(pic, cx - 20, cy + 12, cx - 12, cy + 20, kGoldLight, 2);
  }
  return pic;
}

// One fighter as on the sprite sheet, standing on a dark ledge: the top 16
// rows fall above the screen.
Picture PlayerPortrait(Fighter who) {
  Picture pic(kPlayerW, kPlayerH, Rgb(0, 0, 0));
  Picture sprite = FighterPicture(FindPose("debout"), who);
  if (who == Fighter::B) sprite = Mirrored(sprite);
  Rect(pic, 0, 84, kPlayerW, 4, Rgb(60, 50, 46));
  Rect(pic, 0, 84, kPlayerW, 1, Rgb(150, 130, 110));
  pic.Paste(sprite, 0, 6);
  return pic;
}

Picture Icon() {
  Picture pic(32, 32, Rgb(0, 0, 0));
  for (double sx : {-1.0, 1.0}) {
    Line(pic, 16 - sx * 13, 28, 16 + sx * 12, 3, Rgb(20, 20, 24), 4);
    Line(pic, 16 - sx * 13, 28, 16 + sx * 12, 3, Rgb(220, 226, 236), 2);
    Line(pic, 16 - sx * 13, 22, 16 - sx * 7, 28, kGoldLight, 2.4);
  }
  std::vector<Point> shield{{8, 9}, {24, 9}, {24, 18}, {16, 28}, {8, 18}};
  Stroke(pic, shield, Rgb(20, 8, 4), 3, true);
  Polygon(pic, shield, Paint::Linear(0, 9, 0, 28, Rgb(220, 50, 30), Rgb(120, 10, 10)));
  Stroke(pic, shield, kGoldLight, 1.2, true);
  DrawTextCentred(pic, "Z", 16, 12.5, Style(1.5, 1.5, 0.7), kGoldLight);
  return pic;
}

}  // namespace

void WriteMenuPictures(const std::filesystem::path& dir) {
  const std::filesystem::path menu = dir / "menu";
  WriteMenuGif(menu / "icone.gif", Icon());
  WriteMenuGif(menu / "titre.gif", Title());
  WriteMenuGif(menu / "menu.gif", MainMenu());
  WriteMenuGif(menu / "stage.gif", StagePopup());
  WriteMenuGif(menu / "music.gif", ChoicePopup("MUSIC", "OFF", "ON", LuteEmblem));
  WriteMenuGif(menu / "display.gif", ChoicePopup("DISPLAY", "FULL SCREEN", "WINDOW", ScreenEmblem));
  WriteMenuPng(menu / "team.png", Credits());
  WriteMenuPng(menu / "playerA.png", PlayerPortrait(Fighter::A), false);
  WriteMenuPng(menu / "playerB.png", PlayerPortrait(Fighter::B), false);
  WriteMenuGif(menu / "controls1.gif", Diagram(false));
  WriteMenuGif(menu / "controls2.gif", Diagram(true));
}

}  // namespace assets::gorthavexZelborne

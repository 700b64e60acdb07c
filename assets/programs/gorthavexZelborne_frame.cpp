/*
 * Paints the 320x56 top strip of the fight stage in fight-palette indices and cuts the snake
 * sprites from it. FrameWithSnakes lays down the status band, then the stone lintel with its score
 * plaque, then optional ivy, then both snakes, each layer covering the one before. PaintStageFrame
 * pastes that strip with the snakes resting. WriteSnakePictures builds the strip once per snake
 * pose and crops the snake boxes out of it.
 */
#include "gorthavexZelborne_frame.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "gorthavexZelborne_canvas.h"
#include "kit/draw.h"
#include "kit/noise.h"

namespace assets::gorthavexZelborne {

namespace {

void Box(Picture& pic, int x, int y, int w, int h, int index) { FillRect(pic, x, y, w, h, Fight(index)); }

// 5x7 glyphs, '#' for ink.
struct Glyph {
  char c;
  std::array<const char*, 7> rows;
};
// Only capitals and digits have glyphs; each row string is five columns read left to right.
constexpr Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
};

const Glyph* FindGlyph(char c) {
  for (const Glyph& g : kGlyphs)
    if (g.c == c) return &g;
  return nullptr;
}

// ---- the status band ----

void PaintBand(Picture& pic) {
  Box(pic, 0, 0, 320, 16, kInk);
  // Six life blocks a side, one per text cell of row 1.
  for (int first : {2, 34})
    for (int col = first; col < first + 6; ++col) {
      // Text columns count from 1 and are 8 pixels wide, so column 2 starts at x 8 and column 39
      // at 304. Each 6x6 block has a crimson lower third and a three-pixel highlight.
      const int x = (col - 1) * 8;
      Box(pic, x + 1, 1, 6, 6, kRed);
      Box(pic, x + 1, 5, 6, 2, kCrimson);
      SetFight(pic, x + 2, 2, kWhite);
      SetFight(pic, x + 3, 2, kSkin);
      SetFight(pic, x + 2, 3, kSkin);
    }
  // Gold rails under the bars and round the title.
  for (int x0 : {6, 262}) {
    Box(pic, x0, 9, 52, 1, kGold);
    Box(pic, x0, 10, 52, 1, kLeather);
  }
  const char* title = "GORTHAVEX";
  const int w = PixelTextWidth(title);
  // "GORTHAVEX" has 9 glyphs, so w is 53 and tx is 134, which centres the title on x 160.
  const int tx = 160 - w / 2;
  Box(pic, tx - 10, 2, w + 20, 1, kLeather);
  Box(pic, tx - 10, 12, w + 20, 1, kLeather);
  PixelText(pic, tx, 4, title, kGold, kLeather);
  for (int x : {tx - 7, tx + w + 5}) {
    SetFight(pic, x, 7, kGold);
    SetFight(pic, x + 1, 6, kGold);
    SetFight(pic, x + 1, 8, kGold);
    SetFight(pic, x + 2, 7, kGold);
  }
}

// ---- the lintel ----

int StoneAt(int x, int y) {
  // Blocks 40 wide, rows offset by half a block; bevelled edges.
  const int row = y < 36 ? 0 : 1;
  // There are two courses, y 21 to 35 and y 36 to 50, and the lower one is shifted 20 pixels. At x
  // 20, y 40 that gives bx 0, a joint, while the upper course at that x gives bx 20, an interior
  // pixel.
  const int top = row == 0 ? 21 : 36, bottom = row == 0 ? 35 : 50;
  const int shift = row == 0 ? 0 : 20;
  const int bx = ((x + shift) % 40 + 40) % 40;
  // The tests run in order, so at a corner the dark joint wins over the light bevel just inside
  // it.
  if (bx == 0 || y == top) return kUmber;
  if (bx == 1 || y == top + 1) return kSteel;
  if (bx == 39 || y == bottom) return kUmber;
  // Coarse noise (0.7) and fine noise (0.3) are mapped to 0.2 + n * 0.55 to pick a spot on the
  // umber-stone-steel ramp.
  const double n = FractalNoise(x / 9.0, y / 5.0, 3, 71) * 0.7 + FractalNoise(x / 2.0, y / 2.0, 2, 72) * 0.3;
  return RampIndex({kUmber, kStone, kSteel}, 0.2 + n * 0.55, x, y);
}

void PaintLintel(Picture& pic) {
  for (int x = 0; x < 320; ++x) {
    SetFight(pic, x, 16, kInk);
    SetFight(pic, x, 17, kSteel);
    SetFight(pic, x, 18, kStone);
    SetFight(pic, x, 19, kStone);
    SetFight(pic, x, 20, kUmber);
    for (int y = 21; y <= 50; ++y) SetFight(pic, x, y, StoneAt(x, y));
    SetFight(pic, x, 51, kUmber);
    SetFight(pic, x, 52, kSteel);
    SetFight(pic, x, 53, kStone);
    SetFight(pic, x, 54, kUmber);
    SetFight(pic, x, 55, kInk);
    // Dentils under the top moulding.
    if (x % 6 < 3) SetFight(pic, x, 19, kSteel);
  }
  // The score plaque: colour 12 behind the three fields, a gold frame.
  Box(pic, 89, 34, 142, 20, kInk);
  // Boxes nest inward from the ink outline, and the leather row 51 and column 229 shade the gold
  // frame's bottom and right sides.
  Box(pic, 90, 35, 140, 18, kGold);
  Box(pic, 91, 51, 139, 1, kLeather);
  Box(pic, 229, 36, 1, 16, kLeather);
  Box(pic, 92, 37, 136, 14, kInk);
  Box(pic, 93, 38, 134, 12, kCrimson);
  // The dividers split the crimson into three fields: x 93 to 138, 141 to 178 and 181 to 226.
  for (int x : {139, 179}) {
    Box(pic, x, 37, 2, 14, kInk);
    Box(pic, x, 38, 1, 12, kGold);
  }
  for (int x : {91, 227})
    for (int y : {36, 50}) SetFight(pic, x, y, kWhite);
  // Engraved marks over the fields: the players and the round.
  PixelText(pic, 113, 26, "A", kUmber, kSteel);
  PixelText(pic, 203, 26, "B", kUmber, kSteel);
  // The dots at x 153 to 167 centre on the middle field, just as A (113 to 117) sits over the left
  // field.
  for (int i = 0; i < 3; ++i) Box(pic, 153 + i * 6, 29, 3, 3, kUmber);
}

void PaintIvy(Picture& pic) {
  // A vine along the lintel's left end with leaves and hanging tendrils.
  auto leaf = [&](double x, double y, bool light) {
    Ellipse(pic, x, y, 2.6, 1.8, Fight(kInk));
    Ellipse(pic, x, y, 1.8, 1.1, Fight(light ? kLeaf : kPine));
  };
  std::vector<Point> vine;
  // The vine has a point every 4 pixels from x 0 to 104, wobbling by a sine and sinking 0.08 per
  // pixel. It is stroked wide in ink, then narrow in umber, to give an outline.
  for (int x = 0; x <= 104; x += 4) vine.push_back({x + 0.5, 22 + 3 * std::sin(x / 9.0) + x * 0.08});
  Stroke(pic, vine, Fight(kInk), 2.4);
  Stroke(pic, vine, Fight(kUmber), 1.2);
  int n = 0;
  for (const Point& p : vine) {
    // Leaves alternate below the vine (odd n) and above it (even n), and every third leaf from n 0
    // is dark pine.
    leaf(p.x + 1, p.y + (n % 2 ? 3 : -2.5), n % 3 != 0);
    ++n;
  }
  for (int x : {10, 58, 84}) {
    // This is the vine's curve again, so each tendril starts on the vine. Lengths come out 23, 20
    // and 14.
    const double top = 22 + 3 * std::sin(x / 9.0) + x * 0.08;
    const double len = 14 + (x % 7) * 3;
    Line(pic, x + 0.5, top, x + 1.5, top + len, Fight(kPine), 1);
    for (double y = top + 4; y < top + len; y += 5) leaf(x + 1.5 + ((static_cast<int>(y) / 5) % 2 ? 1.5 : -1.5), y, true);
  }
}

// ---- the snakes ----

// A snake drawn in its own 22x40 box at (ox, oy); dir 1 faces right (the
// left snake, looking into the arena), -1 faces left. Frame 1 rests on its
// coils, 2 rears, 3 strikes with open jaws.
void PaintSnake(Picture& pic, int ox, int oy, int dir, int frame) {
  // For dir -1 x is mirrored inside the box, so one set of coordinates serves both snakes.
  auto P = [&](double x, double y) { return Point{ox + (dir > 0 ? x : kSnakeWidth - x), oy + y}; };
  // Three coils stacked on the lintel, the lowest widest, then the neck.
  for (int ring = 0; ring < 3; ++ring) {
    // Ring 0 is the widest coil at y 34.5 (8.6 by 3.3) and ring 2 is the smallest (4.8 by 2.6).
    // The rings are drawn bottom first so the higher coils overlap the lower ones.
    const double cx = 11, cy = 34.5 - ring * 5.2, rx = 8.6 - ring * 1.9, ry = 3.3 - ring * 0.35;
    std::vector<Point> loop, front;
    for (int i = 0; i <= 24; ++i) {
      const double a = i * 2 * 3.14159 / 24;
      loop.push_back(P(cx + rx * std::cos(a), cy + ry * std::sin(a)));
      // Points with sin(a) above 0.1 lie on the near, lower half of the coil, and lifted 0.9 they
      // form the belly stripe.
      if (std::sin(a) > 0.1) front.push_back(P(cx + rx * std::cos(a), cy + ry * std::sin(a) - 0.9));
    }
    Stroke(pic, loop, Fight(kInk), 5.4, true);
    Stroke(pic, loop, Fight(kPine), 3.6, true);
    Stroke(pic, front, Fight(kLeaf), 1.3);
    for (size_t i = 1; i < front.size(); i += 3) Disc(pic, front[i].x, front[i].y + 0.2, 0.6, Fight(kInk));
  }
  // Neck and head by frame.
  const double headX[] = {0, 15.5, 14.0, 16.0}, headY[] = {0, 19.0, 8.5, 4.5};
  const Point neckBase = P(15.5, 24.5);
  const Point head = P(headX[frame], headY[frame]);
  // The middle point is pushed 2.5 pixels backward so the neck bows, while frame 1 keeps it
  // straight.
  std::vector<Point> neck{neckBase, {(neckBase.x + head.x) / 2 - 2.5 * dir, (neckBase.y + head.y) / 2}, head};
  if (frame == 1) neck = {neckBase, head};
  Stroke(pic, neck, Fight(kInk), 5.0);
  Stroke(pic, neck, Fight(kPine), 3.2);
  std::vector<Point> throat;
  for (const Point& q : neck) throat.push_back({q.x + 0.9 * dir, q.y});
  if (frame != 1) Stroke(pic, throat, Fight(kSand), 1.0);
  // The head: a wedge with an eye in the stage's accent colour.
  const double hx = head.x, hy = head.y;
  // The jaw gap is 0, 1.2 or 3.2 by frame. When it is closed, the upper jaw's tip drops 0.6 to
  // meet the lower jaw.
  const double open = frame == 3 ? 3.2 : frame == 2 ? 1.2 : 0;
  std::vector<Point> upper{{hx - 3.0 * dir, hy - 2.6}, {hx + 4.8 * dir, hy - 1.4}, {hx + 5.6 * dir, hy - 0.2 + (open > 0 ? 0 : 0.6)},
                           {hx - 3.0 * dir, hy + 1.4}};
  std::vector<Point> lower{{hx - 2.0 * dir, hy + 0.6}, {hx + 4.6 * dir, hy + 0.6 + open}, {hx + 3.6 * dir, hy + 2.0 + open},
                           {hx - 2.6 * dir, hy + 2.2}};
  // Mouth and forked tongue are drawn before the jaws, so the jaw outlines cover their edges. The
  // tongue tip lies 6 + open / 2 ahead of the head, which is 7.6 when striking.
  if (open > 0) {
    std::vector<Point> mouth{{hx - 1.5 * dir, hy}, {hx + 5.0 * dir, hy - 0.2}, {hx + 4.4 * dir, hy + 0.9 + open}};
    Polygon(pic, mouth, Fight(kCrimson));
    const double tip = 6.0 + open * 0.5;
    Line(pic, hx + 4.0 * dir, hy + 0.6 + open * 0.4, hx + tip * dir, hy + 0.4 + open * 0.6, Fight(kRed), 0.9);
    Line(pic, hx + tip * dir, hy + 0.4 + open * 0.6, hx + (tip + 1) * dir, hy - 0.5 + open * 0.6, Fight(kRed), 0.8);
    Line(pic, hx + tip * dir, hy + 0.4 + open * 0.6, hx + (tip + 1) * dir, hy + 1.3 + open * 0.6, Fight(kRed), 0.8);
  }
  // The lower jaw goes first so the upper jaw overlaps it.
  for (const auto* part : {&lower, &upper}) {
    Stroke(pic, *part, Fight(kInk), 1.8, true);
    Polygon(pic, *part, Fight(kPine));
  }
  Line(pic, hx - 2.0 * dir, hy - 1.6, hx + 3.5 * dir, hy - 1.0, Fight(kLeaf), 1.0);
  Disc(pic, hx + 0.4 * dir, hy - 0.9, 1.1, Fight(kInk));
  Disc(pic, hx + 0.4 * dir, hy - 0.9, 0.6, Fight(kAccent));
  // Since open exceeds 1 in frames 2 and 3, both of them show the fang.
  if (open > 1) {
    Line(pic, hx + 4.2 * dir, hy + 0.2, hx + 4.2 * dir, hy + 1.6, Fight(kWhite), 0.7);
  }
}

Picture FrameWithSnakes(bool ivy, int frameLeft, int frameRight) {
  Picture pic(320, 56, Fight(kInk));
  pic.antialias = false;
  PaintBand(pic);
  PaintLintel(pic);
  if (ivy) PaintIvy(pic);
  PaintSnake(pic, kSnakeLeftX, kSnakeY, 1, frameLeft);
  PaintSnake(pic, kSnakeRightX, kSnakeY, -1, frameRight);
  return pic;
}


}  // namespace

void PixelText(Picture& pic, int x, int y, const char* text, int colour, int shadow) {
  // Each character advances 6 pixels whether or not it has a glyph. All of a glyph's shadow pixels
  // (one right, one down) are set before its ink, so the shadow never covers the glyph's own
  // strokes. A negative shadow draws no shadow.
  for (const char* c = text; *c; ++c, x += 6) {
    const Glyph* g = FindGlyph(*c);
    if (!g) continue;
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col)
        if (g->rows[static_cast<size_t>(row)][col] == '#') {
          if (shadow >= 0) SetFight(pic, x + col + 1, y + row + 1, shadow);
        }
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col)
        if (g->rows[static_cast<size_t>(row)][col] == '#') SetFight(pic, x + col, y + row, colour);
  }
}

// Six pixels per character less the last blank column, with the shadow pixel not counted; an empty
// string gives -1.
int PixelTextWidth(const char* text) { return static_cast<int>(std::strlen(text)) * 6 - 1; }

void PaintStageFrame(Picture& stage, bool ivy) { stage.Paste(FrameWithSnakes(ivy, 1, 1), 0, 0); }

void WriteSnakePictures(const std::filesystem::path& dir) {
  // For each pose the left snake is cropped without ivy (G) and with it (GR), and the right snake
  // without ivy (D). The crops keep the strip behind each snake.
  for (int n = 1; n <= 3; ++n) {
    const std::string k = std::to_string(n);
    const Picture plain = FrameWithSnakes(false, n, n), ivy = FrameWithSnakes(true, n, n);
    WriteFightGif(dir / "sprites" / ("serpentG" + k + ".gif"),
                  Crop(plain, kSnakeLeftX, kSnakeY, kSnakeWidth, kSnakeHeight), false);
    WriteFightGif(dir / "sprites" / ("serpentG" + k + "R.gif"),
                  Crop(ivy, kSnakeLeftX, kSnakeY, kSnakeWidth, kSnakeHeight), false);
    WriteFightGif(dir / "sprites" / ("serpentD" + k + ".gif"),
                  Crop(plain, kSnakeRightX, kSnakeY, kSnakeWidth, kSnakeHeight), false);
  }
}

}  // namespace assets::gorthavexZelborne

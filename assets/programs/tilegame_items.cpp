// The thirteen item pictures and the map editor's seventeen buttons.
#include <functional>

#include "tilegame_pix.h"

namespace assets::tilegame {

namespace {

using namespace pal;

// Shared legend: k black, w white, then colour letters.
const std::map<char, int> kLegend = {
    {'k', kBlack},     {'w', kWhite},      {'1', kGrey1},     {'2', kGrey2},      {'3', kGrey3},
    {'4', kGrey4},     {'5', kGrey5},      {'6', kGrey6},     {'b', kWoodDark},   {'m', kWood},
    {'l', kWoodLight}, {'p', kWoodPale},   {'r', kRed},       {'R', kRedDark},    {'o', kOrange},
    {'y', kYellow},    {'g', kGold},       {'Y', kPaleYellow}, {'s', kSkin},      {'S', kSkinShade},
    {'u', kBlue},      {'U', kBlueLight},  {'c', kSky},       {'f', kFoam},       {'G', kLeaf},
    {'D', kLeafDark},  {'n', kSkinDark},   {'N', kSkinDeep},  {'v', kPurple},     {'i', kPink},
};

// Builds a picture from text rows and the shared legend. Each string is one pixel row, and each
// letter names the palette value kLegend gives it.
Pix Art(std::initializer_list<const char*> rows) { return Pix::FromRows(rows, kLegend); }

// A closed book: dark wood cover with a gold cross, a dark red bottom edge, and white along the
// right and bottom edges for the pages.
Pix Bible() {
  return Art({"                ",
              "   kkkkkkkkkk   ",
              "  kbbbbbbbbbbk  ",
              "  kbbbbggbbbbkw ",
              "  kbbbbggbbbbkw ",
              "  kbbggggggbbkw ",
              "  kbbggggggbbkw ",
              "  kbbbbggbbbbkw ",
              "  kbbbbggbbbbkw ",
              "  kbbbbggbbbbkw ",
              "  kbbbbbbbbbbkw ",
              "  kbbbbbbbbbbkw ",
              "  kRRRRRRRRRRkw ",
              "   kkkkkkkkkkww ",
              "                ",
              "                "});
}

// Two sky-blue lenses with foam-coloured highlight streaks, a bridge between them and arms rising
// to the top corners.
Pix Reader() {  // reading spectacles
  return Art({"                ",
              "                ",
              "                ",
              "                ",
              "k              k",
              " k            k ",
              "  kkkkk  kkkkk  ",
              " kcfccck kcfccck",
              " kcfcccckkcfccck",
              " kccccck kccccck",
              " kccccck kccccck",
              "  kkkkk  kkkkk  ",
              "                ",
              "                ",
              "                ",
              "                "});
}

// A bar in blue-and-white wrapping at the top, with a grid of deep and dark wood squares below and
// a blue band at the bottom.
Pix Chocolate() {
  return Art({"                ",
              "                ",
              "    kkkkkkkk    ",
              "   kwwwwwwwwk   ",
              "   kwuuuuuuwk   ",
              "   kkkkkkkkkk   ",
              "   kNbNbNbNbk   ",
              "   kbbbbbbbbk   ",
              "   kNbNbNbNbk   ",
              "   kbbbbbbbbk   ",
              "   kNbNbNbNbk   ",
              "   kbbbbbbbbk   ",
              "   kuuuuuuuuk   ",
              "    kkkkkkkk    ",
              "                ",
              "                "});
}

Pix Cottonballs() {
  return Art({"                ",
              "                ",
              "                ",
              "      kkk       ",
              "     kwwwk      ",
              "    kwwww6k     ",
              "  kkkww666kkk   ",
              " kwwwkk66kwwwk  ",
              "kwwwww6kkwwww6k ",
              "kwwww66kwwwww6k ",
              "kwww666kwwww66k ",
              " k6666k k6666k  ",
              "  kkkk   kkkk   ",
              "                ",
              "                ",
              "                "});
}

Pix Stick() {
  return Art({"                ",
              "             kk ",
              "            klbk",
              "           klbk ",
              "          klbk  ",
              "         klbk   ",
              "     kk klbk    ",
              "    klbklbk     ",
              "     kklbk      ",
              "      klbk      ",
              "     klbk       ",
              "    klbk        ",
              "   klbk         ",
              "  klbk          ",
              "  kbk           ",
              "   k            "});
}

// The flame is yellow and pale yellow over orange and red, on a white and grey collar. The handle
// darkens from light wood through mid wood to dark wood at the tip.
Pix Torch() {
  return Art({"      kkk       ",
              "     kyyyk      ",
              "    kyYYyok     ",
              "    kyYYyok     ",
              "    koyyyok     ",
              "     korrk      ",
              "     kwwwk      ",
              "     k6w6k      ",
              "      klk       ",
              "      klk       ",
              "      klk       ",
              "      kmk       ",
              "      kmk       ",
              "      kmk       ",
              "      kbk       ",
              "       k        "});
}

Pix CottonStick() {
  return Art({"         kkk    ",
              "        kwwwk   ",
              "       kwwww6k  ",
              "       kwww66k  ",
              "        k666k   ",
              "        klbk    ",
              "       klbk     ",
              "       klbk     ",
              "      klbk      ",
              "      klbk      ",
              "     klbk       ",
              "     klbk       ",
              "    klbk        ",
              "    klbk        ",
              "    kbk         ",
              "     k          "});
}

// A grey cap with a yellow and orange flame above a blue body; a light blue streak gives the body
// its shine.
Pix Lighter() {
  return Art({"                ",
              "       k        ",
              "      kyk       ",
              "      kok       ",
              "     k5kk       ",
              "    k6555k      ",
              "    k5kk5k      ",
              "   kkkkkkkk     ",
              "   kurUuuuk     ",
              "   kuUuuuuk     ",
              "   kuUuuuuk     ",
              "   kuUuuuuk     ",
              "   kuUuuuuk     ",
              "   kuuuuuuk     ",
              "    kkkkkk      ",
              "                "});
}

Pix Pillow() {
  return Art({"                ",
              "                ",
              "                ",
              " kk          kk ",
              " kwkkkkkkkkkkwk ",
              "  kwwwwwwwwwwk  ",
              "  kwwwwcwwwwwk  ",
              "  kwwwwwwwwwwk  ",
              "  kwwcwwwwcwwk  ",
              "  kwwwwwwwww6k  ",
              "  kww6wwwww66k  ",
              "  k6666666666k  ",
              " kwkkkkkkkkkkwk ",
              " kk          kk ",
              "                ",
              "                "});
}

// A jar with a blue lid and a white outline, filled with pale yellow. It has a white label with a
// blue mark and gold shading at the lower right.
Pix Jelly() {
  return Art({"                ",
              "     kkkkkk     ",
              "    kuuuuuuk    ",
              "    kkkkkkkk    ",
              "    kwwwwwwk    ",
              "   kwYYYYYYwk   ",
              "   kwYYYYYYwk   ",
              "   kwYwwwwYwk   ",
              "   kwYwuuwYwk   ",
              "   kwYwwwwYwk   ",
              "   kwYYYYYYwk   ",
              "   kwYYYYYgwk   ",
              "   kwYYYYggwk   ",
              "    kwwwwwwk    ",
              "     kkkkkk     ",
              "                "});
}

Pix Jerky() {
  return Art({"                ",
              "                ",
              "       kk       ",
              "      kNnk      ",
              "     kNnNk  kk  ",
              "    kNnNk  kNnk ",
              "   kNnNnk kNnNk ",
              "  kNnNnk kNnNk  ",
              "  kNnNk kNnNnk  ",
              " kNnNk kNnNnk   ",
              " kNNk kNnNnk    ",
              "  kk kNnNnk     ",
              "     kNnNk      ",
              "      kkk       ",
              "                ",
              "                "});
}

Pix Peanuts() {
  return Art({"                ",
              "                ",
              "    kkk         ",
              "   kpppk        ",
              "  kplpppk       ",
              "  kpppppk  kkk  ",
              "   kpppk  kpppk ",
              "  kpppplk kplppk",
              "  kppplpk kpppk ",
              "   kpppk  kpppk ",
              "    kkk  kpplppk",
              "         kppppk ",
              "          kppk  ",
              "           kk   ",
              "                ",
              "                "});
}

Pix Knife() {
  return Art({"                ",
              "              k ",
              "             k6k",
              "            k66k",
              "           k665k",
              "          k665k ",
              "         k665k  ",
              "        k665k   ",
              "       k665k    ",
              "    k kk55k     ",
              "     kkkkk      ",
              "     kbmk       ",
              "    kbmk        ",
              "   kbmk         ",
              "  kbmk          ",
              "   kk           "});
}

// A grey button with a raised (or pressed) bevel and an icon drawn over it.
Pix Button(bool pressed, const std::function<void(Pix&)>& icon) {
  // The background is kGrey5 when raised and kGrey3 when pressed; the edge colours also change
  // with the state.
  Pix p(pressed ? kGrey3 : kGrey5);
  const int lit = pressed ? kGrey1 : kWhite, shade = pressed ? kGrey6 : kGrey2;
  // The lit edges are drawn first and the shaded ones last, so the shade wins where they meet: (0,
  // 15) and (15, 0) end up shade colour, and only (0, 0) keeps the lit colour.
  p.HLine(0, 0, 16, lit);
  p.VLine(0, 0, 16, lit);
  p.HLine(0, 15, 16, shade);
  p.VLine(15, 0, 16, shade);
  // The icon is drawn last, over the bevel and background. Any icon value on row or column 0 or 15
  // replaces the edge colour there.
  icon(p);
  return p;
}

// A white page with a black frame, a grey corner at the top right and three grey text lines.
void PageIcon(Pix& p) {
  p.Rect(4, 2, 7, 12, kWhite);
  p.Frame(4, 2, 8, 12, kBlack);
  p.Rect(10, 2, 2, 2, kGrey4);
  p.HLine(6, 6, 4, kGrey3);
  p.HLine(6, 8, 4, kGrey3);
  p.HLine(6, 10, 3, kGrey3);
}

// A gold tab above a yellow folder body with a dark wood frame and a pale yellow line along its
// top.
void FolderIcon(Pix& p) {
  p.Rect(2, 4, 5, 2, kGold);
  p.Rect(2, 5, 12, 8, kYellow);
  p.Frame(2, 5, 12, 8, kWoodDark);
  p.HLine(3, 6, 10, kPaleYellow);
}

// A blue disk with a black frame, a white shutter with a blue slot, and a grey label area at the
// bottom.
void DiskIcon(Pix& p) {
  p.Rect(2, 2, 12, 12, kBlue);
  p.Frame(2, 2, 12, 12, kBlack);
  p.Rect(5, 3, 6, 4, kWhite);
  p.Rect(9, 4, 1, 2, kBlue);
  p.Rect(4, 9, 8, 4, kGrey2);
}

void ArrowIcon(Pix& p, int dx, int dy) {
  // A solid triangle pointing (dx, dy), drawn pointing up and turned.
  for (int i = 0; i < 6; ++i)
    for (int j = -i; j <= i; ++j) {
      // Before turning, row i spans x 7 - i to 7 + i at y 4 + i: apex (7, 4), base y 9 from x 2 to
      // 12. With dy > 0 the triangle is flipped top to bottom, so the apex moves to (7, 11). With
      // dx < 0, x and y are swapped, giving apex (4, 7) pointing left. With dx > 0, x = 15 - y as
      // well, giving apex (11, 7). At every call only one of dx and dy is non-zero.
      int x = 7 + j, y = 4 + i;
      if (dy > 0) y = 15 - y;
      if (dx != 0) {
        const int t = x;
        x = dx > 0 ? 15 - y : y;
        y = t;
      }
      p.Set(x, y, kBlack);
    }
}

// Two red diagonals, each two values wide. One runs from (3, 3) to (13, 12) and the other from
// (12, 3) to (2, 12); they cross in the middle.
void CloseIcon(Pix& p) {
  for (int i = 3; i < 13; ++i) {
    p.Set(i, i, kRed);
    p.Set(i + 1, i, kRed);
    p.Set(15 - i, i, kRed);
    p.Set(14 - i, i, kRed);
  }
}

void PlaceIcon(Pix& p) {  // a tile with a brush
  // An 8 x 8 grass tile at (3, 6) with one light and one dark speck. The brush handle is a wood
  // diagonal from (9, 6) up to (13, 2). The red 2 x 2 tip, drawn after it, covers the handle's
  // first value.
  p.Rect(3, 6, 8, 8, kGrass);
  p.Frame(3, 6, 8, 8, kBlack);
  p.Set(5, 9, kGrassLight);
  p.Set(8, 11, kGrassDark);
  for (int i = 0; i < 5; ++i) p.Set(9 + i, 6 - i, kWood);
  p.Rect(8, 6, 2, 2, kRed);
}

void BrickIcon(Pix& p) {
  p.Rect(2, 3, 12, 10, kGrey4);
  // Three courses of three bricks, each 3 x 2 values, at y 4, 7 and 10. The middle course is
  // shifted two values right so the joints alternate: row 0 starts bricks at x 2, 6 and 10, and
  // row 1 at x 4, 8 and 12.
  for (int row = 0; row < 3; ++row)
    for (int b = 0; b < 3; ++b) {
      const int x0 = 2 + b * 4 + (row % 2) * 2;
      p.Rect(x0, 3 + row * 3 + 1, 3, 2, kRoofPale);
    }
  // The black frame is drawn after the bricks, so its border sits over any brick that reaches it.
  p.Frame(2, 3, 12, 10, kBlack);
}

void NpcIcon(Pix& p) {
  // A 4 x 4 head with a dark wood hair line across its top row, a blue body, two grey legs and two
  // black eyes at (7, 4) and (8, 4).
  p.Rect(6, 2, 4, 4, kSkin);
  p.HLine(6, 2, 4, kWoodDark);
  p.Rect(5, 6, 6, 5, kBlue);
  p.Rect(6, 11, 2, 3, kGrey2);
  p.Rect(8, 11, 2, 3, kGrey2);
  p.Set(7, 4, kBlack);
  p.Set(8, 4, kBlack);
}

void BoardIcon(Pix& p) {  // the map's properties: a clipboard
  // A light wood board with a white sheet, a grey clip at the top and three blue lines of writing.
  p.Rect(3, 3, 10, 11, kWoodLight);
  p.Rect(4, 5, 8, 8, kWhite);
  p.Rect(6, 2, 4, 2, kGrey2);
  p.HLine(5, 7, 6, kBlue);
  p.HLine(5, 9, 6, kBlue);
  p.HLine(5, 11, 4, kBlue);
}

void DoorIcon(Pix& p) {  // a warp: a door in a brick wall
  // Starts from the whole brick icon, then paints a light wood door with a dark wood frame and a
  // yellow knob over it. The door therefore hides the bricks behind it.
  BrickIcon(p);
  p.Rect(6, 5, 4, 8, kWoodLight);
  p.Frame(6, 5, 4, 8, kWoodDark);
  p.Set(8, 9, kYellow);
}

}  // namespace

void WriteItemPictures(const std::filesystem::path& dataDir) {
  // Each entry pairs a file stem with the function that draws it. A plain function converts to
  // std::function<Pix()>, so adding an item means one new pair here.
  const std::pair<const char*, std::function<Pix()>> items[] = {
      {"bible", Bible},    {"reader", Reader},   {"choco", Chocolate}, {"cottons", Cottonballs}, {"sticks", Stick},
      {"torch", Torch},    {"cstick", CottonStick}, {"lighter", Lighter}, {"pillow", Pillow},   {"pjelly", Jelly},
      {"jerky", Jerky},    {"peanut", Peanuts},  {"knife", Knife},
  };
  // The array is walked in order; each picture is drawn only at this point and then passed to
  // WritePix under its stem.
  for (const auto& [stem, draw] : items) WritePix(dataDir, stem, draw());
}

void WriteEditorButtons(const std::filesystem::path& dataDir) {
  // Each call builds one button and writes it at once. The buttons with a pressed twin are place,
  // brick, NPC and door (pbtn2, bbtn2, npcbtn2, brickdpn); each pair shares its icon and differs
  // only in background and bevel.
  WritePix(dataDir, "newbtn", Button(false, PageIcon));
  WritePix(dataDir, "openbtn", Button(false, FolderIcon));
  WritePix(dataDir, "savebtn", Button(false, DiskIcon));
  // The four arrow buttons share one drawing. Each lambda fixes the direction: (0, -1) up, (0, 1)
  // down, (-1, 0) left and (1, 0) right.
  WritePix(dataDir, "arrowup", Button(false, [](Pix& p) { ArrowIcon(p, 0, -1); }));
  WritePix(dataDir, "arrowdn", Button(false, [](Pix& p) { ArrowIcon(p, 0, 1); }));
  WritePix(dataDir, "arrowlt", Button(false, [](Pix& p) { ArrowIcon(p, -1, 0); }));
  WritePix(dataDir, "arrowrt", Button(false, [](Pix& p) { ArrowIcon(p, 1, 0); }));
  WritePix(dataDir, "xbutton", Button(false, CloseIcon));
  WritePix(dataDir, "placebtn", Button(false, PlaceIcon));
  WritePix(dataDir, "pbtn2", Button(true, PlaceIcon));
  WritePix(dataDir, "brickbtn", Button(false, BrickIcon));
  WritePix(dataDir, "bbtn2", Button(true, BrickIcon));
  WritePix(dataDir, "npcbtn", Button(false, NpcIcon));
  WritePix(dataDir, "npcbtn2", Button(true, NpcIcon));
  WritePix(dataDir, "0board", Button(false, BoardIcon));
  WritePix(dataDir, "brickdor", Button(false, DoorIcon));
  WritePix(dataDir, "brickdpn", Button(true, DoorIcon));
}

}  // namespace assets::tilegame

// The hero and the townsfolk: one walking figure drawn from templates for
// each facing and step, dressed in each person's colours, and a dog.
#include <string>
#include <vector>

#include "tilegame_pix.h"

namespace assets::tilegame {

namespace {

using namespace pal;

// Colours for one person, each a palette index that Dress puts in place of a template slot. Hat
// and apron default to -1, and WriteLook only draws them when the value is 0 or more, so -1 means
// the person has none.
struct Look {
  const char* prefix;  // stems are prefix + u/r/d/l + 1 (step), 2 (other step), 3 (standing)
  int hair, skin, shirt, shirtShade, trousers, shoes;
  int hat = -1;        // covers the top of the head
  int apron = -1;      // over the front of the shirt
};

// Legend letters of the templates, replaced by a person's colours.
enum : int { kHair = 1, kSkinT, kShirt, kSleeve, kTrousers, kShoes, kEye, kLine };

// Any character not listed here, such as the space, is left clear by Pix::FromRows. Eye and
// outline get separate slots even though Dress turns both black.
const std::map<char, int> kTemplateLegend = {{'h', kHair},  {'s', kSkinT},    {'c', kShirt}, {'C', kSleeve},
                                             {'p', kTrousers}, {'f', kShoes}, {'e', kEye},   {'k', kLine}};

// The result still holds slot numbers 1..8 rather than real colours, so it must go through Dress
// before it is written.
Pix Template(std::initializer_list<const char*> rows) { return Pix::FromRows(rows, kTemplateLegend); }

// Facing down: the standing pose and a step (the other step is its mirror).
Pix FrontStanding() {
  // Row 4 holds the eyes at columns 6 and 9, and row 11 the hands at columns 3 and 12. WriteLook
  // uses this frame unmirrored as d3.
  return Template({"     kkkkkk     ", "    khhhhhhk    ", "   khhhhhhhhk   ", "   khsssssshk   ",
                   "   kssessessk   ", "   kssssssssk   ", "    kssssssk    ", "   kcccccccck   ",
                   "  kCccccccccCk  ", "  kCccccccccCk  ", "  kCccccccccCk  ", "  ksppppppppsk  ",
                   "   kppppppppk   ", "   kpppkkpppk   ", "   kpppkkpppk   ", "   kfffkkfffk   "});
}
// Differs from FrontStanding only in rows 10 to 15: the hand at column 12 rises to row 10, and the
// foot at columns 9..11 sits one row higher. WriteLook mirrors this frame for the other step.
Pix FrontStep() {
  return Template({"     kkkkkk     ", "    khhhhhhk    ", "   khhhhhhhhk   ", "   khsssssshk   ",
                   "   kssessessk   ", "   kssssssssk   ", "    kssssssk    ", "   kcccccccck   ",
                   "  kCccccccccCk  ", "  kCccccccccCk  ", "  kCccccccccsk  ", "  ksppppppppk   ",
                   "   kppppppppk   ", "   kpppkkpppk   ", "   kpppkkfffk   ", "   kfffk kkk    "});
}
// Rows 3 to 5 are all hair, so the face is hidden; from row 6 down it matches FrontStanding.
Pix BackStanding() {
  return Template({"     kkkkkk     ", "    khhhhhhk    ", "   khhhhhhhhk   ", "   khhhhhhhhk   ",
                   "   khhhhhhhhk   ", "   khhhhhhhhk   ", "    kssssssk    ", "   kcccccccck   ",
                   "  kCccccccccCk  ", "  kCccccccccCk  ", "  kCccccccccCk  ", "  ksppppppppsk  ",
                   "   kppppppppk   ", "   kpppkkpppk   ", "   kpppkkpppk   ", "   kfffkkfffk   "});
}
// BackStanding's head on FrontStep's lower rows.
Pix BackStep() {
  return Template({"     kkkkkk     ", "    khhhhhhk    ", "   khhhhhhhhk   ", "   khhhhhhhhk   ",
                   "   khhhhhhhhk   ", "   khhhhhhhhk   ", "    kssssssk    ", "   kcccccccck   ",
                   "  kCccccccccCk  ", "  kCccccccccCk  ", "  kCccccccccsk  ", "  ksppppppppk   ",
                   "   kppppppppk   ", "   kpppkkpppk   ", "   kpppkkfffk   ", "   kfffk kkk    "});
}
// Facing right; left is the mirror.
Pix SideStanding() {
  // One eye at column 10 of row 4, and a single arm at column 7, with sleeve on rows 8..10 and the
  // hand on row 11.
  return Template({"     kkkkk      ", "    khhhhhk     ", "   khhhhhhhk    ", "   khhhhssssk   ",
                   "   khhhssseskk  ", "   khhsssssssk  ", "    khssssssk   ", "    kcccccck    ",
                   "   kcccCcccck   ", "   kcccCcccck   ", "   kcccCcccck   ", "   kpppspppk    ",
                   "    kppppppk    ", "    kppppppk    ", "    kppppppk    ", "    kfffffffk   "});
}
// The template shows the legs apart and a shirt with no arm. The arm is drawn afterwards, at
// column 9 when forwardArm is true and column 5 otherwise, so one drawing gives two different step
// frames.
Pix SideStep(bool forwardArm) {
  Pix p = Template({"     kkkkk      ", "    khhhhhk     ", "   khhhhhhhk    ", "   khhhhssssk   ",
                    "   khhhssseskk  ", "   khhsssssssk  ", "    khssssssk   ", "    kcccccck    ",
                    "   kcccccccck   ", "   kcccccccck   ", "   kcccccccck   ", "   kppppppppk   ",
                    "    kppppppk    ", "   kpppkkpppk   ", "  kpppk  kpppk  ", "  kffk    kfffk "});
  // The swinging arm: in front of the body or behind it.
  const int x = forwardArm ? 9 : 5;
  // Sleeve and hand are set as slot numbers before Dress runs, so they take the person's colours
  // like the rest of the template.
  for (int y = 8; y < 11; ++y) p.Set(x, y, kSleeve);
  p.Set(x, 11, kSkinT);
  return p;
}

// Works on a copy, so the template is untouched. Each Recolour acts on the result of the ones
// before it, so a person colour equal to a slot number not yet replaced is changed again by that
// later step.
Pix Dress(const Pix& shape, const Look& look) {
  Pix p = shape;
  p.Recolour(kHair, look.hair);
  p.Recolour(kSkinT, look.skin);
  p.Recolour(kShirt, look.shirt);
  p.Recolour(kSleeve, look.shirtShade);
  p.Recolour(kTrousers, look.trousers);
  p.Recolour(kShoes, look.shoes);
  p.Recolour(kEye, kBlack);
  p.Recolour(kLine, kBlack);
  return p;
}

// Expects a dressed picture. In rows 1 and 2, every pixel that is neither the black outline nor
// clear takes the hat colour, so a hair colour equal to kBlack stays showing.
void AddHat(Pix& p, int colour, bool brimBothSides) {
  for (int y = 1; y < 3; ++y)
    for (int x = 0; x < 16; ++x)
      if (p.Get(x, y) != kBlack && p.Get(x, y) != kClear) p.Set(x, y, colour);
  // The brim on row 3 spans columns 2..13 when both sides are drawn, and columns 3..12 otherwise.
  p.HLine(brimBothSides ? 2 : 3, 3, brimBothSides ? 12 : 10, colour);
}

// Covers columns 5..10 of rows 7..11, over the shirt front and the top of the trousers.
void AddApron(Pix& p, int colour) {
  p.Rect(5, 8, 6, 4, colour);
  p.HLine(5, 7, 6, colour);
}

// Writes twelve pictures per person, three per facing. Frames 1 and 2 are the steps and 3 is
// standing; each name is the prefix, the facing letter and the frame digit, for example heror1.
void WriteLook(const std::filesystem::path& dir, const Look& look) {
  const std::string prefix = look.prefix;
  // Hat and apron are added after Dress, so slot replacement never touches their colours. Side
  // views get the narrow brim, and only down-facing frames get the apron.
  auto finish = [&](Pix p, bool front, bool side) {
    if (look.hat >= 0) AddHat(p, look.hat, !side);
    if (look.apron >= 0 && front) AddApron(p, look.apron);
    return p;
  };
  // The second down step is the first one mirrored, so the other foot lifts, and it keeps the same
  // hat and apron because they were added before mirroring.
  const Pix down1 = finish(Dress(FrontStep(), look), true, false);
  WritePix(dir, prefix + "d1", down1);
  WritePix(dir, prefix + "d2", down1.Mirrored());
  WritePix(dir, prefix + "d3", finish(Dress(FrontStanding(), look), true, false));
  // Back frames are finished with front false, so no apron shows from behind.
  const Pix up1 = finish(Dress(BackStep(), look), false, false);
  WritePix(dir, prefix + "u1", up1);
  WritePix(dir, prefix + "u2", up1.Mirrored());
  WritePix(dir, prefix + "u3", finish(Dress(BackStanding(), look), false, false));
  // Index 0 swings the arm forward, index 1 swings it back, and index 2 stands. Each left frame is
  // the right frame mirrored.
  const Pix right[3] = {finish(Dress(SideStep(true), look), false, true),
                        finish(Dress(SideStep(false), look), false, true),
                        finish(Dress(SideStanding(), look), false, true)};
  for (int i = 0; i < 3; ++i) {
    WritePix(dir, prefix + "r" + std::to_string(i + 1), right[i]);
    WritePix(dir, prefix + "l" + std::to_string(i + 1), right[i].Mirrored());
  }
}

// These pictures hold real palette indices, so the dog is written without Dress; eye, nose and
// outline are all black.
const std::map<char, int> kDogLegend = {{'k', kBlack}, {'b', kWoodPale}, {'B', kWoodLight},
                                        {'e', kBlack}, {'n', kBlack},    {'t', kPink}};

// Writes twelve dog pictures from six drawings. For down and up, frame 2 is the mirror of the
// standing frame 3, whose legs are uneven; for right and left, frames 2 and 3 are the same
// picture.
void WriteDog(const std::filesystem::path& dir) {
  auto art = [](std::initializer_list<const char*> rows) { return Pix::FromRows(rows, kDogLegend); };
  const Pix right1 = art({"                ", "                ", "                ", "                ",
                          "           kk   ", "          kBBk  ", "         kbbbbkk", " k      kbbbbebk",
                          " kk    kbbbbbbbn", "  kkkkkbbbbbkkk ", "  kbbbbbbbbbk   ", "  kbBBbbbbbbk   ",
                          "  kbbbbbbbbbk   ", "  kbk kbk kbk   ", " kbk  kbk  kbk  ", " kk   kk   kk   "});
  const Pix right3 = art({"                ", "                ", "                ", "                ",
                          "           kk   ", "          kBBk  ", "         kbbbbkk", " k      kbbbbebk",
                          " kk    kbbbbbbbn", "  kkkkkbbbbbkkk ", "  kbbbbbbbbbk   ", "  kbBBbbbbbbk   ",
                          "  kbbbbbbbbbk   ", "  kbk kbk kbk   ", "  kbk kbk kbk   ", "  kk  kk  kk    "});
  const Pix down1 = art({"                ", "                ", "    kk    kk    ", "   kBBk  kBBk   ",
                         "   kBbkkkkbBk   ", "    kbbbbbbk    ", "   kbebbbbebk   ", "   kbbbbbbbbk   ",
                         "    kbbnnbbk    ", "    kbbttbbk    ", "   kbbbkkbbbk   ", "  kbbbbbbbbbbk  ",
                         "  kbbBBbbbbbbk  ", "   kbk    kbk   ", "   kbk    kbk   ", "   kk      kk   "});
  const Pix down3 = art({"                ", "                ", "    kk    kk    ", "   kBBk  kBBk   ",
                         "   kBbkkkkbBk   ", "    kbbbbbbk    ", "   kbebbbbebk   ", "   kbbbbbbbbk   ",
                         "    kbbnnbbk    ", "    kbbbbbbk    ", "   kbbbkkbbbk   ", "  kbbbbbbbbbbk  ",
                         "  kbbBBbbbbbbk  ", "   kbk    kbk   ", "   kk     kbk   ", "           kk   "});
  const Pix up1 = art({"                ", "                ", "    kk    kk    ", "   kBBk  kBBk   ",
                       "   kBbkkkkbBk   ", "    kbbbbbbk    ", "   kbbbbbbbbk   ", "   kbbbbbbbbk   ",
                       "    kbbbbbbk    ", "   kbbbbbbbbk   ", "  kbbbbBBbbbbk  ", "  kbbbBBBbbbbk  ",
                       "  kbbbbbbbbbbk  ", "   kbbkbbkbbk   ", "   kk kbbk kk   ", "       kk       "});
  const Pix up3 = art({"                ", "                ", "    kk    kk    ", "   kBBk  kBBk   ",
                       "   kBbkkkkbBk   ", "    kbbbbbbk    ", "   kbbbbbbbbk   ", "   kbbbbbbbbk   ",
                       "    kbbbbbbk    ", "   kbbbbbbbbk   ", "  kbbbbBBbbbbk  ", "  kbbbBBBbbbbk  ",
                       "  kbbbbbbbbbbk  ", "   kbbkbbkbbk   ", "   kk kbk  kk   ", "      kbk       "});
  WritePix(dir, "dogr1", right1);
  WritePix(dir, "dogr2", right3);
  WritePix(dir, "dogr3", right3);
  WritePix(dir, "dogl1", right1.Mirrored());
  WritePix(dir, "dogl2", right3.Mirrored());
  WritePix(dir, "dogl3", right3.Mirrored());
  WritePix(dir, "dogd1", down1);
  WritePix(dir, "dogd2", down3.Mirrored());
  WritePix(dir, "dogd3", down3);
  WritePix(dir, "dogu1", up1);
  WritePix(dir, "dogu2", up3.Mirrored());
  WritePix(dir, "dogu3", up3);
}

}  // namespace

// The standing frame is repeated between steps: for prefix "dog" the list begins dogu1, dogu3,
// dogu2, dogu3, dogr1 and ends with dogl3.
std::vector<std::string> SpriteStems(const std::string& prefix) {
  std::vector<std::string> stems;
  for (char facing : {'u', 'r', 'd', 'l'})
    for (char frame : {'1', '3', '2', '3'}) stems.push_back(prefix + facing + frame);
  return stems;
}

// Each Look is filled in field order, so the last two values are hat and apron, with -1 meaning
// none.
void WritePeople(const std::filesystem::path& dataDir) {
  const Look looks[] = {
      // The hero: a traveller in a green coat.
      {"hero", kWoodDark, kSkin, kLeaf, kGrassDark, kNavy, kWoodDark, -1, -1},
      // Tom the grocer, in a white apron.
      {"tom", kGrey2, kSkin, kBlue, kNavy, kGrey2, kBlack, -1, kWhite},
      // May who keeps the inn.
      {"may", kRoofLight, kSkin, kPurple, 108, kPurple, kBlack, -1, kPaleYellow},
      // Bert the foreman, in a hard hat.
      {"bert", kWoodDark, kSkinShade, kOrange, kRoofLight, kBlue, kBlack, kYellow, -1},
      // The oracle, hooded.
      {"ora", kPurple, kSkin, kPurple, 108, kPurple, kPurple, kPurpleLight, -1},
      // Ned the bridge-wright, in brown overalls.
      {"ned", kBlack, kSkinDark, kWoodLight, kWood, kWood, kBlack, kRed, -1},
      // The town crier, in red with a tricorn.
      {"cri", kGrey5, kSkin, kRed, kRedDark, kBlack, kBlack, kBlack, -1},
      // The guard.
      {"gua", kWoodDark, kSkinShade, kGrey4, kGrey2, kNavy, kBlack, kGrey3, -1},
      // A shy child.
      {"kid", kYellow, kSkin, kPink, kRed, kBlueLight, kWoodDark, -1, -1},
      // A juggler in motley.
      {"jug", kOrange, kSkin, kGreen, kYellow, kRed, kGreen, -1, -1},
  };
  // Every person goes through the same templates; the dog follows with its own drawings and the
  // fixed stem "dog".
  for (const Look& look : looks) WriteLook(dataDir, look);
  WriteDog(dataDir);
}

}  // namespace assets::tilegame

// The sword duel's data folder as the generator writes it (once per build,
// into DUEL_DATA), checked against what the program assumes of each file:
// names, sizes, palettes and transparent indices, and the places where one
// file must agree with another.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/palette.h"
#include "programs/gorthavexZelborne_palette.h"

namespace assets {
namespace {

namespace gz = gorthavexZelborne;

// Lets unique_ptr release SDL surfaces, so the loaders' early returns do not leak them.
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An 8-bit picture as the program's mode-256 load sees it.
struct Indexed {
  // Left at 0 when loading or the format check fails; the ASSERT_GT in ExpectSprite then catches
  // it.
  int w = 0, h = 0;
  // One byte per pixel, with rows packed without the surface's pitch padding, so a pixel is read
  // at y·w + x.
  std::vector<uint8_t> index;
  std::vector<SDL_Color> palette;
  // Stays -1 when the file has no colour key; otherwise it holds the palette index that is drawn
  // as clear.
  int transparent = -1;
  uint8_t At(int x, int y) const { return index[static_cast<size_t>(y) * w + x]; }
};

class DuelAssets : public ::testing::Test {
 protected:
  // DUEL_DATA is a build-time macro naming the generated data folder; every file is looked up
  // under its ZELBORNE subfolder.
  static std::string Path(const std::string& name) { return std::string(DUEL_DATA) + "/ZELBORNE/" + name; }

  static Surface LoadSurface(const std::string& name) {
    Surface s(IMG_Load(Path(name).c_str()));
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros cannot return a value; callers
    // test the pointer for null themselves.
    EXPECT_NE(s, nullptr) << name << ": " << IMG_GetError();
    return s;
  }
  static Indexed LoadIndexed(const std::string& name) {
    Indexed out;
    Surface s = LoadSurface(name);
    if (!s) return out;
    EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_INDEX8) << name;
    // A picture that is not 8-bit indexed comes back empty instead of having its pixels misread as
    // indices.
    if (s->format->format != SDL_PIXELFORMAT_INDEX8) return out;
    out.w = s->w;
    out.h = s->h;
    for (int y = 0; y < s->h; ++y) {
      // Copies row by row because pitch can exceed the width.
      const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
      out.index.insert(out.index.end(), row, row + s->w);
    }
    out.palette.assign(s->format->palette->colors, s->format->palette->colors + s->format->palette->ncolors);
    Uint32 key = 0;
    // SDL_GetColorKey returns 0 only when a key is set; for an 8-bit surface the key is a palette
    // index.
    if (SDL_GetColorKey(s.get(), &key) == 0) out.transparent = static_cast<int>(key);
    return out;
  }
  // The picture's colours as 0xRRGGBB, -1 where clear.
  static std::vector<long> Colours(const std::string& name, int* w = nullptr, int* h = nullptr) {
    Surface loaded = LoadSurface(name);
    if (!loaded) return {};
    // RGBA32 stores bytes in the order R, G, B, A on every platform, so offsets 0 to 3 below read
    // red through alpha.
    Surface s(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (w) *w = s->w;
    if (h) *h = s->h;
    std::vector<long> out;
    for (int y = 0; y < s->h; ++y) {
      const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
      // A pixel with alpha below 128 counts as clear (-1); any other pixel is packed as 0xRRGGBB,
      // the same packing the fight and vga sets use.
      for (int x = 0; x < s->w; ++x)
        out.push_back(row[4 * x + 3] < 128 ? -1 : (row[4 * x] << 16 | row[4 * x + 1] << 8 | row[4 * x + 2]));
    }
    return out;
  }

  // A sprite: every visible pixel is a fight colour, the rest the
  // transparent index, which lies outside the fight colours.
  static void ExpectSprite(const std::string& name, const Indexed& pic) {
    ASSERT_GT(pic.w, 0) << name;
    // The transparent index must lie at or above the fight colours; a file without a colour key
    // (-1) fails here.
    EXPECT_GE(pic.transparent, gz::kFightColours) << name;
    int visible = 0;
    for (uint8_t i : pic.index) {
      if (i == pic.transparent) continue;
      ++visible;
      // ASSERT stops at the first stray pixel instead of reporting every one of them.
      ASSERT_LT(i, gz::kFightColours) << name;
    }
    EXPECT_GT(visible, 0) << name;
  }
  static void ExpectFightPalette(const std::string& name, const Indexed& pic) {
    // Guards the indexing below: the palette must have at least 16 entries, and its first
    // kFightColours entries must equal kFightPalette.
    ASSERT_GE(pic.palette.size(), 16u) << name;
    for (int i = 0; i < gz::kFightColours; ++i) {
      const auto c = gz::kFightPalette[static_cast<size_t>(i)];
      EXPECT_EQ(pic.palette[static_cast<size_t>(i)].r, c.r) << name << " entry " << i;
      EXPECT_EQ(pic.palette[static_cast<size_t>(i)].g, c.g) << name << " entry " << i;
      EXPECT_EQ(pic.palette[static_cast<size_t>(i)].b, c.b) << name << " entry " << i;
    }
  }
};

// ---- the fighters' pictures, by the sprite table's rules ----

const std::vector<std::string> kBaseWords{
    "debout",   "assis1",   "assis2",     "attente1",   "attente2",   "attente3",  "cou1",      "cou2",
    "cou3",     "devant1",  "devant2",    "devant3",    "genou1",     "genou2",    "genou3",    "marche1",
    "marche2",  "marche3",  "saut1",      "saut2",      "vainqueur1", "vainqueur2", "vainqueur3", "retourne1",
    "retourne2", "retourne3", "front1",   "front2",     "front3",     "toile1",    "toile2",    "toile3",
    "toile4",   "tombe1",   "tombe2",     "tombe3",     "protegeD",   "protegeH",  "tete1",     "tete2",
    "touche1",  "touche2",  "touche3",    "pied1",      "pied2",      "decap1",    "decap2",    "decap3",
    "decap4",   "mort1",    "mort2",      "mort3",      "mort4",      "roulade1",  "roulade2",  "roulade3",
    "roulade4", "roulade5", "roulade6"};

struct Row {
  std::string file;
  int box;  // width of the mirrored box, 0 when drawn at its own size
};

// Follows the sprite table's rules to find the file and mirror box for a pose, an r flag and a b
// flag. It first applies a rename, then chooses a folder: pictures with b false always come from
// spritesA, and pictures with b true come from spritesB unless the pose is in fromA or is mort3
// with r set. For example, "cou1" with r true and b false becomes spritesA/protegeH.gif; it faces
// left, is not cou3, is absent from box64 and present in box48, so its box is 48.
Row SpriteRow(const std::string& base, bool r, bool b) {
  static const std::map<std::string, std::string> renamed{
      {"cou1", "protegeH"}, {"genou2", "assis2"},   {"touche1", "touche2"},  {"touche2", "touche1"},
      {"touche3", "touche2"}, {"mort1", "assis1"}, {"roulade4", "roulade2"}, {"roulade6", "roulade1"}};
  static const std::set<std::string> fromA{"retourne2", "front1", "decap1",   "decap2",   "decap3",   "decap4",
                                           "mort2",     "mort4",  "roulade1", "roulade2", "roulade3", "roulade4",
                                           "roulade5",  "roulade6"};
  static const std::set<std::string> box48{"attente2", "attente3", "cou1",   "cou2",     "saut1",    "saut2",  "vainqueur2",
                                           "front1",   "front2",   "toile1", "toile2",   "toile3",   "tombe1", "protegeD",
                                           "protegeH", "tete1",    "pied1",  "pied2",    "decap3",   "mort2",  "mort3"};
  static const std::set<std::string> box64{"devant3", "genou3", "front3", "toile4", "tombe2", "tombe3", "decap4", "mort4"};
  std::string name = base;
  if (auto it = renamed.find(base); it != renamed.end()) name = it->second;
  if (b && base == "attente3") name = "attente2";
  const bool ownFolder = !b || (!fromA.contains(base) && !(base == "mort3" && r));
  Row row{std::string(ownFolder && b ? "spritesB/" : "spritesA/") + name + ".gif", 0};
  // A picture faces left when b and r differ. Right-facing rows get a box only for roulade4 and
  // roulade6, with width 40.
  const bool facingLeft = b != r;
  if (!facingLeft) {
    if (base == "roulade4" || base == "roulade6") row.box = 40;
  } else if (base == "cou3") {
    row.box = 73;
  } else if (box64.contains(base)) {
    row.box = 64;
  } else if (box48.contains(base)) {
    row.box = 48;
  } else if (!(base.starts_with("roulade") && base.back() >= '3')) {
    row.box = 40;
  }
  return row;
}

TEST_F(DuelAssets, EveryFighterPictureFitsTheBoxItIsMirroredInto) {
  // Maps each file to the set of box widths it is mirrored into. The bare operator[] below
  // registers a file even when it has no box, so that every file still gets loaded and checked.
  std::map<std::string, std::set<int>> boxes;
  for (bool b : {false, true})
    for (const std::string& base : kBaseWords)
      for (bool r : {false, true}) {
        const Row row = SpriteRow(base, r, b);
        boxes[row.file];
        if (row.box) boxes[row.file].insert(row.box);
      }
  // The victory picture and the five vorn pictures are not rows of the table, so they are added
  // without boxes.
  boxes["spritesA/gagne.gif"];
  for (int n = 1; n <= 5; ++n) boxes["sprites/vorn" + std::to_string(n) + ".gif"];
  // After renaming and folder sharing, the table's rows collapse to 93 distinct files; the extras
  // add 6 more.
  EXPECT_EQ(boxes.size(), 53u + 40u + 1u + 5u);
  for (const auto& [file, widths] : boxes) {
    const Indexed pic = LoadIndexed(file);
    ExpectSprite(file, pic);
    EXPECT_EQ(pic.h, 80) << file;
    // The arena background starts at row 96 and the left tree at row 100:
    // a fighter's top four rows beside the tree would never be wiped (the
    // sorcerer never goes there).
    if (file.starts_with("sprites/")) continue;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < pic.w; ++x) ASSERT_EQ(pic.At(x, y), pic.transparent) << file << " at " << x << "," << y;
    // A picture mirrored into two boxes of different widths could not match both of them.
    ASSERT_LE(widths.size(), 1u) << file << " is mirrored into boxes of different widths";
    if (!widths.empty()) {
      EXPECT_EQ(pic.w, *widths.begin()) << file;
    }
  }
}

TEST_F(DuelAssets, TheTelledRowsOfTheSpriteTable) {
  // The rows the sprite table's description gives as checks of its rules.
  const struct {
    const char* base;
    bool r, b;
    const char* file;
    int box;
  } rows[] = {{"cou1", true, false, "spritesA/protegeH.gif", 48},   {"cou3", true, false, "spritesA/cou3.gif", 73},
              {"roulade4", false, false, "spritesA/roulade2.gif", 40}, {"roulade6", true, false, "spritesA/roulade1.gif", 0},
              {"attente3", false, true, "spritesB/attente2.gif", 48},  {"mort3", false, true, "spritesB/mort3.gif", 48},
              {"mort3", true, true, "spritesA/mort3.gif", 0},          {"roulade3", false, true, "spritesA/roulade3.gif", 0},
              {"roulade4", true, true, "spritesA/roulade2.gif", 40},   {"touche1", false, true, "spritesB/touche2.gif", 40}};
  for (const auto& row : rows) {
    const Row got = SpriteRow(row.base, row.r, row.b);
    EXPECT_EQ(got.file, row.file) << row.base;
    EXPECT_EQ(got.box, row.box) << row.base;
  }
}

TEST_F(DuelAssets, HeadsShadowGnomeAndSnakesAreSprites) {
  std::vector<std::string> files{"spritesA/teteombre.gif", "sprites/gnome1.gif", "sprites/gnome2.gif"};
  for (const char* who : {"spritesA/", "spritesB/"})
    for (int n = 1; n <= 6; ++n) files.push_back(std::string(who) + "tetedecap" + std::to_string(n) + ".gif");
  for (const std::string& f : files) ExpectSprite(f, LoadIndexed(f));
  // The gnome walks on the ground from y 144.
  EXPECT_LE(LoadIndexed("sprites/gnome1.gif").h, 200 - 144);
}

// ---- the stages ----

const char* kStages[] = {"plaine", "foret", "trone", "arene"};

TEST_F(DuelAssets, StagesShareTheFightPaletteAndLayersMatchTheirStage) {
  for (const char* stage : kStages) {
    const std::string s = std::string("stage/") + stage;
    const Indexed whole = LoadIndexed(s + ".gif");
    ASSERT_EQ(whole.w, 320) << s;
    ASSERT_EQ(whole.h, 200) << s;
    ExpectFightPalette(s, whole);
    // Every pixel of a whole stage must be a fight colour.
    for (uint8_t i : whole.index) ASSERT_LT(i, gz::kFightColours) << s;

    // The background repaints everything right of the left tree that a
    // fighter, the gnome or a head can cover, and shows the stage as it is.
    const Indexed back = LoadIndexed(s + "FOND.gif");
    // The background has no colour key, so it paints every pixel it covers.
    EXPECT_EQ(back.transparent, -1) << s;
    // The background is 272 wide because it starts at x 48, right of the left tree's strip. It
    // sits from row 96 and must end within the 200-row screen.
    ASSERT_EQ(back.w, 320 - 48) << s;
    ASSERT_GE(back.h, 88) << s;
    ASSERT_LE(back.h, 200 - 96) << s;
    for (int y = 0; y < back.h; ++y)
      for (int x = 0; x < back.w; ++x) ASSERT_EQ(back.At(x, y), whole.At(48 + x, 96 + y)) << s << " at " << x << "," << y;

    // The trees show the stage where they are opaque. The left one covers
    // its whole strip left of the background, so nothing drawn there stays
    // behind once the tree is no longer drawn over it.
    for (const char* side : {"ARBREG", "ARBRED"}) {
      const Indexed tree = LoadIndexed(s + side + ".gif");
      ExpectSprite(s + side, tree);
      // Character 5 of "ARBREG" is 'G', so the left tree is placed at x 0; the right tree is
      // placed at x 264. Both start at row 100.
      const int x0 = side[5] == 'G' ? 0 : 264;
      ASSERT_LE(x0 + tree.w, 320) << s << side;
      ASSERT_LE(100 + tree.h, 200) << s << side;
      for (int y = 0; y < tree.h; ++y)
        for (int x = 0; x < tree.w; ++x) {
          if (tree.At(x, y) == tree.transparent) {
            // The left tree must be opaque everywhere in its first 48 columns and 84 rows, which
            // are stage rows 100 to 183.
            ASSERT_FALSE(x0 == 0 && x < 48 && y < 84) << s << side << " clear at " << x << "," << y;
            continue;
          }
          ASSERT_EQ(tree.At(x, y), whole.At(x0 + x, 100 + y)) << s << side << " at " << x << "," << y;
        }
      if (x0 == 0) {
        // The left tree must be at least as wide as the 48 columns the background leaves
        // uncovered.
        EXPECT_GE(tree.w, 48) << s;
      }
    }
  }
}

TEST_F(DuelAssets, StatusAreaHasLifeBlocksAndScoreFieldsWhereTheHudWrites) {
  // Tests every pixel of an 8×8 text cell whose row and column are counted from 1. For example,
  // row 6, column 13 covers x 96 to 103 and y 40 to 47.
  auto cell = [](const Indexed& pic, int row, int col, auto test) {
    for (int y = (row - 1) * 8; y < row * 8; ++y)
      for (int x = (col - 1) * 8; x < col * 8; ++x)
        if (!test(pic.At(x, y))) return false;
    return true;
  };
  for (const char* stage : kStages) {
    const Indexed whole = LoadIndexed(std::string("stage/") + stage + ".gif");
    ASSERT_EQ(whole.w, 320);
    // Six blocks a side in row 1, each showing colour besides the 0 that
    // blanks it.
    for (int first : {2, 34})
      for (int col = first; col < first + 6; ++col) {
        // The life blocks are in columns 2 to 7 and 34 to 39, which are x 8 to 55 and x 264 to
        // 311. More than 16 of a block's 64 pixels must differ from kInk.
        int lit = 0;
        for (int y = 0; y < 8; ++y)
          for (int x = (col - 1) * 8; x < col * 8; ++x) lit += whole.At(x, y) != gz::kInk;
        EXPECT_GT(lit, 16) << stage << " life block in column " << col;
      }
    // The score, level and score fields in row 6 sit on colour 12.
    for (auto [from, to] : {std::pair{13, 17}, {19, 22}, {24, 28}})
      for (int col = from; col <= to; ++col)
        EXPECT_TRUE(cell(whole, 6, col, [](uint8_t i) { return i == gz::kCrimson; })) << stage << " column " << col;
  }
}

TEST_F(DuelAssets, SnakesAreOpaqueOfOneSizeAndRestAsTheStageShowsThem) {
  int w = 0, h = 0;
  for (const char* set : {"G", "GR", "D"})
    for (int n = 1; n <= 3; ++n) {
      // Builds the names serpentG1 to G3, serpentG1R to G3R and serpentD1 to D3. set[1] is the
      // terminating null for the one-letter sets.
      const std::string name = std::string("sprites/serpent") + set[0] + std::to_string(n) + (set[1] ? "R" : "") + ".gif";
      const Indexed pic = LoadIndexed(name);
      ExpectFightPalette(name, pic);
      for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) ASSERT_LT(pic.At(x, y), gz::kFightColours) << name;
      // The first snake fixes the size that the other eight must share.
      if (w == 0) w = pic.w, h = pic.h;
      EXPECT_EQ(pic.w, w) << name;
      EXPECT_EQ(pic.h, h) << name;
    }
  // The right snake is drawn at x 266, so it must fit within the 320-pixel width.
  ASSERT_LE(266 + w, 320);
  // Checks whether every pixel of the snake equals the stage at (x0, 12). Snakes are fully opaque,
  // so no pixel is skipped.
  auto matches = [&](const std::string& snake, const char* stage, int x0) {
    const Indexed pic = LoadIndexed("sprites/" + snake + ".gif");
    const Indexed whole = LoadIndexed(std::string("stage/") + stage + ".gif");
    for (int y = 0; y < pic.h; ++y)
      for (int x = 0; x < pic.w; ++x)
        if (pic.At(x, y) != whole.At(x0 + x, 12 + y)) return false;
    return true;
  };
  // The left snake's variant serves the open-air stages, the plain set the
  // others (and the sorcerer's walk-in on any); the right snake serves all.
  for (const char* stage : {"plaine", "foret"}) EXPECT_TRUE(matches("serpentG1R", stage, 32)) << stage;
  for (const char* stage : {"trone", "arene"}) EXPECT_TRUE(matches("serpentG1", stage, 32)) << stage;
  for (const char* stage : kStages) EXPECT_TRUE(matches("serpentD1", stage, 266)) << stage;
  // Pictures 2 and 3 are new poses, not the resting one again.
  EXPECT_FALSE(matches("serpentD2", "trone", 266));
  EXPECT_FALSE(matches("serpentD3", "trone", 266));
}

TEST_F(DuelAssets, BloodAndFireUseOnlyFightColoursAroundAClearSurround) {
  std::set<long> fight;
  // Packed as 0xRRGGBB so the set can be compared with the values Colours returns.
  for (auto c : gz::kFightPalette) fight.insert(c.r << 16 | c.g << 8 | c.b);
  for (const char* name : {"sprites/sang.gif", "sprites/feu1.gif", "sprites/feu2.gif"}) {
    int clear = 0, shown = 0;
    for (long c : Colours(name)) {
      if (c < 0) {
        ++clear;
        continue;
      }
      ++shown;
      EXPECT_TRUE(fight.contains(c)) << name << " colour " << std::hex << c;
    }
    // Each effect needs both a clear surround and some visible pixels.
    EXPECT_GT(clear, 0) << name;
    EXPECT_GT(shown, 0) << name;
  }
}

// ---- the menu screens ----

TEST_F(DuelAssets, MenuPicturesUseTheDefaultPaletteAndFitTheirPlaces) {
  // The default palette's colours with alpha masked off; every visible menu pixel must be one of
  // them.
  std::set<long> vga;
  for (plat::ColorValue v : plat::core::DefaultPalette(plat::core::PaletteScaling::Rounded)) vga.insert(v & 0xFFFFFF);
  struct Place {
    const char* name;
    int maxW, maxH;  // the room the screen and the texts leave
  };
  const Place places[] = {{"menu/icone.gif", 256, 256},   {"menu/titre.gif", 320, 200},   {"menu/menu.gif", 320, 200},
                          {"menu/stage.gif", 247, 115},   {"menu/music.gif", 247, 115},   {"menu/display.gif", 247, 115},
                          {"menu/team.png", 160, 184},    {"menu/playerA.png", 96, 88},   {"menu/playerB.png", 40, 88},
                          {"menu/controls1.gif", 108, 120}, {"menu/controls2.gif", 108, 120}};
  for (const Place& p : places) {
    int w = 0, h = 0;
    const std::vector<long> colours = Colours(p.name, &w, &h);
    ASSERT_FALSE(colours.empty()) << p.name;
    EXPECT_LE(w, p.maxW) << p.name;
    EXPECT_LE(h, p.maxH) << p.name;
    for (long c : colours) {
      if (c >= 0) {
        ASSERT_TRUE(vga.contains(c)) << p.name << " colour " << std::hex << c;
      }
    }
  }
  // The display choice is drawn over the music choice and hides it.
  int mw = 0, mh = 0, dw = 0, dh = 0;
  Colours("menu/music.gif", &mw, &mh);
  Colours("menu/display.gif", &dw, &dh);
  // The display picture must be at least as large as the music picture in both dimensions, so
  // drawing it over the music picture hides it completely.
  EXPECT_GE(dw, mw);
  EXPECT_GE(dh, mh);
}

// ---- the sounds ----

TEST_F(DuelAssets, SoundsOpenAndLastAsTheirUseNeeds) {
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
  Mix_Init(MIX_INIT_OGG);
  // Opens audio at 22050 Hz, signed 16-bit, stereo. Mix_LoadWAV converts each chunk to this
  // format, so abuf holds interleaved int16 samples.
  ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  auto load = [](const std::string& name, double* seconds, double* loudest) {
    Mix_Chunk* c = Mix_LoadWAV(Path(name).c_str());
    ASSERT_NE(c, nullptr) << name << ": " << Mix_GetError();
    const auto* data = reinterpret_cast<const int16_t*>(c->abuf);
    // n counts the samples of both channels together, so seconds = n / 2 / 22050; for example,
    // 44100 samples last 1 s.
    const size_t n = c->alen / 2;
    *seconds = n / 2.0 / 22050;
    // The largest absolute sample divided by 32767 gives loudness, with 1.0 as full scale.
    int peak = 0;
    for (size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(static_cast<int>(data[i])));
    *loudest = peak / 32767.0;
    Mix_FreeChunk(c);
  };
  double seconds = 0, loudest = 0;
  load("sound/theme.ogg", &seconds, &loudest);
  // The theme must run at least 45 seconds.
  EXPECT_GE(seconds, 45);
  EXPECT_GT(loudest, 0.3);
  for (const char* effect : {"sound/points.ogg", "sound/tombe.ogg", "sound/touche.ogg", "sound/decapite.ogg"}) {
    load(effect, &seconds, &loudest);
    EXPECT_GT(seconds, 0.1) << effect;
    EXPECT_LT(seconds, 2.0) << effect;
    EXPECT_GT(loudest, 0.3) << effect;
  }
  // The silences only cut the effect before them: short and silent.
  for (const char* silence : {"sound/nothing.ogg", "sound/rien.ogg", "sound/rien.wav"}) {
    load(silence, &seconds, &loudest);
    EXPECT_LT(seconds, 0.5) << silence;
    EXPECT_LT(loudest, 0.01) << silence;
  }
  // Shuts down in the reverse order of opening: the mixer device, then the mixer library, then SDL
  // audio.
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
}  // namespace assets

// Every picture and sound the screens and the fight name, as the asset
// generator wrote them: present, of the sizes the screens' layout leaves
// them, fight pictures in the shared 16-colour layout with their transparent
// index outside it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "assets/programs/gorthavexZelborne_palette.h"
#include "duel/sounds.h"
#include "duel/sprites.h"
#include "duel/stages.h"
#include "duel_testing.h"
#include "platform/core/image.h"
#include "platform/v1/graphics.h"
#include "platform/v1/images.h"
#include "platform/v1/sound.h"

namespace duel {
namespace {

namespace art = assets::gorthavexZelborne;

struct Picture {
  int width = 0, height = 0;
  int transparent = -1;
  std::vector<int> index;  // 8-bit pictures: row by row
  plat::core::Palette palette{};
  int At(int x, int y) const { return index[static_cast<size_t>(y * width + x)]; }
};

// The picture as the game loads it: with its own palette (mode 256), or
// matched to the screen's palette (mode 0).
Picture Load(const std::string& file, int mode = 256) {
  Picture p;
  const plat::ImageHandle h = plat::v1::LoadImage(file, mode);
  const plat::v1::detail::ImageRecord* r = plat::v1::detail::Find(h);
  if (h == -1 || r == nullptr) return p;
  const plat::core::Surface s = plat::core::SurfaceOf(r->buffer);
  p.width = s.width;
  p.height = s.height;
  p.transparent = r->transparent;
  p.palette = r->palette;
  if (s.bpp == 1) {
    for (int y = 0; y < s.height; ++y) {
      for (int x = 0; x < s.width; ++x) p.index.push_back(s.Row(y)[x]);
    }
  }
  plat::v1::ImageDestroy(h);
  return p;
}

// Every pixel but the transparent ones in 0..15.
bool InFightColours(const Picture& p) {
  for (int i : p.index) {
    if (i != p.transparent && i > 15) return false;
  }
  return !p.index.empty();
}

bool HasTransparentPixels(const Picture& p) {
  for (int i : p.index) {
    if (i == p.transparent) return true;
  }
  return false;
}

struct Placed {
  const char* file;
  int x, y;           // where the screen puts it
  int maxW, maxH;     // the room the screen's texts leave it
};

TEST(DuelArt, MenuPicturesFitTheirScreens) {
  testing::DuelSession run;
  run.Run([] {
    plat::v1::ScreenMode(13);
    for (const char* whole : {"ZELBORNE/menu/icone.gif", "ZELBORNE/menu/titre.gif", "ZELBORNE/menu/menu.gif"}) {
      EXPECT_GT(Load(whole, 0).width, 0) << whole;
    }
    const Placed placed[] = {
        {"ZELBORNE/menu/stage.gif", 73, 85, 247, 115},
        {"ZELBORNE/menu/music.gif", 73, 85, 247, 115},
        {"ZELBORNE/menu/display.gif", 73, 85, 247, 115},
        // Left of the credits' column 21 and above the signature's row 24.
        {"ZELBORNE/menu/team.png", 0, 0, 160, 184},
        // Above the key rows from row 10, clear of the page's title and of B's texts.
        {"ZELBORNE/menu/playerA.png", 0, -16, 96, 88},
        {"ZELBORNE/menu/playerB.png", 280, -16, 40, 88},
        // Between the labels of columns 8 to 14 and 27 to 35, above "crouch" on row 21.
        {"ZELBORNE/menu/controls1.gif", 100, 40, 108, 120},
        {"ZELBORNE/menu/controls2.gif", 100, 40, 108, 120},
    };
    for (const Placed& p : placed) {
      const Picture pic = Load(p.file, 0);
      EXPECT_GT(pic.width, 0) << p.file;
      EXPECT_LE(pic.width, p.maxW) << p.file;
      EXPECT_LE(pic.height, p.maxH) << p.file;
    }
    // The display option is drawn over the music option and must hide it.
    const Picture music = Load("ZELBORNE/menu/music.gif", 0);
    const Picture display = Load("ZELBORNE/menu/display.gif", 0);
    EXPECT_GE(display.width, music.width);
    EXPECT_GE(display.height, music.height);
  });
}

TEST(DuelArt, StagesCarryTheFightPalette) {
  testing::DuelSession run;
  run.Run([] {
    for (const Stage& stage : kStages) {
      const Picture whole = Load(std::string(stage.whole));
      ASSERT_EQ(whole.width, 320) << stage.whole;
      ASSERT_EQ(whole.height, 200) << stage.whole;
      EXPECT_TRUE(InFightColours(whole)) << stage.whole;
      for (int i = 0; i < 16; ++i) {
        if (i == art::kAccent) continue;
        const auto& c = art::kFightPalette[static_cast<size_t>(i)];
        EXPECT_EQ(whole.palette[static_cast<size_t>(i)] & 0xFFFFFFu,
                  static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b))
            << stage.whole << " entry " << i;
      }
      // Six life blocks per fighter in row 1, each visible enough to be seen blanked.
      for (int column : {2, 3, 4, 5, 6, 7, 34, 35, 36, 37, 38, 39}) {
        int lit = 0;
        for (int y = 0; y < 8; ++y) {
          for (int x = 0; x < 8; ++x) lit += whole.At((column - 1) * 8 + x, y) != art::kInk;
        }
        EXPECT_GE(lit, 32) << stage.whole << " life block at column " << column;
      }
      // The arena background is opaque and covers the arena from (48, 96):
      // at least the wipe's columns and rows, within the screen.
      const Picture back = Load(std::string(stage.back));
      EXPECT_TRUE(InFightColours(back)) << stage.back;
      EXPECT_FALSE(HasTransparentPixels(back)) << stage.back;
      EXPECT_GE(48 + back.width, 264) << stage.back;
      EXPECT_LE(48 + back.width, 320) << stage.back;
      EXPECT_GE(96 + back.height, 184) << stage.back;
      EXPECT_LE(96 + back.height, 200) << stage.back;
      // The trees stand in front of the fighters at the edges.
      for (const auto& [file, x] : {std::pair{stage.treeLeft, 0}, std::pair{stage.treeRight, 264}}) {
        const Picture tree = Load(std::string(file));
        EXPECT_TRUE(InFightColours(tree)) << file;
        EXPECT_GT(tree.transparent, 15) << file;
        EXPECT_TRUE(HasTransparentPixels(tree)) << file;
        EXPECT_LE(x + tree.width, 320) << file;
        EXPECT_LE(100 + tree.height, 200) << file;
      }
    }
  });
}

// Every picture the sprite tables name: 80 rows high, as wide as the box it
// is mirrored into, in the fight colours with a transparent index outside them.
TEST(DuelArt, FighterPicturesFitTheirBoxes) {
  testing::DuelSession run;
  run.Run([] {
    std::map<std::string, int> boxWidth;
    for (Side side : {Side::A, Side::B}) {
      for (const SpriteRow& row : SpriteTableOf(side)) {
        const DrawMode m = row.drawMode;
        const bool a = side == Side::A;
        using M = DrawMode;
        const int width = m == (a ? M::inverse : M::normal)   ? 40
                          : m == (a ? M::large1R : M::large1) ? 48
                          : m == (a ? M::large3R : M::large3) ? 64
                          : m == (a ? M::large4R : M::large4) ? 73
                                                              : 0;
        int& known = boxWidth[row.file];
        if (width != 0) {
          EXPECT_TRUE(known == 0 || known == width) << row.file << " is mirrored into two boxes";
          known = width;
        }
      }
    }
    for (const std::string& file : SpriteFiles()) {
      if (file.rfind("ZELBORNE/sprites/", 0) == 0) continue;  // the sorcerer's, drawn as stored
      const Picture p = Load(file);
      ASSERT_GT(p.width, 0) << file;
      EXPECT_EQ(p.height, 80) << file;
      if (boxWidth[file] != 0) {
        EXPECT_EQ(p.width, boxWidth[file]) << file;
      }
      EXPECT_TRUE(InFightColours(p)) << file;
      EXPECT_GT(p.transparent, 15) << file;
      EXPECT_TRUE(HasTransparentPixels(p)) << file;
    }
  });
}

// The effects: the sorcerer, gnome, blood, fire and heads drawn over the
// fight with their transparent index; the snakes opaque, of one size, their
// first picture being what each stage shows in their place.
TEST(DuelArt, EffectPictures) {
  testing::DuelSession run;
  run.Run([] {
    std::vector<std::string> overlays{"ZELBORNE/sprites/gnome1.gif", "ZELBORNE/sprites/gnome2.gif",
                                      "ZELBORNE/sprites/sang.gif",   "ZELBORNE/sprites/feu1.gif",
                                      "ZELBORNE/sprites/feu2.gif",   "ZELBORNE/spritesA/teteombre.gif"};
    for (int n = 1; n <= 5; ++n) overlays.push_back("ZELBORNE/sprites/vorn" + std::to_string(n) + ".gif");
    for (int n = 1; n <= 6; ++n) {
      for (const char* folder : {"ZELBORNE/spritesA/", "ZELBORNE/spritesB/"}) {
        overlays.push_back(folder + std::string("tetedecap") + std::to_string(n) + ".gif");
      }
    }
    for (const std::string& file : overlays) {
      const Picture p = Load(file);
      ASSERT_GT(p.width, 0) << file;
      EXPECT_TRUE(InFightColours(p)) << file;
      EXPECT_GT(p.transparent, 15) << file;
      EXPECT_TRUE(HasTransparentPixels(p)) << file;
    }
    const Picture first = Load("ZELBORNE/sprites/serpentG1.gif");
    for (const char* name : {"G1", "G2", "G3", "G1R", "G2R", "G3R", "D1", "D2", "D3"}) {
      const std::string file = std::string("ZELBORNE/sprites/serpent") + name + ".gif";
      const Picture p = Load(file);
      EXPECT_EQ(p.width, first.width) << file;
      EXPECT_EQ(p.height, first.height) << file;
      EXPECT_TRUE(InFightColours(p)) << file;
      EXPECT_FALSE(HasTransparentPixels(p)) << file;
    }
    for (const Stage& stage : kStages) {
      const Picture whole = Load(std::string(stage.whole));
      const bool variant = stage.name == StageName::foret || stage.name == StageName::plaine;
      for (const auto& [name, x] : {std::pair{variant ? "G1R" : "G1", 32}, std::pair{"D1", 266}}) {
        const Picture snake = Load(std::string("ZELBORNE/sprites/serpent") + name + ".gif");
        int differ = 0;
        for (int y = 0; y < snake.height; ++y) {
          for (int sx = 0; sx < snake.width; ++sx) differ += snake.At(sx, y) != whole.At(x + sx, 12 + y);
        }
        EXPECT_EQ(differ, 0) << stage.whole << " under serpent" << name;
      }
    }
  });
}

TEST(DuelArt, SoundsOpen) {
  testing::DuelSession run;
  run.Run([] {
    for (const char* file : {kThemeFile, kPointsSound, kNothingSound, "ZELBORNE/sound/tombe.ogg",
                             "ZELBORNE/sound/touche.ogg", "ZELBORNE/sound/decapite.ogg", "ZELBORNE/sound/rien.ogg",
                             "ZELBORNE/sound/rien.wav"}) {
      EXPECT_NE(plat::v1::SoundOpen(file), 0) << file;
    }
  });
}

}  // namespace
}  // namespace duel

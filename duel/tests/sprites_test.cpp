// The sprite table and the drawing of the fighters' pictures.
#include <gtest/gtest.h>

#include <string>

#include "duel/frame.h"
#include "duel/pictures.h"
#include "duel/sprites.h"
#include "duel_testing.h"
#include "platform/v1/graphics.h"

namespace duel {
namespace {

using testing::DuelSession;

// Each side has its own table, and B's has four more rows than A's. The rows show that a picture
// can come from a file of another name (roulade4 from roulade2.gif). An "R" word may be drawn
// normal from its own file while a plain word is drawn inverse. B borrows several of A's files and
// flips them where it needs to.
TEST(DuelSprites, TableFollowsItsRules) {
  EXPECT_EQ(SpriteTableOf(Side::A).size(), 119u);
  EXPECT_EQ(SpriteTableOf(Side::B).size(), 123u);
  struct Row {
    Side side;
    Picture word;
    const char* file;
    DrawMode mode;
  };
  for (const Row& r : {
           Row{Side::A, Picture::cou1R, "ZELBORNE/spritesA/protegeH.gif", DrawMode::large1R},
           Row{Side::A, Picture::cou3R, "ZELBORNE/spritesA/cou3.gif", DrawMode::large4R},
           Row{Side::A, Picture::roulade4, "ZELBORNE/spritesA/roulade2.gif", DrawMode::inverse},
           Row{Side::A, Picture::roulade6R, "ZELBORNE/spritesA/roulade1.gif", DrawMode::normal},
           Row{Side::A, Picture::debout, "ZELBORNE/spritesA/debout.gif", DrawMode::normal},
           Row{Side::A, Picture::tombe2R, "ZELBORNE/spritesA/tombe2.gif", DrawMode::large3R},
           Row{Side::A, Picture::fini, "ZELBORNE/spritesA/gagne.gif", DrawMode::normal},
           Row{Side::B, Picture::attente3, "ZELBORNE/spritesB/attente2.gif", DrawMode::large1},
           Row{Side::B, Picture::mort3, "ZELBORNE/spritesB/mort3.gif", DrawMode::large1},
           Row{Side::B, Picture::mort3R, "ZELBORNE/spritesA/mort3.gif", DrawMode::inverse},
           Row{Side::B, Picture::roulade3, "ZELBORNE/spritesA/roulade3.gif", DrawMode::inverse},
           Row{Side::B, Picture::roulade4R, "ZELBORNE/spritesA/roulade2.gif", DrawMode::normal},
           Row{Side::B, Picture::touche1, "ZELBORNE/spritesB/touche2.gif", DrawMode::normal},
           Row{Side::B, Picture::decap4, "ZELBORNE/spritesA/decap4.gif", DrawMode::large3},
           Row{Side::B, Picture::sorcier3, "ZELBORNE/sprites/vorn3.gif", DrawMode::inverse},
       }) {
    // Find gives null for a word without a row. ASSERT_NE ends the test there, so the two checks
    // after it never read through a null row.
    const SpriteRow* row = SpriteTableOf(r.side).Find(r.word);
    ASSERT_NE(row, nullptr) << r.word;
    EXPECT_EQ(row->file, r.file) << r.word;
    EXPECT_EQ(row->drawMode, r.mode) << r.word;
  }
  // The animations set these words, but B's table has no row for them.
  for (Picture word : {Picture::touche4, Picture::touche4R, Picture::tombe4, Picture::tombe4R, Picture::vorn1}) {
    EXPECT_EQ(SpriteTableOf(Side::B).Find(word), nullptr) << word;
  }
  EXPECT_EQ(RForm(Picture::sorcier1), Picture::sorcier1);  // the sorcerer's pictures have no "R" form
  // The sorcerer's pictures have no row in A's table. "fini", which A draws from gagne.gif, has
  // none in B's.
  EXPECT_EQ(SpriteTableOf(Side::A).Find(Picture::sorcier1), nullptr);
  EXPECT_EQ(SpriteTableOf(Side::B).Find(Picture::fini), nullptr);
}

// An 8-bit picture 40x80: its left column in colour 1, the rest in 2.
plat::ImageHandle MarkedPicture(int width) {
  // Colour 1 fills only column 0, so after drawing, the screen shows where that column landed and
  // whether the mode mirrored the picture. Drawing goes back to destination 0 before returning, so
  // later drawing does not land in the picture.
  const plat::ImageHandle h = plat::v1::ImageCreate(width, 80, 8);
  plat::v1::SetDest(h);
  plat::v1::ClearScreen(2);
  plat::v1::DrawLine(0, 0, 0, 79, 1);
  plat::v1::SetDest(0);
  return h;
}

// The columns of row y (the picture's top row) the picture covers, and
// where its marked left column landed.
struct Covered {
  // -1 stays when no column of the row is covered.
  int left = -1, right = -1, marked = -1;
};
// Index 0 is the cleared background, so any other index came from the drawn picture. The mark
// keeps the last column of index 1 found.
Covered CoveredAt(int y) {
  Covered c;
  for (int x = 0; x < 320; ++x) {
    const int i = testing::ScreenIndex(x, y);
    if (i == 0) continue;
    if (c.left < 0) c.left = x;
    c.right = x;
    if (i == 1) c.marked = x;
  }
  return c;
}

// The boxes are traced from spriteX = (pos - 1) * 8. For A at pos 5, spriteX = 32: normal covers
// 32..71 with the mark on the left, and inverse covers the same box mirrored. The wider modes grow
// to the left of a right edge near the box. large1R with width 48 covers 71 - 47 = 24 to 71,
// large3R ends at 72, and large4R ends at 73. At pos 1, large4R ends at 41 and is clipped at
// column 0. For B, normal is the mirrored mode, and large3 at pos 20 (spriteX 152) covers 192 - 63
// = 129 to 192.
TEST(DuelSprites, MirroredBoxes) {
  DuelSession run;
  run.Run([] {
    struct Case {
      Side side;
      DrawMode mode;
      int pos, width;
      Covered expected;
    };
    for (const Case& c : {
             Case{Side::A, DrawMode::normal, 5, 40, {32, 71, 32}},
             Case{Side::A, DrawMode::inverse, 5, 40, {32, 71, 71}},
             Case{Side::A, DrawMode::large1R, 5, 48, {24, 71, 71}},
             Case{Side::A, DrawMode::large3R, 5, 64, {9, 72, 72}},
             Case{Side::A, DrawMode::large4R, 5, 73, {1, 73, 73}},   // "cou3R" at column 5
             Case{Side::A, DrawMode::large4R, 1, 73, {0, 41, 41}},   // clipped at the left edge
             Case{Side::B, DrawMode::normal, 36, 40, {280, 319, 319}},
             Case{Side::B, DrawMode::inverse, 36, 40, {280, 319, 280}},
             Case{Side::B, DrawMode::large3, 20, 64, {129, 192, 192}},
             Case{Side::B, DrawMode::large4R, 20, 73, {-1, -1, -1}},  // not B's own mode: nothing
             Case{Side::A, DrawMode::large1, 20, 48, {-1, -1, -1}},
         }) {
      // Each case starts a fresh round and clears the screen to 0, so only this drawing leaves
      // non-zero indices.
      testing::StartRound(GameMode::vs, StageName::trone);
      plat::v1::ClearScreen(0);
      Fighter& f = c.side == Side::A ? game.a : game.b;
      f.pos = c.pos;
      f.sprite = MarkedPicture(c.width);
      f.hasSprite = true;
      f.drawMode = c.mode;
      DrawFighterSprite(f);
      const Covered got = CoveredAt(96);
      EXPECT_EQ(got.left, c.expected.left) << c.mode << " " << c.pos;
      EXPECT_EQ(got.right, c.expected.right) << c.mode << " " << c.pos;
      EXPECT_EQ(got.marked, c.expected.marked) << c.mode << " " << c.pos;
      EXPECT_EQ(CoveredAt(175).left, c.expected.left);  // 80 rows high
      // The picture is 80 rows high from spriteY 96, so row 176 is the first one left bare.
      EXPECT_EQ(CoveredAt(176).left, -1);
      // spriteX and spriteY are set even in the two cases that draw nothing.
      EXPECT_EQ(f.spriteX, (c.pos - 1) * 8);
      EXPECT_EQ(f.spriteY, 96);
      // Each case frees its picture and clears hasSprite before the next case sets a new one.
      plat::v1::ImageDestroy(f.sprite);
      f.hasSprite = false;
    }
  });
}

// B covers A; a kneeling or dead A is drawn again over B.
TEST(DuelSprites, KneelingOrDeadAIsDrawnOverB) {
  // Both fighters stand at pos 10, so their 40-wide boxes share columns 72..111. At (90, 120), A
  // shows colour 2 and B shows colour 5. A standing ("debout") ends under B, giving 5. A kneeling
  // (genou) or dead (mortR) ends on top, giving 2, even though A is drawn first.
  DuelSession run;
  run.Run([] {
    for (Action action : {Action::debout, Action::genou, Action::mortR}) {
      testing::StartRound(GameMode::vs, StageName::trone);
      game.a.pos = game.b.pos = 10;
      game.a.action = action;
      game.a.frame = game.b.frame = Picture::none;  // no row: keep the pictures set here
      game.a.sprite = MarkedPicture(40);
      game.b.sprite = MarkedPicture(40);
      // B's picture is filled with 5 throughout, so at the tested pixel its colour differs from
      // A's 2.
      plat::v1::SetDest(game.b.sprite);
      plat::v1::ClearScreen(5);
      plat::v1::SetDest(0);
      game.a.hasSprite = game.b.hasSprite = true;
      game.a.drawMode = DrawMode::normal;
      game.b.drawMode = DrawMode::inverse;
      DrawFighterA();
      DrawFighterB();
      EXPECT_EQ(testing::ScreenIndex(90, 120), action == Action::debout ? 5 : 2) << action;
      plat::v1::ImageDestroy(game.a.sprite);
      plat::v1::ImageDestroy(game.b.sprite);
    }
  });
}

// A frame word without a row keeps the picture and mode; each file is read
// once, however often it is asked for.
TEST(DuelSprites, ChoiceKeepsOrLoadsOnce) {
  // touche3 loads a picture in normal mode. touche4 has no row and leaves the picture and mode as
  // they were. touche1R shares its file with touche3 and only switches the mode to inverse. Five
  // repeated choices still read touche2.gif once.
  DuelSession run;
  run.Run([] {
    testing::StartRound(GameMode::vs, StageName::trone);
    Fighter& a = game.a;
    a.frame = Picture::touche3;
    ChooseFighterSprite(a);
    const plat::ImageHandle shown = a.sprite;
    EXPECT_EQ(a.drawMode, DrawMode::normal);
    a.frame = Picture::touche4;
    ChooseFighterSprite(a);
    EXPECT_EQ(a.sprite, shown);
    a.frame = Picture::touche1R;
    for (int i = 0; i < 5; ++i) ChooseFighterSprite(a);
    EXPECT_EQ(a.drawMode, DrawMode::inverse);
    EXPECT_EQ(a.sprite, shown);  // touche1 and touche3 both show touche2
    EXPECT_EQ(PictureReads("ZELBORNE/spritesA/touche2.gif"), 1);
  });
}

}  // namespace
}  // namespace duel

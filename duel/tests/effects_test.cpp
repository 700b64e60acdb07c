// Blood, the snakes and the severed head: where they are drawn and when.
#include <gtest/gtest.h>

#include <string>

#include "duel/frame.h"
#include "duel/pictures.h"
#include "duel_testing.h"
#include "platform/v1/graphics.h"

namespace duel {
namespace {

using testing::DuelSession;
using testing::PictureDrawnAt;

// A fight in its middle on a cleared screen, nobody bleeding or hit.
void Quiet(StageName stage) {
  testing::StartRound(GameMode::vs, stage);
  // Entrance is switched off so DrawEffects takes its mid-fight path and not the walk-in one. The
  // cleared screen means PictureDrawnAt and CellFilled see only what the call under test draws.
  game.entrance = false;
  plat::v1::ClearScreen(0);
}

TEST(DuelEffects, BloodIsPlacedAtTheWoundedFighter) {
  DuelSession run;
  run.Run([] {
    Quiet(StageName::trone);
    // The handle is loaded once and reused by every check below, so all three checks compare
    // against the same handle.
    const plat::ImageHandle blood = LoadPictureOnce("ZELBORNE/sprites/sang.gif", 0);
    game.b.pos = 30;
    game.b.action = Action::touche1;
    game.b.bleed = true;
    game.a.swordRow = 15;
    DrawEffects();
    // Places are in 8-pixel cells. x = 248 is column 31, one right of B's column 30, and y = 112
    // is row 14, one above A's sword row 15.
    EXPECT_TRUE(PictureDrawnAt(blood, 248, 112));
    // Both bleed: A's place first, then B's, which stays for the next frame.
    plat::v1::ClearScreen(0);
    game.a.pos = 10;
    game.a.action = Action::tombe1;
    game.a.bleed = true;
    game.b.swordRow = 16;
    DrawEffects();
    // A falling in tombe1 on column 10, with B's sword on row 16, gives (80, 120): column 10, row
    // 15.
    EXPECT_TRUE(PictureDrawnAt(blood, 80, 120));
    EXPECT_TRUE(PictureDrawnAt(blood, 248, 112));
    // bloodCol keeps B's column 31 because B is placed after A.
    EXPECT_EQ(game.bloodCol * 8, 248);
    // In another action the blood stays where it was last placed.
    plat::v1::ClearScreen(0);
    game.a.bleed = false;
    // B still has bleed set, but out of touche1 its blood stays on column 31 and does not follow B
    // to column 12.
    game.b.action = Action::debout;
    game.b.pos = 12;
    DrawEffects();
    EXPECT_TRUE(PictureDrawnAt(blood, 248, 112));
  });
}

TEST(DuelEffects, SnakesFollowTheWalkInAndTheBlows) {
  DuelSession run;
  run.Run([] {
    struct Case {
      StageName stage;
      bool entrance, sorcererEntrance, snakeLeft;
      int posA, posB;
      Picture frameA;
      Picture frameB;
      const char* left;   // file drawn at (32, 12), or nullptr
      const char* right;  // at (266, 12)
      // This field says whether DrawEffects should return the walk-in route. Each row with
      // entrance or sorcererEntrance set expects it; the others expect Next.
      bool walkIn;
    };
    for (const Case& c : {
             Case{StageName::foret, true, false, true, 4, 33, Picture::debout, Picture::debout, "serpentG3R",
                  "serpentD3", true},
             Case{StageName::trone, true, false, false, 5, 36, Picture::debout, Picture::debout, "serpentG2",
                  "serpentD1", true},
             Case{StageName::plaine, false, true, true, 2, 33, Picture::debout, Picture::vorn1, "serpentG3",
                  "serpentD3", true},
             Case{StageName::plaine, false, false, true, 10, 20, Picture::tombe2R, Picture::touche4, "serpentG3R",
                  "serpentD1", false},
             Case{StageName::arene, false, false, false, 10, 20, Picture::touche1, Picture::tombe3R, nullptr,
                  "serpentD2", false},
             Case{StageName::arene, false, false, true, 10, 20, Picture::debout, Picture::saut1, nullptr, nullptr,
                  false},
         }) {
      Quiet(c.stage);
      game.entrance = c.entrance;
      game.sorcererEntrance = c.sorcererEntrance;
      game.a.snake = c.snakeLeft;
      game.a.pos = c.posA;
      game.b.pos = c.posB;
      game.a.frame = c.frameA;
      game.b.frame = c.frameB;
      const Route r = DrawEffects();
      EXPECT_EQ(r, c.walkIn ? Route::To(Step::FinishFrame) : Route::Next()) << c.frameA;
      // A nullptr file means no snake on that side. The cell at 3 and x / 8 + 2 must then still
      // hold 0 from the clear: that is 6 for x = 32, and 35 for x = 266 by integer division.
      for (const auto& [file, x] : {std::pair{c.left, 32}, std::pair{c.right, 266}}) {
        if (file == nullptr) {
          EXPECT_TRUE(testing::CellFilled(3, x / 8 + 2, 0)) << "no snake at " << x;
        } else {
          const std::string path = std::string("ZELBORNE/sprites/") + file + ".gif";
          EXPECT_TRUE(PictureDrawnAt(LoadPictureOnce(path, 256), x, 12)) << path;
        }
      }
    }
  });
}

TEST(DuelEffects, TheGnomeKicksTheHeadAlong) {
  DuelSession run;
  run.Run([] {
    struct Case {
      int headX;
      int kickedAt;  // gnome x at which the kicks begin; 0: never
    };
    // A head at 230 is first kicked when the gnome stands at 213. A head at 284 is not kicked at
    // all within the 1500 frames.
    for (const Case& c : {Case{230, 213}, Case{284, 0}}) {
      Quiet(StageName::trone);
      game.b.action = Action::mortdecap;
      game.decapitation = true;
      game.headX = c.headX;
      game.headY = 164;
      game.gnomeX = 3;
      game.a.actionStart = game.frameCounter;
      int kickedAt = 0, kicks = 0;
      for (int i = 0; i < 1500; ++i) {
        ++game.frameCounter;
        WalkGnome();
        const int before = game.headX;
        // This is sampled before DrawEffects, so the frame in which headKicked turns on records
        // the gnome's x at that moment.
        const bool waiting = !game.headKicked;
        DrawEffects();
        if (waiting && game.headKicked) kickedAt = game.gnomeX;
        kicks += game.headX != before;
      }
      EXPECT_EQ(kickedAt, c.kickedAt) << c.headX;
      EXPECT_EQ(kicks, c.kickedAt ? 16 : 0);
      // Sixteen moves add 256 pixels, so the head that starts at 230 ends on 486.
      EXPECT_EQ(game.headX, c.headX + (c.kickedAt ? 256 : 0));
    }
  });
}

TEST(DuelEffects, KicksAreSilentWithTheMusicOnAndNoHeadAfterBlows) {
  // Each music setting gets a fresh session, so Sounds holds only that run's sounds.
  for (bool music : {false, true}) {
    DuelSession run;
    run.Run([&] {
      Quiet(StageName::trone);
      game.musicOn = music;
      game.b.action = Action::mortdecap;
      game.decapitation = true;
      game.headX = 100;
      game.gnomeX = 80;
      // headKicked is set from the start, so the 240 frames run the kick itself rather than the
      // wait for the gnome.
      game.headKicked = true;
      game.b.actionStart = game.frameCounter;
      for (int i = 0; i < 240; ++i) {
        ++game.frameCounter;
        DrawEffects();
      }
    });
    // Three bounces; the third comes when the head has passed x = 256.
    EXPECT_EQ(run.Sounds().size(), music ? 0u : 2u);
  }
  DuelSession run;
  run.Run([] {
    Quiet(StageName::trone);
    // Only the action differs from a kicked case: mort, not mortdecap. With the gnome at 260
    // beside the head at 270, no kick starts and no head is drawn.
    game.b.action = Action::mort;
    game.decapitation = true;
    game.headX = 270;
    game.gnomeX = 260;
    DrawEffects();
    EXPECT_FALSE(game.headKicked);
    EXPECT_TRUE(testing::CellFilled(22, 35, 0));  // nothing drawn where a head would lie
  });
}

}  // namespace
}  // namespace duel

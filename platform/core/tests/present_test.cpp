// What the window is given: a picture only when it differs from the one it
// shows, converted row by row from the visible page.
#include <gtest/gtest.h>

#include "platform/core/draw.h"
#include "platform/core/present.h"
#include "platform/core/screen.h"

namespace plat::core {
namespace {

class Presentation : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPresentation();
    ScreenSpec spec;
    spec.width = 4;
    spec.height = 3;
    spec.bytesPerPixel = 1;
    spec.pages = 2;
    spec.colours = 16;
    ASSERT_TRUE(OpenScreen(spec));
  }
  void TearDown() override {
    CloseScreen();
    ResetPresentation();
  }
  static Surface Page(int n) { return SurfaceOf(CurrentScreen().pages[static_cast<std::size_t>(n)]); }
  static void Drawn() { NoteChange(); }
};

TEST_F(Presentation, TheSamePictureAgainIsNoNewPicture) {
  PutPixel(Page(0), 1, 1, 4);
  Drawn();
  const std::uint64_t first = ShownVersion();
  EXPECT_EQ(ShownFrame().At(1, 1), 0xFF000000u | (DefaultPalette(PaletteScaling::Truncated)[4] & 0xFFFFFF));
  // Drawn again as it was (a game redrawing a still scene), or copied from
  // an identical page: the same picture.
  PutPixel(Page(0), 1, 1, 4);
  Drawn();
  EXPECT_EQ(ShownVersion(), first);
  PutPixel(Page(1), 1, 1, 4);
  SetPages(0, 1);
  EXPECT_EQ(ShownVersion(), first);
  // One row differs: a new picture, with that row converted.
  PutPixel(Page(1), 3, 2, 20);  // shows as entry 4 on a 16-colour screen
  Drawn();
  EXPECT_GT(ShownVersion(), first);
  EXPECT_EQ(ShownFrame().At(3, 2), ShownFrame().At(1, 1));
  // A palette change recolours the whole picture.
  const std::uint64_t before = ShownVersion();
  MutableScreen().palette[4] = Rgb(1, 2, 3);
  Drawn();
  EXPECT_GT(ShownVersion(), before);
  EXPECT_EQ(ShownFrame().At(3, 2), 0xFF010203u);
  EXPECT_EQ(ShownFrame().At(1, 1), 0xFF010203u);
}

TEST_F(Presentation, DisplayAndUnlockOfAnUnchangedScreenShowNothingNew) {
  PutPixel(Page(0), 0, 0, 2);
  Drawn();
  PresentNow();
  const std::uint64_t shown = ShownVersion();
  PresentNow();
  EXPECT_EQ(ShownVersion(), shown);
  EXPECT_EQ(FramesPresented(), 2u);  // still two frames for the scripts
  PutPixel(Page(0), 0, 0, 3);
  Drawn();
  EXPECT_EQ(ShownVersion(), shown);  // not until Display
  PresentNow();
  EXPECT_GT(ShownVersion(), shown);

  SetAutomaticPresentation();
  const std::uint64_t live = ShownVersion();
  HoldPresentation();
  PutPixel(Page(0), 0, 0, 5);
  Drawn();
  PutPixel(Page(0), 0, 0, 3);  // put back before the unlock
  Drawn();
  ReleasePresentation();
  EXPECT_EQ(ShownVersion(), live);
  HoldPresentation();
  PutPixel(Page(0), 0, 0, 5);
  Drawn();
  EXPECT_EQ(ShownVersion(), live);
  ReleasePresentation();
  EXPECT_GT(ShownVersion(), live);
}

}  // namespace
}  // namespace plat::core

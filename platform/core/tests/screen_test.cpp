#include <gtest/gtest.h>

#include <vector>

#include "platform/core/draw.h"
#include "platform/core/screen.h"

namespace plat::core {
namespace {

// What the presenter reads: the visible page through the palette (only the
// shown entries), the alpha byte of 32-bit screens ignored, and a counter
// that moves with every change.
TEST(ScreenModel, VisiblePageAsRgb) {
  ScreenSpec spec;
  spec.width = 3;
  spec.height = 1;
  spec.bytesPerPixel = 1;
  spec.pages = 2;
  spec.colours = 16;
  spec.scaling = PaletteScaling::Rounded;
  ASSERT_TRUE(OpenScreen(spec));
  const Surface page0 = SurfaceOf(CurrentScreen().pages[0]);
  PutPixel(page0, 0, 0, 4);
  PutPixel(page0, 1, 0, 20);  // shows as entry 4 on a 16-colour screen
  std::vector<std::uint32_t> rgb;
  VisibleRgb(rgb);
  EXPECT_EQ(rgb, (std::vector<std::uint32_t>{0xFFAA0000u, 0xFFAA0000u, 0xFF000000u}));

  const std::uint64_t before = ScreenChanges();
  MutableScreen().palette[4] = Rgb(1, 2, 3);
  NoteChange();
  SetPages(0, 1);
  EXPECT_GT(ScreenChanges(), before);
  VisibleRgb(rgb);
  EXPECT_EQ(rgb[0], 0xFF000000u);  // page 1 is empty
  SetPages(0, 0);
  VisibleRgb(rgb);
  EXPECT_EQ(rgb[0], 0xFF010203u);  // the palette change recolours what is drawn

  spec.bytesPerPixel = 4;
  spec.pages = 1;
  ASSERT_TRUE(OpenScreen(spec));
  PutPixel(SurfaceOf(CurrentScreen().WorkPage()), 2, 0, 0x00123456u);
  VisibleRgb(rgb);
  EXPECT_EQ(rgb[2], 0xFF123456u);
  CloseScreen();
  VisibleRgb(rgb);
  EXPECT_TRUE(rgb.empty());
}

}  // namespace
}  // namespace plat::core

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/image_files.h"
#include "platform/core/error.h"
#include "platform/core/screen.h"
#include "platform/harness/scratch_dir.h"
#include "platform/v1.h"
#include "platform/v1/images.h"

namespace plat::v1 {
namespace {

ColorValue Pixel(ImageHandle h, int x, int y) {
  return core::GetPixel(core::SurfaceOf(detail::Find(h)->buffer), x, y);
}

class Face1 : public ::testing::Test {
 protected:
  void SetUp() override { core::ClearRuntimeErrorLog(); }
  static std::vector<int> Errors() {
    std::vector<int> numbers;
    for (const auto& r : core::RuntimeErrorLog()) numbers.push_back(r.number);
    return numbers;
  }
};

TEST_F(Face1, ModeScreensUseTheRoundedPaletteAndRepeatIsANoOp) {
  ScreenMode(13);
  const core::Screen& s = core::CurrentScreen();
  EXPECT_EQ(s.width, 320);
  EXPECT_EQ(s.colours, 256);
  EXPECT_EQ(s.palette[19], core::Rgb(45, 45, 45));  // level 11 rounds to 45 (face 2 truncates to 44)
  DrawLine(0, 0, 3, 0, 14);
  ScreenMode(13);
  EXPECT_EQ(Pixel(0, 3, 0), 14u);
  ScreenMode(7);
  EXPECT_EQ(core::CurrentScreen().colours, 16);
  EXPECT_EQ(Pixel(0, 3, 0), 0u);
  EXPECT_EQ(FontHeight(), 8);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(Face1, DeadHandlesAreReportedAndDrawNothing) {
  ScreenMode(13);
  EXPECT_EQ(ImageCreate(0, 5), -1);
  const ImageHandle a = ImageCreate(4, 4, 8), b = ImageCreate(4, 4, 8);
  EXPECT_LT(a, -1);
  EXPECT_EQ(b, a - 1);
  ImageDestroy(a);
  EXPECT_EQ(ImageCreate(1, 1, 8), b - 1);  // numbers are never reused
  PutImage(-1, 0, 0);
  PutImage(a, 0, 0);
  CopyPalette(-1);
  SetDest(a);
  EXPECT_EQ(GetDest(), 0);
  EXPECT_EQ(Errors(), (std::vector<int>{core::kErrorIllegalCall, 258, 258, 258, 258}));
}

// A game draws its pictures every frame: one that failed to load (-1) or was
// destroyed asks the user once, then is skipped and only logged.
TEST_F(Face1, ABadHandleDrawnEveryFrameAsksOnce) {
  ScreenMode(13);
  const ImageHandle dead = ImageCreate(2, 2, 8);
  ImageDestroy(dead);
  int asked = 0;
  core::SetErrorAsker([&](int, std::string_view) {
    ++asked;
    return true;
  });
  for (int frame = 0; frame < 3; ++frame) {
    PutImage(-1, 0, 0);
    PutImage(dead, 0, 0);
  }
  core::SetErrorAsker(nullptr);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(Errors(), std::vector<int>(6, core::kErrorInvalidHandle));
}

TEST_F(Face1, ScreenFromAnImageAndBlendedShadow) {
  const ImageHandle screen = ImageCreate(640, 480, 32);
  ScreenMode(screen);
  EXPECT_EQ(FontHeight(), 16);
  ClearScreen();
  EXPECT_EQ(Pixel(screen, 5, 5), 0xFF000000u);
  ClearScreen(0xFFFFFFFFu);
  DrawLine(10, 10, 12, 12, Rgba32(0, 0, 0, 63), LineKind::FilledBox);
  EXPECT_EQ(Pixel(0, 11, 11), 0xFFC0C0C0u);  // 255 * 192 / 255 rounded
  EXPECT_EQ(Pixel(0, 13, 13), 0xFFFFFFFFu);
  // A menu picture: transparent where never drawn, opaque where drawn.
  const ImageHandle pic = ImageCreate(4, 1, 32);
  SetDest(pic);
  DrawLine(1, 0, 2, 0, 0xFF336699u);
  SetDest(0);
  PutImage(pic, 100, 100);
  EXPECT_EQ(Pixel(0, 100, 100), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(0, 101, 100), 0xFF336699u);
  // The screen as a source: copied exactly into a save image.
  const ImageHandle save = ImageCreate(4, 1, 32);
  SetDest(save);
  PutImage(0, 0, 0, 99, 100, 102, 100);
  EXPECT_EQ(Pixel(save, 2, 0), 0xFF336699u);
  EXPECT_EQ(Pixel(save, 0, 0), 0xFFFFFFFFu);
  SetDest(0);
  EXPECT_TRUE(Errors().empty());
}

// Sprites as the duel draws them: 8-bit, transparent index skipped,
// stretched and mirrored into inclusive corners, clipped.
TEST_F(Face1, MirroredStretchSkipsTheTransparentIndex) {
  ScreenMode(13);
  const ImageHandle sprite = ImageCreate(3, 1, 8);
  SetDest(sprite);
  DrawLine(0, 0, 0, 0, 5);
  DrawLine(1, 0, 1, 0, 9);  // made transparent below
  DrawLine(2, 0, 2, 0, 7);
  detail::Find(sprite)->transparent = 9;
  SetDest(0);
  ClearScreen(1);
  PutImage(sprite, 5, 0, 0, 0);  // 6 wide, mirrored: column 0 lands at x = 5
  EXPECT_EQ(Pixel(0, 5, 0), 5u);
  EXPECT_EQ(Pixel(0, 4, 0), 5u);
  EXPECT_EQ(Pixel(0, 3, 0), 1u);
  EXPECT_EQ(Pixel(0, 2, 0), 1u);
  EXPECT_EQ(Pixel(0, 1, 0), 7u);
  EXPECT_EQ(Pixel(0, 0, 0), 7u);
  PutImage(sprite, -2, 3);  // clipped on the left: only column 2 shows
  EXPECT_EQ(Pixel(0, 0, 3), 7u);
  EXPECT_EQ(Pixel(0, 1, 3), 1u);
}

TEST_F(Face1, LoadImageKeepsOrMatchesPalettes) {
  // A GIF: entry 0 transparent, 1 pure red, 2 a grey between palette entries.
  assets::IndexedPicture gif;
  gif.width = 3;
  gif.height = 1;
  gif.index = {0, 1, 2};
  gif.palette = {assets::Rgb(0, 0, 0), assets::Rgb(255, 0, 0), assets::Rgb(90, 90, 90)};
  gif.transparent = 0;
  const plat::harness::ScratchDir dir;
  const std::string gifPath = (dir / "sprite.gif").string();
  assets::WriteGif(gifPath, gif);

  ScreenMode(13);
  const ImageHandle own = LoadImage(gifPath, 256);
  ASSERT_LT(own, -1);
  EXPECT_EQ(detail::Find(own)->transparent, 0);
  EXPECT_EQ(detail::Find(own)->palette[1], core::Rgb(255, 0, 0));
  EXPECT_EQ(Pixel(own, 2, 0), 2u);

  // Matched to the 16 colours shown on the fight screen: red -> 12 (63,21,21)
  // at 170 vs 4 (42,0,0) at 85: 4 wins; grey (90,90,90) -> 8 (85,85,85).
  ScreenMode(7);
  const ImageHandle matched = LoadImage(gifPath);
  ASSERT_LT(matched, -1);
  EXPECT_EQ(Pixel(matched, 1, 0), 4u);
  EXPECT_EQ(Pixel(matched, 2, 0), 8u);
  EXPECT_EQ(detail::Find(matched)->transparent, 16);
  EXPECT_EQ(Pixel(matched, 0, 0), 16u);
  ClearScreen(3);
  PutImage(matched, 0, 0);
  EXPECT_EQ(Pixel(0, 0, 0), 3u);
  EXPECT_EQ(Pixel(0, 1, 0), 4u);

  // On a 32-bit screen: a 32-bit picture with its alpha.
  assets::Picture png(2, 1);
  png.At(0, 0) = assets::Rgb(10, 20, 30, 128);
  png.At(1, 0) = assets::Rgb(1, 2, 3);
  const std::string pngPath = (dir / "pic.png").string();
  assets::WritePng(pngPath, png);
  ScreenMode(ImageCreate(8, 8, 32));
  const ImageHandle rgba = LoadImage(pngPath);
  EXPECT_EQ(Pixel(rgba, 0, 0), 0x800A141Eu);
  EXPECT_EQ(Pixel(rgba, 1, 0), 0xFF010203u);

  EXPECT_EQ(LoadImage((dir / "missing.png").string()), -1);
  EXPECT_EQ(LoadImage(pngPath, 256), -1);  // not a palette picture
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace plat::v1

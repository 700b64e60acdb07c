/*
 * Checks face 2 images and pages on headless screens: images need an open screen and take its
 * depth, old-header buffers serve as sources, GetImage, ScreenSet and ScreenCopy move pixels
 * between pages, PutModeTrans skips only the exact FF00FF colour bits, and only changed rows are
 * handed to the window.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/core/present.h"
#include "platform/core/screen.h"
#include "platform/v2.h"

namespace plat::v2 {
namespace {

TEST(Images, NeedAScreenAndTakeItsDepth) {
  core::CloseScreen();
  EXPECT_EQ(ImageCreate(4, 4), nullptr);
  ASSERT_EQ(ScreenRes(32, 20, 32, 1, kScreenNoWindow), 0);
  ImageBuffer* img = ImageCreate(5, 3);
  ASSERT_NE(img, nullptr);
  int w, h, bpp, pitch;
  std::uint8_t* px;
  ASSERT_EQ(ImageInfo(img, w, h, bpp, pitch, px), 0);
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, 3);
  EXPECT_EQ(bpp, 4);
  EXPECT_EQ(pitch % 16, 0);
  EXPECT_EQ(ReadPixel(4, 2, img), kMaskColor);
  // Column 5 is one past the last column of a 5-wide image, so the read falls outside and gives
  // -1.
  EXPECT_EQ(ReadPixel(5, 2, img), 0xFFFFFFFFu);
  ImageDestroy(img);
  EXPECT_EQ(ImageCreate(0, 3), nullptr);
  ImageDestroy(nullptr);

  // On the 8-bit mode 18 screen the fill colour 7 is a palette index and reads back as 7.
  ASSERT_EQ(ScreenMode(18, 8, 2), 0);
  img = ImageCreate(2, 2, 7);
  EXPECT_EQ(ReadPixel(1, 1, img), 7u);
  ImageDestroy(img);
  EXPECT_NE(ImageInfo(nullptr, w, h, bpp, pitch, px), 0);
}

// A host-made picture with the old 4-byte header: 3x2, 32-bit, unpadded rows.
TEST(Images, OldHeaderBuffersAreReadAsSources) {
  ASSERT_EQ(ScreenRes(8, 8, 32, 1, kScreenNoWindow), 0);
  std::vector<std::uint32_t> block(1 + 6);
  // The first header word packs width 3 shifted left by three with 4 bytes per pixel; the second
  // word is the height 2.
  const std::uint16_t header[2] = {static_cast<std::uint16_t>(3 << 3 | 4), 2};
  std::memcpy(block.data(), header, 4);
  for (int i = 0; i < 6; ++i) block[1 + i] = 0xFF000000u + i;
  const auto* old = reinterpret_cast<const ImageBuffer*>(block.data());
  int w, h, bpp, pitch;
  std::uint8_t* px;
  ASSERT_EQ(ImageInfo(old, w, h, bpp, pitch, px), 0);
  // Unpadded rows give a pitch of 3 pixels x 4 bytes = 12.
  EXPECT_EQ(pitch, 12);
  ImageBuffer* copy = ImageCreate(3, 2);
  PutImage(0, 0, old, PutModePset, copy);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ReadPixel(i % 3, i / 3, copy), 0xFF000000u + i);
  ImageDestroy(copy);
}

TEST(Pages, GetImageCopyAndWorkPage) {
  ASSERT_EQ(ScreenMode(18, 8, 2), 0);
  ScreenSet(1, 0);
  DrawLine(10, 10, 2, 3, 12, LineKind::FilledBox, true);  // (10,10) to (12,13)
  EXPECT_EQ(ReadPixel(12, 13), 12u);
  EXPECT_EQ(ReadPixel(13, 13), 0u);
  ImageBuffer* grab = GetImage(-1, 9, 11, 10);  // one column outside the page
  ASSERT_NE(grab, nullptr);
  EXPECT_EQ(ReadPixel(0, 0, grab), 0u);         // the mask index
  EXPECT_EQ(ReadPixel(11, 1, grab), 12u);
  const core::Screen& s = core::CurrentScreen();
  // Before the copy, the visible page 0 is still untouched at (12,13).
  EXPECT_EQ(core::GetPixel(core::SurfaceOf(s.pages[0]), 12, 13), 0u);
  ScreenCopy();
  EXPECT_EQ(core::GetPixel(core::SurfaceOf(s.pages[0]), 12, 13), 12u);
  ImageDestroy(grab);
}

TEST(Puts, TransSkipsFF00FFWhateverTheAlpha) {
  ASSERT_EQ(ScreenRes(4, 1, 32, 1, kScreenNoWindow), 0);
  ImageBuffer* src = ImageCreate(4, 1);
  DrawPixel(0, 0, 0x00FF00FFu, src);
  DrawPixel(1, 0, 0xFFFF00FFu, src);
  DrawPixel(2, 0, 0x00FF00FEu, src);
  DrawPixel(3, 0, 0x12345678u, src);
  ClearScreen();
  PutImage(0, 0, src, PutModeTrans);
  // Both FF00FF pixels are skipped whatever their alpha, leaving the cleared black; FF00FE differs
  // in its low byte and is drawn.
  EXPECT_EQ(ReadPixel(0, 0), 0xFF000000u);
  EXPECT_EQ(ReadPixel(1, 0), 0xFF000000u);
  EXPECT_EQ(ReadPixel(2, 0), 0x00FF00FEu);
  EXPECT_EQ(ReadPixel(3, 0), 0x12345678u);
  ImageDestroy(src);
}

}  // namespace
}  // namespace plat::v2

namespace plat::v2 {
namespace {

using Rows = std::vector<core::RowSpan>;

// The window is handed only the rows the drawing touched (spans closer than
// a few rows joined), and a page copy only the rows that differ.
TEST(Presenting, OnlyTheRowsDrawnOnOrCopiedChangedAreHandedOn) {
  ASSERT_EQ(ScreenRes(16, 100, 32, 2, kScreenNoWindow), 0);
  EXPECT_EQ(core::TakeChangedRows(), (Rows{{0, 100}}));  // a new screen: every row
  DrawPixel(3, 5, 0xFFFFFFFFu);
  DrawLine(0, 20, 15, 20, 0xFF00FF00u);
  DrawCircle(8, 40, 3, 0xFFFF0000u);
  ImageBuffer* tile = ImageCreate(4, 4, 0xFF0000FFu);
  PutImage(2, 80, tile, PutModePset);
  ImageDestroy(tile);
  // Spans are half-open: the pixel at row 5 gives {5,6}, and the radius-3 circle at y 40 covers
  // rows 37 to 43, giving {37,44}.
  EXPECT_EQ(core::TakeChangedRows(), (Rows{{5, 6}, {20, 21}, {37, 44}, {80, 84}}));
  EXPECT_EQ(core::ShownFrame().At(3, 83), 0xFF0000FFu);
  // Drawn again as it was: nothing new for the window.
  DrawPixel(3, 5, 0xFFFFFFFFu);
  EXPECT_EQ(core::TakeChangedRows(), Rows{});

  ScreenSet(1, 0);
  ScreenCopy(0, 1);  // the pages alike
  DrawLine(0, 60, 15, 61, 0xFF808080u, LineKind::FilledBox);
  ScreenCopy();
  // Only box rows 60 and 61 differ between the pages, so the copy hands on {60,62}.
  EXPECT_EQ(core::TakeChangedRows(), (Rows{{60, 62}}));
  EXPECT_EQ(core::ShownFrame().At(15, 61), 0xFF808080u);
  ScreenCopy();
  // A second copy finds the pages alike and hands on no rows.
  EXPECT_EQ(core::TakeChangedRows(), Rows{});
}

}  // namespace
}  // namespace plat::v2

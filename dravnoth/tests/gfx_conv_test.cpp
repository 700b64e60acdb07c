// Copies between pictures and FreeImage bitmaps.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "dravnoth/dravnoth.h"
#include "helpers/bitmaps.h"
#include "helpers/picture.h"
#include "helpers/picture_host.h"

using gfxtest::Bitmap;
using gfxtest::Picture;
using gfxtest::Returned;

namespace {

class Conv : public gfxtest::PictureHost {};

TEST_F(Conv, RoundTripKeepsEveryPixelOfAPaddedPicture) {
  Picture p(5, 3, 0, 3);  // rows of 5 pixels in a 32-byte pitch
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) p.At(x, y) = static_cast<std::uint32_t>(0x10203040u * (y + 1) + x * 0x01010101u);
  Bitmap dib(GFXConvFB2FI(p.Data()));
  ASSERT_TRUE(dib);
  EXPECT_EQ(FreeImage_GetWidth(dib.get()), 5u);
  EXPECT_EQ(FreeImage_GetHeight(dib.get()), 3u);
  EXPECT_EQ(FreeImage_GetBPP(dib.get()), 32u);
  // The last pixel of each row lies just before the 3 padding words, so this catches a copy that
  // steps by width instead of pitch.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(dib.At(x, y), p.At(x, y)) << x << "," << y;

  Returned back(GFXConvFI2FB(dib.get()));
  ASSERT_NE(back.get(), nullptr);
  // The picture made from a bitmap carries the long header, kind 7, as GFXInfo reads it.
  EXPECT_EQ(back.Info().headerKind, 7u);
  EXPECT_EQ(back.Info().width, 5);
  EXPECT_EQ(back.Info().height, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(back.At(x, y), p.At(x, y)) << x << "," << y;
  EXPECT_EQ(dib.At(0, 0), p.At(0, 0));  // the caller's bitmap is left as it was
}

TEST_F(Conv, ReadsTheShortHeader) {
  std::uint32_t words[1 + 3 * 2];
  // The first half holds the width above three low bits that hold 4, read by GFXInfo as bytes per
  // pixel: 3 << 3 | 4 = 28; the second half is the height, 2.
  const std::uint16_t header[2] = {static_cast<std::uint16_t>(3 << 3 | 4), 2};
  std::memcpy(words, header, 4);
  // Rows are unpadded, so pixel (x,y) is word 1 + y * 3 + x, and (2,1) is word 6, holding
  // 0xFF000005.
  for (int i = 0; i < 6; ++i) words[1 + i] = 0xFF000000u + static_cast<std::uint32_t>(i);
  Bitmap dib(GFXConvFB2FI(words));
  ASSERT_TRUE(dib);
  EXPECT_EQ(dib.At(0, 0), 0xFF000000u);
  EXPECT_EQ(dib.At(2, 1), 0xFF000005u);
}

TEST_F(Conv, RefusesWhatItCannotCopy) {
  Picture eightBit(4, 4, 0);
  // Word 1 of the long header holds the bytes per pixel, 4 as made; setting it to 1 gives a
  // picture the conversion refuses.
  static_cast<std::uint32_t*>(eightBit.Data())[1] = 1;
  EXPECT_EQ(GFXConvFB2FI(eightBit.Data()), nullptr);
  EXPECT_EQ(GFXConvFB2FI(nullptr), nullptr);
  EXPECT_EQ(GFXConvFI2FB(nullptr), nullptr);
}

TEST_F(Conv, BitmapsWithoutAlphaGiveOpaquePixels) {
  Bitmap rgb(FreeImage_Allocate(2, 1, 24));
  rgb.Set(0, 0, 0x00123456u);
  rgb.Set(1, 0, 0x00FF00FFu);
  Returned fromRgb(GFXConvFI2FB(rgb.get()));
  ASSERT_NE(fromRgb.get(), nullptr);
  // A 24-bit bitmap has no alpha byte, so each pixel comes back with alpha 0xFF over its own
  // colour.
  EXPECT_EQ(fromRgb.At(0, 0), 0xFF123456u);
  EXPECT_EQ(fromRgb.At(1, 0), 0xFFFF00FFu);

  Bitmap grey(FreeImage_Allocate(3, 1, 8));  // FreeImage's default palette is a grey ramp
  BYTE index = 0x40;
  FreeImage_SetPixelIndex(grey.get(), 1, 0, &index);
  Returned fromGrey(GFXConvFI2FB(grey.get()));
  ASSERT_NE(fromGrey.get(), nullptr);
  EXPECT_EQ(fromGrey.At(0, 0), 0xFF000000u);
  EXPECT_EQ(fromGrey.At(1, 0), 0xFF404040u);
}

TEST_F(Conv, PalettedBitmapsTakeTheirTransparencyTable) {
  Bitmap dib(FreeImage_Allocate(2, 2, 4));
  RGBQUAD* pal = FreeImage_GetPalette(dib.get());
  // RGBQUAD is blue, green, red, reserved, so entry 3 is red 0x10, green 0x20, blue 0x30; its
  // reserved 0 is not taken as alpha.
  pal[3] = RGBQUAD{0x30, 0x20, 0x10, 0};
  pal[5] = RGBQUAD{0x33, 0x22, 0x11, 0};
  // The table covers indices 0 to 3 only: index 3 gets alpha 0x80, giving 0x80102030, and index 5
  // has no entry and stays opaque.
  BYTE alphas[4] = {255, 255, 255, 0x80};
  FreeImage_SetTransparencyTable(dib.get(), alphas, 4);
  BYTE three = 3, five = 5;
  FreeImage_SetPixelIndex(dib.get(), 0, 1, &three);  // bitmap row 1 is the top row
  FreeImage_SetPixelIndex(dib.get(), 1, 0, &five);
  Returned img(GFXConvFI2FB(dib.get()));
  ASSERT_NE(img.get(), nullptr);
  EXPECT_EQ(img.At(0, 0), 0x80102030u);
  EXPECT_EQ(img.At(1, 1), 0xFF112233u);  // past the table: opaque
}

// Rows are copied whole: every layout FreeImage gives must come out as its
// own pixel reads say, at a width that leaves partial bytes and padded rows.
TEST_F(Conv, EveryBitmapLayoutGivesWhatFreeImageReads) {
  struct Case {
    const char* what;
    unsigned bpp, red, green, blue;
  };
  const Case cases[] = {{"1-bit", 1, 0, 0, 0},
                        {"4-bit", 4, 0, 0, 0},
                        {"8-bit", 8, 0, 0, 0},
                        {"16-bit 565", 16, FI16_565_RED_MASK, FI16_565_GREEN_MASK, FI16_565_BLUE_MASK},
                        {"16-bit 555", 16, FI16_555_RED_MASK, FI16_555_GREEN_MASK, FI16_555_BLUE_MASK},
                        {"24-bit", 24, 0, 0, 0},
                        {"32-bit", 32, 0, 0, 0}};
  // At 13 pixels, 1- and 4-bit rows end part way through a byte and most layouts pad their rows
  // past the last pixel.
  constexpr unsigned kW = 13, kH = 3;
  std::uint32_t seed = 12345;
  // A linear congruential step; bits 16 to 23 become the next byte.
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, static_cast<BYTE>(seed >> 16); };
  for (const Case& c : cases) {
    Bitmap dib(FreeImage_Allocate(kW, kH, static_cast<int>(c.bpp), c.red, c.green, c.blue));
    ASSERT_TRUE(dib) << c.what;
    for (unsigned y = 0; y < kH; ++y)
      for (unsigned x = 0; x < FreeImage_GetLine(dib.get()); ++x) FreeImage_GetScanLine(dib.get(), y)[x] = next();
    unsigned alphas = 0;
    if (c.bpp == 8) {
      // A palette shorter than the indices, and alpha for the first few.
      FreeImage_GetInfoHeader(dib.get())->biClrUsed = 200;
      BYTE table[5] = {0, 0x40, 0x80, 0xC0, 0xFF};
      FreeImage_SetTransparencyTable(dib.get(), table, 5);
      alphas = 5;
    }
    if (RGBQUAD* pal = FreeImage_GetPalette(dib.get()))
      for (unsigned i = 0; i < FreeImage_GetColorsUsed(dib.get()); ++i) pal[i] = RGBQUAD{next(), next(), next(), 0};
    Returned img(GFXConvFI2FB(dib.get()));
    ASSERT_NE(img.get(), nullptr) << c.what;
    for (unsigned y = 0; y < kH; ++y)
      for (unsigned x = 0; x < kW; ++x) {
        std::uint32_t want = 0xFFFF00FFu;  // what FreeImage gives nothing for keeps the mask colour
        RGBQUAD q{};
        if (const RGBQUAD* pal = FreeImage_GetPalette(dib.get())) {
          BYTE i = 0;
          // FreeImage keeps rows bottom up, so picture row y is bitmap row kH - 1 - y.
          FreeImage_GetPixelIndex(dib.get(), x, kH - 1 - y, &i);
          if (i < FreeImage_GetColorsUsed(dib.get())) {
            q = pal[i];
            // Only indices below the 5 set in the table take their alpha from it; every other
            // index is opaque.
            q.rgbReserved = i < alphas ? FreeImage_GetTransparencyTable(dib.get())[i] : 0xFF;
            want = static_cast<std::uint32_t>(q.rgbReserved) << 24 | q.rgbRed << 16 | q.rgbGreen << 8 | q.rgbBlue;
          }
        } else if (FreeImage_GetPixelColor(dib.get(), x, kH - 1 - y, &q)) {
          // Only the 32-bit layout has its own alpha byte; the others are expected opaque.
          if (c.bpp != 32) q.rgbReserved = 0xFF;
          want = static_cast<std::uint32_t>(q.rgbReserved) << 24 | q.rgbRed << 16 | q.rgbGreen << 8 | q.rgbBlue;
        }
        EXPECT_EQ(img.At(static_cast<int>(x), static_cast<int>(y)), want) << c.what << " at " << x << "," << y;
      }
  }
}

}  // namespace

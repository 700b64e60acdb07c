// Loading pictures: formats found from the data, rescaling, the placeholder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "dravnoth/dravnoth.h"
#include "helpers/bitmaps.h"
#include "kit/image_files.h"
#include "kit/jpeg_components.h"
#include "kit/picture_bytes.h"
#include "helpers/forged.h"
#include "helpers/picture.h"
#include "helpers/picture_host.h"

using gfxtest::Bitmap;
using gfxtest::Returned;

namespace {

class Load : public gfxtest::PictureHost {
 protected:
  static void* LoadPic(const std::string& name, std::uint16_t w = 0, std::uint16_t h = 0, std::uint8_t flags = 0) {
    host::Str n(name);
    return GFXLoadPic(*n, w, h, flags);
  }
  // A 3x2 picture with alpha, saved as PNG under `name`.
  static void WriteRgbaPng(const std::string& name) {
    Bitmap dib(FreeImage_Allocate(3, 2, 32));
    for (unsigned i = 0; i < 6; ++i) dib.Set(i % 3, i / 3, kRgba[i]);
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, dib.get(), name.c_str(), 0));
  }
  static void WriteSolid(const std::string& name, FREE_IMAGE_FORMAT format, unsigned bpp, unsigned w, unsigned h,
                         std::uint32_t colourOrGrey) {
    Bitmap dib(FreeImage_Allocate(w, h, bpp));
    for (unsigned y = 0; y < h; ++y)
      for (unsigned x = 0; x < w; ++x) {
        if (bpp == 8) {
          BYTE g = static_cast<BYTE>(colourOrGrey);
          FreeImage_SetPixelIndex(dib.get(), x, y, &g);
        } else {
          dib.Set(x, y, colourOrGrey);
        }
      }
    ASSERT_TRUE(FreeImage_Save(format, dib.get(), name.c_str(), format == FIF_JPEG ? JPEG_QUALITYSUPERB : 0));
  }
  static constexpr std::uint32_t kRgba[6] = {0xFF102030u, 0x80405060u, 0x00708090u,
                                             0xFFFFFFFFu, 0xFF000000u, 0xC0A0B0C0u};
};

TEST_F(Load, PngKeepsEveryPixelAndItsAlpha) {
  WriteRgbaPng("pic.png");
  Returned img(LoadPic("pic.png"));
  ASSERT_NE(img.get(), nullptr);
  EXPECT_EQ(img.Info().width, 3);
  EXPECT_EQ(img.Info().height, 2);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(img.At(i % 3, i / 3), kRgba[i]) << i;
}

TEST_F(Load, TheFormatComesFromTheDataNotTheName) {
  WriteRgbaPng("looks.jpg");
  Returned img(LoadPic("looks.jpg"));
  ASSERT_NE(img.get(), nullptr);
  EXPECT_EQ(img.At(1, 0), kRgba[1]);
}

TEST_F(Load, JpegAndGreyPicturesAreOpaque) {
  WriteSolid("solid.jpg", FIF_JPEG, 24, 16, 8, 0x3070B0u);
  WriteSolid("grey.png", FIF_PNG, 8, 5, 3, 0x5A);
  Returned jpeg(LoadPic("solid.jpg"));
  ASSERT_NE(jpeg.get(), nullptr);
  const std::uint32_t p = jpeg.At(7, 4);
  EXPECT_EQ(p >> 24, 0xFFu);
  EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 0x30, 3);
  EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 0x70, 3);
  EXPECT_NEAR(static_cast<int>(p & 0xFF), 0xB0, 3);
  Returned grey(LoadPic("grey.png"));
  ASSERT_NE(grey.get(), nullptr);
  EXPECT_EQ(grey.At(4, 2), 0xFF5A5A5Au);
}

TEST_F(Load, RescalesToTheAskedSize) {
  WriteSolid("solid.png", FIF_PNG, 32, 4, 4, 0xFF204060u);
  WriteSolid("grey.png", FIF_PNG, 8, 4, 4, 0x33);
  struct Case {
    const char* name;
    std::uint16_t w, h;
    int wantW, wantH;
    std::uint32_t colour;
  };
  for (const Case& c : {Case{"solid.png", 9, 2, 9, 2, 0xFF204060u}, Case{"grey.png", 2, 7, 2, 7, 0xFF333333u},
                        // One side 0: the picture keeps its own size.
                        Case{"solid.png", 0, 50, 4, 4, 0xFF204060u}, Case{"solid.png", 50, 0, 4, 4, 0xFF204060u}}) {
    Returned img(LoadPic(c.name, c.w, c.h));
    ASSERT_NE(img.get(), nullptr) << c.name;
    EXPECT_EQ(img.Info().width, c.wantW) << c.name << " " << c.w << "x" << c.h;
    EXPECT_EQ(img.Info().height, c.wantH) << c.name << " " << c.w << "x" << c.h;
    EXPECT_EQ(img.At(c.wantW - 1, c.wantH - 1), c.colour) << c.name << " " << c.w << "x" << c.h;
  }
}

TEST_F(Load, MissingFileGivesThePlaceholderOrNull) {
  EXPECT_EQ(LoadPic("missing.png", 0, 0, 1), nullptr);
  Returned img(LoadPic("missing.png", 40, 40, 0));
  ASSERT_NE(img.get(), nullptr);
  EXPECT_EQ(img.Info().width, 16);
  EXPECT_EQ(img.Info().height, 16);
  struct Dot {
    int x, y;
    std::uint32_t colour;
  };
  // Background, the two blue boxes, the white bar and the black scrawl
  // (colour 0, alpha included) drawn over them.
  for (const Dot& d : {Dot{15, 0, 0xFFFE00FEu}, Dot{0, 15, 0xFFFE00FEu}, Dot{0, 0, 0xFF0000FFu},
                       Dot{15, 15, 0xFF0000FFu}, Dot{1, 7, 0xFFFFFFFFu}, Dot{13, 7, 0xFFFFFFFFu},
                       Dot{0, 6, 0u}, Dot{0, 9, 0u}, Dot{1, 10, 0u}, Dot{15, 9, 0u}, Dot{8, 5, 0u}, Dot{1, 5, 0u},
                       Dot{13, 5, 0u}, Dot{7, 7, 0u}}) {
    EXPECT_EQ(img.At(d.x, d.y), d.colour) << d.x << "," << d.y;
  }
}

// Pictures of more than 8 bits per channel are brought to 8 bits (the high
// byte of each sample; high dynamic range through tone mapping) and drawn.
TEST_F(Load, DeepPicturesAreBroughtToEightBitsPerChannel) {
  struct Case {
    const char* name;
    FREE_IMAGE_FORMAT format;
    FREE_IMAGE_TYPE type;
    std::uint16_t samples[2][4];  // two pixels, channels red, green, blue, alpha (grey: the first)
    std::uint32_t want[2];
  };
  const Case cases[] = {
      {"grey16.png", FIF_PNG, FIT_UINT16, {{0x1234}, {0xABCD}}, {0xFF121212u, 0xFFABABABu}},
      {"grey16.pgm", FIF_PGMRAW, FIT_UINT16, {{0x0100}, {0xFE00}}, {0xFF010101u, 0xFFFEFEFEu}},
      {"rgb48.png", FIF_PNG, FIT_RGB16, {{0x1000, 0x8000, 0xFF00}, {0, 0x0100, 0x7F00}}, {0xFF1080FFu, 0xFF00017Fu}},
      {"rgba64.png", FIF_PNG, FIT_RGBA16, {{0x2000, 0x4000, 0x6000, 0x8000}, {0xFF00, 0, 0, 0xFF00}},
       {0x80204060u, 0xFFFF0000u}},
  };
  for (const Case& c : cases) {
    Bitmap dib(FreeImage_AllocateT(c.type, 2, 1));
    auto* line = reinterpret_cast<std::uint16_t*>(FreeImage_GetScanLine(dib.get(), 0));
    const unsigned channels = c.type == FIT_UINT16 ? 1 : c.type == FIT_RGB16 ? 3 : 4;
    for (unsigned x = 0; x < 2; ++x)
      for (unsigned k = 0; k < channels; ++k) line[x * channels + k] = c.samples[x][k];
    ASSERT_TRUE(FreeImage_Save(c.format, dib.get(), c.name, 0)) << c.name;
    Returned img(LoadPic(c.name));
    ASSERT_NE(img.get(), nullptr) << c.name;
    EXPECT_EQ(img.At(0, 0), c.want[0]) << c.name;
    EXPECT_EQ(img.At(1, 0), c.want[1]) << c.name;
  }

  // High dynamic range: a dark and a bright pixel stay dark and bright.
  Bitmap hdr(FreeImage_AllocateT(FIT_RGBF, 2, 1));
  auto* rgbf = reinterpret_cast<FIRGBF*>(FreeImage_GetScanLine(hdr.get(), 0));
  rgbf[0] = FIRGBF{0.05f, 0.05f, 0.05f};
  rgbf[1] = FIRGBF{8.0f, 8.0f, 8.0f};
  ASSERT_TRUE(FreeImage_Save(FIF_HDR, hdr.get(), "sky.hdr", 0));
  Returned sky(LoadPic("sky.hdr"));
  ASSERT_NE(sky.get(), nullptr);
  const std::uint32_t dark = sky.At(0, 0), bright = sky.At(1, 0);
  EXPECT_EQ(dark >> 24, 0xFFu);
  EXPECT_EQ(bright >> 24, 0xFFu);
  EXPECT_LT(dark & 0xFF, 0x80u);
  EXPECT_GT(bright & 0xFF, 0xC0u);
}

// Data FreeImage cannot decode, and formats whose readers it cannot be
// trusted with (an X bitmap's never ends on some damaged files).
TEST_F(Load, PicturesThatCannotBeLoadedGiveNullAndSayWhy) {
  WriteRgbaPng("whole.png");
  host::WriteFile("text.png", "not a picture at all");
  host::WriteFile("cut.png", gfxtest::FileBytes("whole.png").substr(0, 40));
  host::WriteFile("x.xbm", "#define x_width 8\n#define x_height 1\nstatic char x_bits[] = {0x3c};\n");
  // A header line FreeImage's HDR reader overruns its buffer on.
  host::WriteFile("long.hdr", "#?RADIANCE\n# " + std::string(253, 'a') +
                                  "\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 1\n\x80\x80\x80\x80");
  // A TGA 2.0 signature in a file too short for the footer after its header
  // (FreeImage reads the footer from before the file and allocates 4 GB).
  host::WriteFile("sig.tga", std::string("\0\0\x12\0\0\0\0TRUEVISION-XFILE.\0", 25));
  const std::size_t before = host::LineCount();
  EXPECT_EQ(LoadPic("text.png"), nullptr);
  EXPECT_EQ(LoadPic("sig.tga"), nullptr);
  EXPECT_EQ(LoadPic("cut.png"), nullptr);
  EXPECT_EQ(LoadPic("x.xbm"), nullptr);
  EXPECT_EQ(LoadPic("long.hdr"), nullptr);
  EXPECT_EQ(host::LinesSince(before),
            (std::vector<std::string>{"\"text.png\" damaged", "\"sig.tga\" damaged", "\"cut.png\" damaged",
                                      "\"x.xbm\" unsupported", "\"long.hdr\" damaged"}));
}

// An 8-bit RLE BMP of one colour, side x side, in runs of 255 pixels.
// (FreeImage's writer makes RLE files its reader refuses: it ends the last
// row with an end of line before the end of the bitmap.)
std::string FlatRleBmp(std::uint32_t side) {
  std::string rows;
  for (std::uint32_t y = 0; y < side; ++y) {
    for (std::uint32_t left = side; left > 0; left -= std::min<std::uint32_t>(left, 255))
      rows += std::string{static_cast<char>(std::min<std::uint32_t>(left, 255)), '\x01'};
    if (y + 1 < side) rows += std::string(2, '\0');  // end of line
  }
  return gfxtest::RleBmp(side, side, rows + std::string("\0\x01", 2));  // end of bitmap
}

// A JPEG of FreeImage's with bytes libjpeg passes over: a TEM marker after
// SOI, and 00 11 before each marker up to the first scan.
std::string WithStrayBytes(const std::string& jpeg) {
  std::string out = std::string("\xFF\xD8\xFF\x01", 4);
  for (std::size_t at = 2; at + 4 <= jpeg.size();) {
    const bool scan = static_cast<unsigned char>(jpeg[at + 1]) == 0xDA;
    const std::size_t n = scan ? jpeg.size() - at
                               : 2 + (static_cast<std::size_t>(static_cast<unsigned char>(jpeg[at + 2])) << 8 |
                                      static_cast<unsigned char>(jpeg[at + 3]));
    out += std::string("\x00\x11", 2) + jpeg.substr(at, n);
    at += n;
  }
  return out;
}

// A JPEG's frame is read as libjpeg reads it: where FreeImage decodes the
// file, so does the library, and at the size FreeImage makes; where libjpeg
// refuses it, it is damaged.
TEST_F(Load, JpegsAreReadAsLibjpegReadsThem) {
  WriteSolid("plain.jpg", FIF_JPEG, 24, 40, 24, 0x3070B0u);
  const std::string plain = gfxtest::FileBytes("plain.jpg");
  const std::string soi = plain.substr(0, 2), rest = plain.substr(2);
  const struct {
    const char* name;
    std::string bytes;
    bool loads;
  } cases[] = {
      {"strays.jpg", WithStrayBytes(plain), true},
      // FreeImage's decoder goes on after a marker libjpeg does not know.
      {"unknown_marker.jpg", soi + std::string("\xFF\x10\x00\x04\xAA\xBB", 6) + rest, true},
      {"empty_comment.jpg", soi + std::string("\xFF\xFE\x00\x00", 4) + rest, true},
      {"two_soi.jpg", soi + soi + rest, false},
      {"segment_past_the_end.jpg", soi + std::string("\xFF\xE1\x40\x00", 4) + rest.substr(0, 100), false},
  };
  for (const auto& c : cases) {
    host::WriteFile(c.name, c.bytes);
    Bitmap own(FreeImage_Load(FIF_JPEG, c.name, 0));
    EXPECT_EQ(own.get() != nullptr, c.loads) << c.name << ": FreeImage's own reading";
    const std::size_t before = host::LineCount();
    Returned img(LoadPic(c.name, 0, 0, 1));
    EXPECT_EQ(img.get() != nullptr, c.loads) << c.name;
    if (c.loads && img.get() != nullptr) {
      EXPECT_EQ(img.Info().width, 40) << c.name;
      EXPECT_EQ(img.Info().height, 24) << c.name;
    }
    EXPECT_EQ(host::LinesSince(before), c.loads ? std::vector<std::string>{}
                                                : std::vector<std::string>{"\"" + std::string(c.name) + "\" damaged"});
  }
}

// libjpeg decodes every scan up to the end of the image, one that repeats an
// earlier scan too (it only warns), each over all the blocks of its
// components: all the scans together may cost what any file of the same
// size may, 16 passes over the largest picture it admits in four
// components. Damaged: 2896x2896 pictures in four components coded
// arithmetically whose scans go over it 16 times with nothing coded, 29
// times after 110,000 zero bytes of DC data and 31.75 times with 63
// refinements of 2,048 zero bytes each, and such pictures whose scans decode
// blocks of large coefficients from a few hundred bytes, in a DC scan and
// six first AC scans or in 14 DC scans and five first AC scans. Genuine
// progressive files load, at their size and asked smaller: libjpeg's
// progression (ten scans, brightness in six), one whose last scan comes ten
// more times (sixteen passes over a grey picture), cjpeg's custom
// progressions of 20 passes over a grey picture and 18.7 over a colour one,
// and its successive approximation coded arithmetically over a colour
// picture that fills the largest size a small file may state (-arithmetic
// -sample 1x1 -scans, point transform 10); so does a small picture
// whose last scan comes 200 more times, which costs little however often
// its few blocks are gone over.
TEST_F(Load, JpegsWhoseScansCostMoreThanAFileOfItsSizeMayAreDamaged) {
  assets::Picture picture(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) picture.At(x, y) = assets::Rgb(x, y, 90);
  const assets::Picture flat(256, 256, assets::Rgb(96, 96, 96));
  const auto load = [&](const std::string& name, int width, bool loads) {
    for (const std::uint16_t side : {0, 64}) {
      const std::size_t before = host::LineCount();
      Returned img(LoadPic(name, side, side, 1));
      EXPECT_EQ(img.get() != nullptr, loads) << name << " asked " << side;
      if (loads && img.get() != nullptr) {
        EXPECT_EQ(img.Info().width, side == 0 ? width : side) << name;
      }
      EXPECT_EQ(host::LinesSince(before),
                loads ? std::vector<std::string>{} : std::vector<std::string>{"\"" + name + "\" damaged"})
          << name;
    }
  };
  for (const bool arithmetic : {false, true}) {
    for (const bool grey : {false, true}) {
      for (const int repeats : {0, 10, 200}) {
        const std::string name = std::string(arithmetic ? "arithmetic" : "huffman") + (grey ? "_grey" : "_colour") +
                                 "_repeated_" + std::to_string(repeats) + ".jpg";
        assets::WriteJpeg(name, repeats <= 10 ? picture : flat,
                          {.arithmetic = arithmetic, .progressive = true, .grey = grey, .lastScanRepeats = repeats});
        load(name, 256, true);
      }
      const std::string name = std::string(arithmetic ? "arithmetic" : "huffman") + (grey ? "_grey" : "_colour") +
                               "_long_progression.jpg";
      assets::WriteJpeg(name, picture,
                        {.arithmetic = arithmetic,
                         .grey = grey,
                         .scans = grey ? assets::LongGreyProgression() : assets::LongColourProgression()});
      load(name, 256, true);
    }
  }
  host::WriteFile("passes_16_empty.jpg", assets::RefinedOverAndOverJpeg(2896, 0, 56));
  host::WriteFile("passes_29_after_zeros.jpg", assets::RefinedOverAndOverJpeg(2896, 110000, 109));
  host::WriteFile("passes_32_padded.jpg", assets::RefinedOverAndOverJpeg(2896, 0, 56, 63, 2048));
  for (const char* name : {"passes_16_empty.jpg", "passes_29_after_zeros.jpg", "passes_32_padded.jpg"})
    load(name, 2896, false);
  for (const assets::NamedBytes& f : assets::LargeCoefficientJpegs(false))
    if (f.name == "first_scans_6.jpg" || f.name == "dc_scans_14_first_scans_5.jpg") {
      host::WriteFile(f.name, f.bytes);
      load(f.name, 2896, false);
    }
  assets::Picture twoColoured(2896, 2896, assets::Rgb(96, 96, 96));
  twoColoured.Paste(assets::Picture(2896, 1448, assets::Rgb(200, 40, 40)), 0, 1448);
  assets::WriteJpeg("successive_approximation_10.jpg", twoColoured,
                    {.arithmetic = true, .scans = assets::SuccessiveApproximation(3, 10), .sampled444 = true});
  load("successive_approximation_10.jpg", 2896, true);
}

// FreeImage makes its bitmap 8 bits a pixel for a frame of 5 to 10
// components while libjpeg writes a byte for each (the 118-byte 5-component
// file corrupted the heap, the 16384x7 one faulted), and takes 2 components
// for 16-bit RGB pixels, colours the picture does not have: such a frame is
// damaged before FreeImage reads anything. 1, 3 and 4 components load.
TEST_F(Load, JpegsOfAComponentCountTheDecodersCannotTakeAreDamaged) {
  std::vector<assets::NamedBytes> files = assets::ComponentCountJpegs();
  for (const int components : {1, 3, 4})
    files.push_back({"components_" + std::to_string(components) + ".jpg", assets::ComponentsJpeg(64, 8, components)});
  for (const assets::NamedBytes& f : files) {
    const bool loads = f.name == "components_1.jpg" || f.name == "components_3.jpg" || f.name == "components_4.jpg";
    host::WriteFile(f.name, f.bytes);
    for (const std::uint16_t side : {0, 16}) {  // whole, and reduced by libjpeg
      const std::size_t before = host::LineCount();
      Returned img(LoadPic(f.name, side, side, 1));
      EXPECT_EQ(img.get() != nullptr, loads) << f.name << " asked " << side;
      if (loads && img.get() != nullptr) {
        EXPECT_EQ(img.Info().width, side == 0 ? 64 : side) << f.name;
      }
      EXPECT_EQ(host::LinesSince(before),
                loads ? std::vector<std::string>{} : std::vector<std::string>{"\"" + f.name + "\" damaged"})
          << f.name;
    }
  }
}

// Each format at its best compression: one colour over a large picture,
// saved by FreeImage's own writers (PCX by the library's), an RLE BMP made
// here and a DXT1 DDS whose data is exactly its blocks. None may be taken
// for a forged file.
TEST_F(Load, GenuinePicturesAtTheirBestCompressionLoad) {
  constexpr unsigned kSide = 2048;
  struct Case {
    const char* name;
    FREE_IMAGE_FORMAT format;
    unsigned bpp;
    int flags;
  };
  const Case cases[] = {
      {"flat1.png", FIF_PNG, 1, PNG_Z_BEST_COMPRESSION},
      {"flat32.png", FIF_PNG, 32, PNG_Z_BEST_COMPRESSION},
      {"flat.gif", FIF_GIF, 8, 0},
      {"flat.jpg", FIF_JPEG, 8, JPEG_OPTIMIZE | JPEG_QUALITYBAD},
      {"flat_progressive.jpg", FIF_JPEG, 24, JPEG_PROGRESSIVE | JPEG_OPTIMIZE | JPEG_QUALITYBAD | JPEG_SUBSAMPLING_420},
      {"flat1.bmp", FIF_BMP, 1, 0},
      {"flat_rle.tga", FIF_TARGA, 8, TARGA_SAVE_RLE},
      {"flat_rle24.tga", FIF_TARGA, 24, TARGA_SAVE_RLE},
      {"flat.pbm", FIF_PBM, 1, PNM_SAVE_ASCII},
      {"flat.pgm", FIF_PGMRAW, 8, 0},
  };
  for (const Case& c : cases) {
    Bitmap dib(FreeImage_Allocate(kSide, kSide, static_cast<int>(c.bpp)));
    if (c.bpp >= 24)
      for (unsigned y = 0; y < kSide; ++y) std::memset(FreeImage_GetScanLine(dib.get(), static_cast<int>(y)), 0x5A, FreeImage_GetLine(dib.get()));
    ASSERT_TRUE(FreeImage_Save(c.format, dib.get(), c.name, c.flags)) << c.name;
  }
  // High dynamic range in runs, and PCX through the library's own writer.
  Bitmap sky(FreeImage_AllocateT(FIT_RGBF, kSide, 64));
  ASSERT_TRUE(FreeImage_Save(FIF_HDR, sky.get(), "flat.hdr", 0));
  gfxtest::Picture flat(kSide, kSide, 0xFF336699u);
  host::Str pcx("flat.pcx");
  ASSERT_EQ(GFXSavePic(*pcx, flat.Data(), 0), kGfxSaved);
  host::WriteFile("flat_rle.bmp", FlatRleBmp(kSide));
  host::WriteFile("exact.dds", gfxtest::ForgedDxt1(8, 8).substr(0, 128) + std::string(4 * 8, '\x55'));
  // Codings that make pixels at no cost in bytes are not held to their
  // bytes in a small picture: one flat colour coded arithmetically (400x400
  // in 211 bytes), an RLE BMP of ten pixels and the end-of-bitmap escape.
  assets::WriteJpeg("arithmetic.jpg", assets::Picture(400, 400, assets::Rgb(96, 96, 96)), {.arithmetic = true});
  host::WriteFile("ten_pixels.bmp", gfxtest::RleBmp(1000, 1000, std::string("\x0A\xC8\x00\x00\x00\x01", 6)));

  struct Want {
    const char* name;
    int w, h;
  };
  std::vector<Want> wants = {{"flat.hdr", kSide, 64},        {"flat.pcx", kSide, kSide},
                             {"flat_rle.bmp", kSide, kSide}, {"exact.dds", 8, 8},
                             {"arithmetic.jpg", 400, 400},   {"ten_pixels.bmp", 1000, 1000}};
  for (const Case& c : cases) wants.push_back({c.name, kSide, kSide});
  for (const Want& want : wants) {
    const std::size_t before = host::LineCount();
    Returned img(LoadPic(want.name, 0, 0, 1));
    ASSERT_NE(img.get(), nullptr) << want.name << " " << gfxtest::FileBytes(want.name).size() << " bytes";
    EXPECT_EQ(img.Info().width, want.w) << want.name;
    EXPECT_EQ(img.Info().height, want.h) << want.name;
    EXPECT_EQ(host::LinesSince(before), std::vector<std::string>{}) << want.name;
  }
}

// Past 8 Mi pixels a picture is held to 64 pixels a byte of its file,
// however well its coding packs them: genuine flat pictures of 4096x4096 in
// a few kilobytes (64 MB each as a picture) and a progressive JPEG in three
// components at its coding's best case are refused before anything is
// decoded. One at 8 Mi pixels loads, and one past it loads from as many bytes
// as it needs, not one fewer.
TEST_F(Load, ALargePictureIsHeldToAFewPixelsAByteOfItsFile) {
  constexpr unsigned kSide = 4096;
  const auto flat = [](const char* name, FREE_IMAGE_FORMAT format, unsigned bpp, unsigned w, unsigned h, int flags) {
    Bitmap dib(FreeImage_Allocate(w, h, static_cast<int>(bpp)));
    ASSERT_TRUE(FreeImage_Save(format, dib.get(), name, flags)) << name;
  };
  flat("flat1.png", FIF_PNG, 1, kSide, kSide, PNG_Z_BEST_COMPRESSION);
  flat("flat.gif", FIF_GIF, 8, kSide, kSide, 0);
  flat("small.png", FIF_PNG, 1, 2896, 2896, PNG_Z_BEST_COMPRESSION);
  flat("past.png", FIF_PNG, 1, kSide, 2049, PNG_Z_BEST_COMPRESSION);
  host::WriteFile("flat_rle.bmp", FlatRleBmp(kSide));
  host::WriteFile("forged_progressive.jpg", gfxtest::ForgedProgressiveJpeg(kSide, kSide, 3));
  // past.png with a text chunk before its IEND, the file then `size` bytes.
  const std::string past = gfxtest::FileBytes("past.png");
  const auto padded = [&](std::size_t size) {
    const std::string text = "pad" + std::string(1, '\0') + std::string(size - past.size() - 16, 'x');
    return past.substr(0, past.size() - 12) + gfxtest::forged::PngChunk("tEXt", text) + past.substr(past.size() - 12);
  };
  const std::size_t needs = std::size_t{kSide} * 2049 / 64;
  host::WriteFile("padded.png", padded(needs));
  host::WriteFile("padded_short.png", padded(needs - 1));
  const struct {
    const char* name;
    unsigned width, height;
    bool loads;
  } cases[] = {
      {"flat1.png", kSide, kSide, false},   {"flat.gif", kSide, kSide, false},     {"flat_rle.bmp", kSide, kSide, false},
      {"forged_progressive.jpg", kSide, kSide, false}, {"small.png", 2896, 2896, true},
      {"padded.png", kSide, 2049, true},    {"padded_short.png", kSide, 2049, false},
  };
  for (const auto& c : cases) {
    const std::size_t before = host::LineCount();
    Returned img(LoadPic(c.name, 0, 0, 1));
    if (c.loads) {
      ASSERT_NE(img.get(), nullptr) << c.name;
      EXPECT_EQ(img.Info().height, static_cast<int>(c.height)) << c.name;
      EXPECT_EQ(host::LinesSince(before), std::vector<std::string>{}) << c.name;
    } else {
      EXPECT_EQ(img.get(), nullptr) << c.name;
      EXPECT_EQ(host::LinesSince(before),
                std::vector<std::string>{"\"" + std::string(c.name) + "\" too large (" + std::to_string(c.width) + "x" +
                                         std::to_string(c.height) + ")"})
          << c.name;
    }
  }
}

// What /proc/self/status says of this process's resident memory, in KiB.
long StatusKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  return -1;
}

// A large picture loaded at its own size: the decoder's bitmap is given back
// as its rows are copied, so the load never holds both copies whole. The
// rows are checked too, as they are copied bottom row first.
TEST_F(Load, ALargePictureIsNeverHeldTwiceWhole) {
  constexpr unsigned kSide = 4096;
  {
    Bitmap dib(FreeImage_Allocate(kSide, kSide, 32));
    ASSERT_TRUE(dib);
    for (unsigned y = 0; y < kSide; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(FreeImage_GetScanLine(dib.get(), static_cast<int>(y)));
      for (unsigned x = 0; x < kSide; ++x) row[x] = (x * 0x010203u) ^ (y << 24) ^ (y >> 4);
    }
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, dib.get(), "large.png", PNG_Z_BEST_SPEED));
  }
  // Counting from here: the peak is set back to what is resident now.
  if (!(std::ofstream("/proc/self/clear_refs") << "5")) GTEST_SKIP() << "the peak cannot be reset here";
  const long before = StatusKiB("VmRSS");
  Returned img(LoadPic("large.png"));
  const long grew = StatusKiB("VmHWM") - before;
  ASSERT_NE(img.get(), nullptr);
  const long pictureKiB = long{kSide} * kSide * 4 / 1024;
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer's shadow: a byte for every 8 of the decoder's bitmap and
  // of the picture, which stays resident when the bitmap's pages go back.
  const long shadowKiB = pictureKiB / 4;
#else
  const long shadowKiB = 0;
#endif
  EXPECT_LT(grew, pictureKiB * 5 / 4 + shadowKiB) << "grew " << grew << " KiB for a picture of " << pictureKiB << " KiB";
  for (const unsigned y : {0u, 1u, kSide / 2, kSide - 1})
    for (const unsigned x : {0u, 5u, kSide - 1})
      EXPECT_EQ(img.At(static_cast<int>(x), static_cast<int>(kSide - 1 - y)), (x * 0x010203u) ^ (y << 24) ^ (y >> 4))
          << x << "," << y;
}

// Files of a few dozen bytes stating a picture within the limit that their
// bytes could not hold (4000x4000: 64 MB as a picture): damaged, before
// anything is decoded; a DDS or TGA cut short likewise. A large picture is
// held to its bytes also in a coding that can make pixels at no cost (an
// RLE BMP of ten pixels and its end of bitmap at 4000x4000).
// FreeImage decodes the thumbnail a JPEG's Exif segment or JFIF extension
// (APP0 "JFXX") holds with none of the checks a picture gets (an 834-byte
// file whose Exif thumbnail stated a progressive 16384x16384 picture took
// 2.3 GB, and 877 bytes holding it in a JFIF extension 2.4 GB). Here the
// thumbnail states a progressive 4096x4096 picture, whose coefficients
// alone take 32 MB: it is never decoded, and the picture loads as it does
// without it.
TEST_F(Load, AJpegsThumbnailsAreNeverDecoded) {
  assets::Picture picture(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) picture.At(x, y) = assets::Rgb(x * 4, y * 4, 90);
  assets::WriteJpeg("plain.jpg", picture);
  const std::string plainBytes = gfxtest::FileBytes("plain.jpg");
  const std::string thumbnail = gfxtest::ForgedProgressiveJpeg(4096, 4096, 1, false);
  host::WriteFile("exif_thumbnail.jpg", assets::WithExifThumbnail(plainBytes, thumbnail));
  host::WriteFile("jfxx_thumbnail.jpg", assets::WithSegmentFirst(plainBytes, assets::JfxxThumbnail(thumbnail)));
  Returned plain(LoadPic("plain.jpg"));
  ASSERT_NE(plain.get(), nullptr);
  for (const char* name : {"exif_thumbnail.jpg", "jfxx_thumbnail.jpg"}) {
    if (!(std::ofstream("/proc/self/clear_refs") << "5")) GTEST_SKIP() << "the peak cannot be reset here";
    const long before = StatusKiB("VmRSS");
    Returned img(LoadPic(name));
    const long grew = StatusKiB("VmHWM") - before;
    ASSERT_NE(img.get(), nullptr) << name;
    EXPECT_LT(grew, 8 * 1024) << name << " grew " << grew << " KiB";
    for (int y = 0; y < 64; y += 9)
      for (int x = 0; x < 64; x += 7) EXPECT_EQ(img.At(x, y), plain.At(x, y)) << name << " " << x << "," << y;
  }
}

// What makes no pixels never reaches FreeImage, nor what libjpeg refuses:
// a text chunk stating 2 GB right after a PNG's header (FreeImage's reading
// of the header skipped it byte by phantom byte: 38 s and 2.1 GB), compressed
// text chunks (each inflated and kept: 15 of 7.9 MB took 118 MB), and a scan
// whose spectral selection runs backwards (refused by libjpeg only once room
// for every coefficient of the picture was made). Each is refused or loads
// at once, as it loads without them.
TEST_F(Load, WhatMakesNoPixelsIsNeverRead) {
  const std::string quiet = assets::PngWithCompressedText(0, 0);
  host::WriteFile("quiet.png", quiet);
  Returned plain(LoadPic("quiet.png"));
  ASSERT_NE(plain.get(), nullptr);
  const struct {
    const char* name;
    std::string bytes;
    bool loads;
  } cases[] = {
      {"text_stating_2_gb.png", assets::PngOpening(4, 4, 8, 6) + std::string("\x7F\xFF\xFF\xFFtEXt", 8), false},
      {"compressed_text.png", assets::PngWithCompressedText(3, 7900000), true},
      {"backward_selection.jpg", assets::BackwardSelectionJpeg(2048, 4), false},
      {"selection_past_63.jpg", assets::BackwardSelectionJpeg(2048, 4, true), false},
  };
  for (const auto& c : cases) {
    host::WriteFile(c.name, c.bytes);
    if (!(std::ofstream("/proc/self/clear_refs") << "5")) GTEST_SKIP() << "the peak cannot be reset here";
    const std::size_t lines = host::LineCount();
    const long before = StatusKiB("VmRSS");
    Returned img(LoadPic(c.name, 0, 0, 1));
    const long grew = StatusKiB("VmHWM") - before;
    EXPECT_LT(grew, 8 * 1024) << c.name << " grew " << grew << " KiB";
    EXPECT_EQ(host::LinesSince(lines), c.loads ? std::vector<std::string>{}
                                               : std::vector<std::string>{"\"" + std::string(c.name) + "\" damaged"})
        << c.name;
    ASSERT_EQ(img.get() != nullptr, c.loads) << c.name;
    for (int y = 0; c.loads && y < 16; y += 5)
      for (int x = 0; x < 16; x += 3) EXPECT_EQ(img.At(x, y), plain.At(x, y)) << c.name << " " << x << "," << y;
  }
}

// Genuine pictures carry much besides their pixels (Exif with a thumbnail,
// XMP, ICC profiles, JFIF thumbnails, comments, text chunks), all of it
// dropped before FreeImage reads them: each loads with the pixels
// FreeImage's own reading of the whole file gives, the gamma it corrects a
// PNG by and the colour space an Adobe segment chooses included.
TEST_F(Load, GenuinePicturesWithMetadataKeepTheirPixels) {
  assets::Picture picture(48, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 48; ++x) picture.At(x, y) = assets::Rgb(x * 5, y * 7, (x * y) % 256, 40 + x * 4);
  for (const auto& c : assets::PicturesWithMetadata(picture)) {
    host::WriteFile(c.name, c.bytes);
    Bitmap own(FreeImage_Load(FreeImage_GetFileType(c.name.c_str(), 0), c.name.c_str(), 0));
    ASSERT_TRUE(own) << c.name;
    Returned img(LoadPic(c.name));
    ASSERT_NE(img.get(), nullptr) << c.name;
    // Red, green and blue, and alpha where FreeImage made any.
    const unsigned bpp = FreeImage_GetBPP(own.get());
    const std::uint32_t mask = bpp == 32 ? 0xFFFFFFFFu : 0xFFFFFFu;
    for (unsigned y = 0; y < 32; ++y)
      for (unsigned x = 0; x < 48; ++x) {
        std::uint32_t want = own.At(x, y);
        if (BYTE index = 0; bpp <= 8 && FreeImage_GetPixelIndex(own.get(), x, 31 - y, &index)) {
          const RGBQUAD e = FreeImage_GetPalette(own.get())[index];
          want = static_cast<std::uint32_t>(e.rgbRed) << 16 | e.rgbGreen << 8 | e.rgbBlue;
        }
        ASSERT_EQ(img.At(static_cast<int>(x), static_cast<int>(y)) & mask, want & mask) << c.name << " " << x << "," << y;
      }
  }
}

TEST_F(Load, FilesThatCannotHoldThePictureTheyStateAreDamaged) {
  std::vector<gfxtest::ForgedFile> files = gfxtest::ForgedPictures(4000, 4000);
  files.push_back({"rle.bmp", gfxtest::RleBmp(4000, 4000, std::string("\x0A\xC8\x00\x00\x00\x01", 6))});
  files.push_back({"cut.dds", gfxtest::ForgedDxt1(8, 8).substr(0, 128) + std::string(4 * 8 - 1, '\x55')});
  std::string tga = std::string("\x00\x00\x02", 3) + std::string(9, '\0') + "\x04\x00\x04\x00\x18\x20";
  files.push_back({"cut.tga", tga + std::string(4 * 4 * 3 - 1, '\x11')});
  for (const auto& f : files) {
    host::WriteFile(f.name, f.bytes);
    const std::size_t before = host::LineCount();
    EXPECT_EQ(LoadPic(f.name, 0, 0, 0), nullptr) << f.name;
    EXPECT_EQ(host::LinesSince(before), std::vector<std::string>{"\"" + f.name + "\" damaged"});
  }
}

}  // namespace

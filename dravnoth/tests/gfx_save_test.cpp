// Saving pictures: the format follows the extension, the name is kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "dravnoth/dravnoth.h"
#include "helpers/bitmaps.h"
#include "helpers/picture.h"
#include "helpers/picture_host.h"

using gfxtest::Bitmap;
using gfxtest::Picture;

namespace {

class Save : public gfxtest::PictureHost {
 protected:
  // Wraps the name in host::Str and hands its dereferenced value to GFXSavePic with 0 as the last
  // argument. The result is not checked: each test inspects the file on disk instead.
  void SaveAs(const std::string& name, void* img) {
    host::Str file(name);
    GFXSavePic(*file, img, 0);
  }
};

TEST_F(Save, ChoosesTheFormatByExtension) {
  struct Case {
    const char* name;
    FREE_IMAGE_FORMAT format;
    std::string signature;
  };
  // Each signature is compared only over its own length, so TGA's empty one checks no bytes and
  // rests on FreeImage_GetFileType alone. PIC2.PNG shows the extension match ignores case, and the
  // dot in "dir.v2" does not count as an extension.
  const Case cases[] = {
      {"pic.png", FIF_PNG, "\x89PNG"},      {"PIC2.PNG", FIF_PNG, "\x89PNG"},
      {"pic.bmp", FIF_BMP, "BM"},           {"pic.tga", FIF_TARGA, ""},
      {"pic.pcx", FIF_PCX, "\x0A\x05\x01\x08"}, {"pic.jpg", FIF_JPEG, "\xFF\xD8\xFF"},
      {"pic.gif", FIF_JPEG, "\xFF\xD8\xFF"}, {"noextension", FIF_JPEG, "\xFF\xD8\xFF"},
      {"dir.v2/pic", FIF_JPEG, "\xFF\xD8\xFF"},
  };
  // Needed before "dir.v2/pic" can be written.
  std::filesystem::create_directory("dir.v2");
  Picture p(6, 4, 0xFF336699u);
  for (const Case& c : cases) {
    SaveAs(c.name, p.Data());
    // ASSERT ends the loop at the first missing file, since the byte and type checks would only
    // read an absent file.
    ASSERT_TRUE(std::filesystem::exists(c.name)) << c.name;
    EXPECT_EQ(gfxtest::FileBytes(c.name).substr(0, c.signature.size()), c.signature) << c.name;
    EXPECT_EQ(FreeImage_GetFileType(c.name, 0), c.format) << c.name;
  }
}

// Our own PCX writer, read back by FreeImage: odd width (padded plane lines),
// long runs and bytes that need a count byte of their own.
TEST_F(Save, PcxReadsBackWithTheSamePixels) {
  Picture p(71, 5, 0xFF000000u, 1);
  // Columns 0 to 65 are one grey, which gives each row a long run. The last five columns take
  // mixed values built from x and y.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 71; ++x)
      p.At(x, y) = x < 66 ? 0xFFC8C8C8u : 0xFF000000u | static_cast<std::uint32_t>((x * 37 + y * 11) * 0x010305);
  p.At(0, 4) = 0x00FF00FFu;  // the mask colour is saved like any other
  SaveAs("runs.pcx", p.Data());
  Bitmap back(FreeImage_Load(FIF_PCX, "runs.pcx", 0));
  ASSERT_TRUE(back);
  ASSERT_EQ(FreeImage_GetWidth(back.get()), 71u);
  ASSERT_EQ(FreeImage_GetHeight(back.get()), 5u);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 71; ++x) EXPECT_EQ(back.At(x, y) & 0xFFFFFF, p.At(x, y) & 0xFFFFFF) << x << "," << y;
}

TEST_F(Save, PngKeepsColoursOfAShortHeaderPicture) {
  std::uint32_t words[1 + 2 * 2] = {};
  // The two 16-bit values fill the first 32-bit word. Pixels follow from words[1], so words[1] is
  // (0,0) and words[4] is (1,1).
  const std::uint16_t header[2] = {static_cast<std::uint16_t>(2 << 3 | 4), 2};
  std::memcpy(words, header, 4);
  words[1] = 0xFF102030u;
  words[4] = 0x80405060u;
  SaveAs("short.png", words);
  Bitmap back(FreeImage_Load(FIF_PNG, "short.png", 0));
  ASSERT_TRUE(back);
  EXPECT_EQ(back.At(0, 0) & 0xFFFFFF, 0x102030u);
  EXPECT_EQ(back.At(1, 1) & 0xFFFFFF, 0x405060u);
}

TEST_F(Save, NullPictureWritesNothing) {
  SaveAs("none.png", nullptr);
  // A null picture must leave no file behind.
  EXPECT_FALSE(std::filesystem::exists("none.png"));
}

}  // namespace

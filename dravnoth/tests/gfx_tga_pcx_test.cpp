// TGA and PCX files, whose FreeImage readers trust the file: damaged ones
// are refused before those readers see them, genuine ones load every pixel.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "dravnoth/dravnoth.h"
#include "helpers/bitmaps.h"
#include "helpers/misread.h"
#include "helpers/picture_host.h"
#include "platform/harness/in_child.h"

using gfxtest::Returned;
using plat::harness::InChild;

namespace {

class TgaPcx : public gfxtest::PictureHost {
 protected:
  static void* LoadPic(const std::string& name) {
    host::Str n(name);
    return GFXLoadPic(*n, 0, 0, 1);
  }
};

TEST_F(TgaPcx, FilesTheirReadersWouldMisreadAreDamaged) {
  for (const gfxtest::ForgedFile& f : gfxtest::MisreadPictures()) {
    host::WriteFile(f.name, f.bytes);
    InChild(f.name, [&] {
      const std::size_t before = host::LineCount();
      EXPECT_EQ(LoadPic(f.name), nullptr) << f.name;
      EXPECT_EQ(host::LinesSince(before), std::vector<std::string>{"\"" + f.name + "\" damaged"});
    });
  }
}

// A TGA picture as the test writes it: its pixel bytes in the file's row
// order, coded plain or in run-length packets.
struct TgaPicture {
  const char* what;
  std::uint8_t type;  // 1 colour-mapped, 2 true-colour, 3 grey
  std::uint8_t depth;
  std::uint8_t descriptor;  // 0x20: the top row first
  bool packetsAcrossRows;
  std::string id, map;  // the colour map: 32-bit entries from index 0
  std::string pixels;

  static constexpr int kW = 7, kH = 5;
  int Bytes() const { return (depth + 7) / 8; }

  std::string Head(bool runLength) const {
    std::string h = gfxtest::tga::Header(static_cast<std::uint8_t>(type | (runLength ? 8 : 0)), kW, kH, depth,
                                         descriptor);
    h[0] = static_cast<char>(id.size());
    if (!map.empty()) {
      h[1] = 1;
      h[5] = static_cast<char>(map.size() / 4 & 0xFF);
      h[6] = static_cast<char>(map.size() / 4 >> 8);
      h[7] = 32;
    }
    return h + id + map;
  }
  std::string Plain() const { return Head(false) + pixels; }
  // Greedy packets: a run of equal pixels, or the pixels up to the next two
  // equal ones; each at most 128 pixels, and within its row unless told.
  std::string Packed() const {
    const int n = static_cast<int>(pixels.size()) / Bytes();
    auto same = [&](int a, int b) { return pixels.compare(a * Bytes(), Bytes(), pixels, b * Bytes(), Bytes()) == 0; };
    std::string out = Head(true);
    for (int i = 0; i < n;) {
      const int end = std::min(i + 128, packetsAcrossRows ? n : (i / kW + 1) * kW);
      int k = 1;
      if (i + 1 < end && same(i, i + 1)) {
        while (i + k < end && same(i, i + k)) ++k;
        out += static_cast<char>(0x80 | (k - 1));
        out += pixels.substr(i * Bytes(), Bytes());
      } else {
        while (i + k < end && !(i + k + 1 < end && same(i + k, i + k + 1))) ++k;
        out += static_cast<char>(k - 1);
        out += pixels.substr(i * Bytes(), k * Bytes());
      }
      i += k;
    }
    return out;
  }
};

// Pixel bytes of kW x kH at `bytes` a pixel: each row starts with a run of
// three equal pixels, the last row is one colour, so that packets run on
// across rows.
std::string Pattern(int bytes) {
  std::string s;
  for (int y = 0; y < TgaPicture::kH; ++y)
    for (int x = 0; x < TgaPicture::kW; ++x)
      for (int c = 0; c < bytes; ++c)
        s.push_back(static_cast<char>(y == TgaPicture::kH - 1 ? 0x3C : x < 3 ? 0x11 * (y + 1) + c : 0x25 * x + 7 * y + c));
  return s;
}

void ExpectSamePictures(const std::string& what, Returned& got, Returned& want) {
  ASSERT_NE(got.get(), nullptr) << what;
  ASSERT_NE(want.get(), nullptr) << what;
  ASSERT_EQ(got.Info().width, TgaPicture::kW) << what;
  ASSERT_EQ(got.Info().height, TgaPicture::kH) << what;
  for (int y = 0; y < TgaPicture::kH; ++y)
    for (int x = 0; x < TgaPicture::kW; ++x) EXPECT_EQ(got.At(x, y), want.At(x, y)) << what << " at " << x << "," << y;
}

// Run-length packets are decoded here, not by FreeImage: a picture in
// packets (within rows, as FreeImage writes them, or across rows) loads as
// the same picture stored plain, for each pixel layout FreeImage reads.
TEST_F(TgaPcx, RunLengthTgaLoadsAsTheSamePictureStoredPlain) {
  std::string map;
  for (std::uint32_t i = 0; i < 256; ++i) gfxtest::forged::Le(map, 0x40000000u * (i & 3) | i * 0x010203u, 4);
  const TgaPicture pictures[] = {
      {"24-bit, an identifier, rows bottom first", 2, 24, 0, false, "named", "", Pattern(3)},
      {"32-bit with alpha, top row first", 2, 32, 0x28, true, "", "", Pattern(4)},
      {"16-bit", 2, 16, 0, true, "", "", Pattern(2)},
      {"grey", 3, 8, 0x20, true, "", "", Pattern(1)},
      {"colour-mapped with alpha", 1, 8, 0, true, "", map, Pattern(1)},
  };
  for (const TgaPicture& p : pictures) {
    host::WriteFile("plain.tga", p.Plain());
    host::WriteFile("packed.tga", p.Packed());
    Returned plain(LoadPic("plain.tga")), packed(LoadPic("packed.tga"));
    ExpectSamePictures(p.what, packed, plain);
  }

  // The 24-bit one checked against its bytes, also when its last bytes spell
  // a footer pointing at nothing; and in packets with a TGA 2.0 footer whose
  // extension area and stamp lie inside the file.
  const TgaPicture& rgb = pictures[0];
  TgaPicture signed24 = rgb;
  signed24.pixels.replace(signed24.pixels.size() - 26, 26, gfxtest::tga::Footer(0));
  const TgaPicture* const plainOnes[] = {&rgb, &signed24};
  for (const TgaPicture* p : plainOnes) {
    host::WriteFile("rgb.tga", p->Plain());
    Returned img(LoadPic("rgb.tga"));
    ASSERT_NE(img.get(), nullptr);
    // Blue, green, red; the file's first row at the bottom.
    for (int i = 0; i < TgaPicture::kW * TgaPicture::kH; ++i) {
      const auto byte = [&](int c) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(p->pixels[i * 3 + c])); };
      EXPECT_EQ(img.At(i % TgaPicture::kW, TgaPicture::kH - 1 - i / TgaPicture::kW),
                0xFF000000u | byte(2) << 16 | byte(1) << 8 | byte(0))
          << i;
    }
  }
  host::WriteFile("rgb.tga", rgb.Plain());
  Returned plain(LoadPic("rgb.tga"));
  const std::string packed = rgb.Packed();
  const auto extension = static_cast<std::uint32_t>(packed.size());
  host::WriteFile("footer.tga", packed + gfxtest::tga::Extension(extension + 495) + "\x02\x01" +
                                    std::string(6, '\x33') + gfxtest::tga::Footer(extension));
  Returned withFooter(LoadPic("footer.tga"));
  ExpectSamePictures("24-bit with a footer", withFooter, plain);
}

// Genuine PCX layouts FreeImage reads: a run may go on from one plane into
// the next within its scan line, and bytes per line may be padded.
TEST_F(TgaPcx, PcxScanLinesLoadEveryPixel) {
  using gfxtest::pcx::Header;
  using gfxtest::pcx::Runs;
  // 24-bit, each scan line of three 14-byte planes in two runs of 21: red
  // 0x40, green 0x40 then (from x = 7) like blue, blue 0x80 (0x90 on the last
  // line).
  std::string planes = Header(13, 9, 8, 3, 14);
  for (int line = 0; line < 9; ++line) planes += Runs(1, 21, 0x40) + Runs(1, 21, line < 8 ? 0x80 : 0x90);
  // 8-bit, lines of 13 pixels padded to 20 bytes, and the palette after them
  // giving index 0x21 its colour.
  const std::string padded = Header(13, 9, 8, 1, 20) + Runs(8, 20, 0x21) + Runs(1, 13, 0x21) + Runs(1, 7, 0) +
                             "\x0C" + std::string(3 * 0x21, '\0') + "\x12\x34\x56" + std::string(768 - 3 * 0x22, '\0');
  struct Case {
    const char* name;
    const std::string& bytes;
    std::uint32_t topLeft, bottomRight;
  };
  for (const Case& c : {Case{"planes.pcx", planes, 0xFF404080u, 0xFF409090u},
                        Case{"padded.pcx", padded, 0xFF123456u, 0xFF123456u}}) {
    host::WriteFile(c.name, c.bytes);
    Returned img(LoadPic(c.name));
    ASSERT_NE(img.get(), nullptr) << c.name;
    EXPECT_EQ(img.Info().width, 13) << c.name;
    EXPECT_EQ(img.Info().height, 9) << c.name;
    EXPECT_EQ(img.At(0, 0), c.topLeft) << c.name;
    EXPECT_EQ(img.At(6, 0), c.topLeft) << c.name;
    EXPECT_EQ(img.At(12, 8), c.bottomRight) << c.name;
  }
}

}  // namespace

// Header reading, the edge finder and the fade callback.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "dravnoth/dravnoth.h"
#include "helpers/picture.h"

using gfxtest::Picture;

namespace {

TEST(Info, ReadsTheLongHeaderAsItIs) {
  // Three spare pixels a row give a pitch of (5 + 3) * 4 = 32 bytes, and the long header is 8
  // words, 32 bytes.
  Picture p(5, 3, 0, 3);
  const GFXINFO_T info = GFXInfo(p.Data());
  EXPECT_EQ(info.headerKind, 7u);
  EXPECT_EQ(info.bytesPerPixel, 4u);
  EXPECT_EQ(info.width, 5);
  EXPECT_EQ(info.height, 3);
  EXPECT_EQ(info.pitch, 32);
  EXPECT_EQ(info.headerSize, 32);
}

TEST(Info, ReadsTheShortHeaderWithUnpaddedRows) {
  // A short header is two 16-bit halves, 4 bytes, with rows unpadded: 10 pixels of 4 bytes give a
  // pitch of 40.
  std::uint16_t header[2] = {static_cast<std::uint16_t>(10 << 3 | 4), 3};
  const GFXINFO_T info = GFXInfo(header);
  EXPECT_EQ(info.headerKind, 0u);
  EXPECT_EQ(info.bytesPerPixel, 4u);
  EXPECT_EQ(info.width, 10);
  EXPECT_EQ(info.height, 3);
  EXPECT_EQ(info.pitch, 40);
  EXPECT_EQ(info.headerSize, 4);
}

TEST(Info, NullGivesAZeroedRecord) {
  const GFXINFO_T info = GFXInfo(nullptr);
  const GFXINFO_T zero{};
  EXPECT_EQ(std::memcmp(&info, &zero, sizeof info), 0);
}

TEST(Boundaries, FindsTheFirstDifferingColumnOrRowFromEitherSide) {
  const std::uint32_t fill = 0xFF336699u;
  Picture p(20, 10, fill, 2);
  p.At(5, 7) = 0xFF336698u;
  p.At(9, 2) = 0x7F336699u;  // differs in alpha only
  // Bit 1 asks for a column and bit 2 for a row, with 8 searching from the far side; the answer is
  // still counted from the left or top, so the differing columns 5 and 9 and rows 2 and 7 come
  // back as found.
  EXPECT_EQ(GFXBoundaries(p.Data(), 1, fill), 5);
  EXPECT_EQ(GFXBoundaries(p.Data(), 1 + 8, fill), 9);
  EXPECT_EQ(GFXBoundaries(p.Data(), 2, fill), 2);
  EXPECT_EQ(GFXBoundaries(p.Data(), 2 + 8, fill), 7);
  EXPECT_EQ(GFXBoundaries(p.Data(), 1 + 2, fill), 5);  // columns win
  // A mode with neither bit, a picture with nothing differing and null all give 0.
  EXPECT_EQ(GFXBoundaries(p.Data(), 4, fill), 0);
  Picture plain(20, 10, fill);
  EXPECT_EQ(GFXBoundaries(plain.Data(), 1 + 8, fill), 0);
  EXPECT_EQ(GFXBoundaries(nullptr, 1, fill), 0);
}

TEST(Boundaries, ReadsShortHeaderPictures) {
  std::uint32_t words[1 + 6 * 2];
  const std::uint16_t header[2] = {static_cast<std::uint16_t>(6 << 3 | 4), 2};
  std::memcpy(words, header, 4);
  for (int i = 1; i < 13; ++i) words[i] = 0;
  words[1 + 6 + 4] = 1;  // row 1, column 4
  // Rows of 6 words with no padding put the one set word in column 4 of row 1.
  EXPECT_EQ(GFXBoundaries(words, 1, 0), 4);
  EXPECT_EQ(GFXBoundaries(words, 2, 0), 1);
}

TEST(BlendToBlack, AddsTheDeltaToEachChannelAndClamps) {
  struct Case {
    std::uint32_t src;
    std::int16_t delta;
    std::uint32_t want;
  };
  // The delta is added to each colour channel and clamped to 0..255, and alpha comes back 0xFF: F0
  // + 0x28 clamps to FF, 10 - 0x18 clamps to 00, 30 - 0x18 gives 18.
  for (Case c : {Case{0x12F01020u, 40, 0xFFFF3848u}, Case{0x00ABCDEFu, 0, 0xFFABCDEFu},
                        Case{0xFFFFFFFFu, -300, 0xFF000000u}, Case{0x80102030u, -0x18, 0xFF000818u}}) {
    EXPECT_EQ(Blend_ToBlack(c.src, 0x12345678u, &c.delta), c.want) << std::hex << c.src;
  }
}

}  // namespace

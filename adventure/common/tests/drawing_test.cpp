// Tile pictures, panels and glyph text drawn on an 8-bit screen with no window.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "adventure/common/glyphs.h"
#include "adventure/common/menu.h"
#include "adventure/common/panel.h"
#include "adventure/common/pix_tile.h"
#include "platform/v2.h"
#include "game_folder.h"

namespace adventure {
namespace {

namespace v2 = plat::v2;
using testing::GameFolder;
using Rows = std::array<std::array<int, 16>, 16>;

void OpenScreen(int background = 0) {
  ASSERT_EQ(v2::ScreenMode(18, 8, 2, v2::kScreenNoWindow), 0);
  v2::SetColor(15, background);
  v2::ClearScreen();
}

int Pixel(int x, int y) { return static_cast<int>(v2::ReadPixel(x, y)); }

Rows Pattern(const std::function<int(int, int)>& valueAt) {
  Rows rows{};
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 16; ++c) rows[r][c] = valueAt(c, r);
  return rows;
}

int Distinct(int c, int r) { return 1 + (c * 16 + r) % 254; }

TEST(DrawTile, ColumnMajorValuesBecomeSquareBlocks) {
  GameFolder dir;
  dir.WritePix("t", Pattern(Distinct));
  OpenScreen();
  for (int size : {16, 32, 64}) {
    SCOPED_TRACE(size);
    v2::ClearScreen();
    DrawTile("t.pix", 5, 7, size);
    const int q = size / 16;
    for (int c = 0; c < 16; ++c)
      for (int r = 0; r < 16; ++r) {
        EXPECT_EQ(Pixel(5 + c * q, 7 + r * q), Distinct(c, r));
        EXPECT_EQ(Pixel(5 + c * q + q - 1, 7 + r * q + q - 1), Distinct(c, r));
      }
    EXPECT_EQ(Pixel(4, 7), 0);
    EXPECT_EQ(Pixel(5 + size, 7 + size - 1), 0);
  }
}

TEST(DrawTile, ClearValuesKeepWhatLiesBeneathAndMissingValuesAreBlack) {
  GameFolder dir;
  dir.WritePix("holes", Pattern([](int c, int r) { return (c + r) % 2 ? 255 : 44; }));
  dir.Write("tiles/short.pix", "7\r\n7,7\r\n");  // three values: column 0, rows 0..2
  OpenScreen(9);
  DrawTile("holes.pix", 0, 0, 32);
  EXPECT_EQ(Pixel(0, 0), 44);
  EXPECT_EQ(Pixel(2, 0), 9);
  EXPECT_EQ(Pixel(3, 1), 9);

  DrawTile("short.pix", 100, 0, 16);
  EXPECT_EQ(Pixel(100, 2), 7);
  EXPECT_EQ(Pixel(100, 3), 0);
  EXPECT_EQ(Pixel(115, 15), 0);

  DrawTile("missing.pix", 200, 0, 16);
  EXPECT_EQ(Pixel(200, 0), 0);
  EXPECT_EQ(Pixel(215, 15), 0);
  EXPECT_EQ(Pixel(216, 0), 9);
  // The file number is free again for the next picture.
  EXPECT_EQ(v2::FreeFile(), 1);
}

TEST(DrawTile, TurnedVariantsMoveEachValueInsideTheSquare) {
  GameFolder dir;
  dir.WritePix("t", Pattern(Distinct));
  OpenScreen();
  struct Case {
    const char* name;
    void (*draw)(const ByteString&, int, int, int);
    int (*column)(int c, int r);
    int (*row)(int c, int r);
  };
  const Case cases[] = {
      {"transposed", DrawTileTransposed, [](int, int r) { return r; }, [](int c, int) { return c; }},
      {"rotated", DrawTileRotated, [](int c, int) { return 15 - c; }, [](int, int r) { return 15 - r; }},
      {"both", DrawTileRotatedTransposed, [](int, int r) { return 15 - r; }, [](int c, int) { return 15 - c; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    v2::ClearScreen();
    k.draw("t.pix", 10, 10, 32);
    for (int c = 0; c < 16; ++c)
      for (int r = 0; r < 16; ++r) EXPECT_EQ(Pixel(10 + 2 * k.column(c, r) + 1, 10 + 2 * k.row(c, r) + 1), Distinct(c, r));
  }
}

TEST(DrawPanel, StylesPlaceShadowPanelAndOutline) {
  OpenScreen();
  // Style 0, pixels: shadow (100,100)-(200,150), panel 8 px up and left.
  DrawPanel(0, 100, 100, 200, 150, 1, 15, 8);
  EXPECT_EQ(Pixel(92, 92), 15);     // outline corner
  EXPECT_EQ(Pixel(93, 93), 1);      // inside
  EXPECT_EQ(Pixel(192, 142), 15);   // outline's far corner
  EXPECT_EQ(Pixel(200, 150), 8);    // shadow beyond it
  EXPECT_EQ(Pixel(91, 91), 0);

  // Style 1, text cells from 1: rows 3..5, columns 3..40.
  v2::ClearScreen();
  DrawPanel(1, 3, 3, 5, 40, 7, 15, 8);
  EXPECT_EQ(Pixel(12, 28), 15);     // (X1-4, Y1-4)
  EXPECT_EQ(Pixel(308, 64), 15);    // (X2-4, Y2)
  EXPECT_EQ(Pixel(312, 68), 8);     // shadow to (X2, Y2+4)
  EXPECT_EQ(Pixel(313, 68), 0);

  // Style 2, 16-pixel cells from 0: rows 1..2, columns 1..3.
  v2::ClearScreen();
  DrawPanel(2, 1, 1, 2, 3, 7, 15, 8);
  EXPECT_EQ(Pixel(12, 12), 15);
  EXPECT_EQ(Pixel(50, 34), 15);
  EXPECT_EQ(Pixel(52, 36), 8);

  // Style 3 over rows 2..6, columns 21..24 fills (324,20)-(378,90) inside a bevel.
  v2::ClearScreen();
  DrawPanel(3, 2, 21, 6, 24, 1, 15, 0);
  const int bevel[10] = {8, 8, 7, 7, 15, 15, 7, 7, 8, 8};
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(Pixel(324 + k, 50), bevel[k]);
    EXPECT_EQ(Pixel(378 - k, 90 - k), bevel[k]);
  }
  EXPECT_EQ(Pixel(350, 50), 1);
  EXPECT_EQ(Pixel(323, 50), 0);
  EXPECT_EQ(Pixel(379, 50), 0);

  v2::ClearScreen();
  DrawPanel(4, 2, 21, 6, 24, 1, 15, 0);
  DrawPanel(-1, 100, 100, 200, 150, 1, 15, 8);
  for (int y = 0; y < 480; y += 5)
    for (int x = 0; x < 640; x += 5) ASSERT_EQ(Pixel(x, y), 0);
}

// Glyph pictures whose every cell has a colour of its own (and, in its first
// value, the ink colour 31; in its second, the transparent 0), so that a
// drawn pixel tells which cell of which sheet it came from.
constexpr int kBigBase = 40, kSmallBase = 140, kDigitBase = 220, kHugeBase = 230;

void WriteGlyphPictures(const GameFolder& dir) {
  auto sheetPicture = [&](const std::string& stem, int px, int py, int scale, int cellW, int cellH, int perRow,
                          int base) {
    dir.WritePix(stem, Pattern([&](int c, int r) {
      const int x = px + c * scale, y = py + r * scale;
      const int v = base + (y / cellH) * perRow + x / cellW;
      if (x % cellW == 0 && y % cellH == 0) return kGlyphInk;
      if (x % cellW == scale && y % cellH == 0) return 0;
      return v;
    }));
  };
  for (int i = 0; i < 8; ++i) {
    sheetPicture("texta" + std::to_string(i + 1), i * 32, 0, 2, 16, 16, 16, kBigBase);
    sheetPicture("textb" + std::to_string(i + 1), i * 32, 32, 2, 16, 16, 16, kBigBase);
    sheetPicture("textc" + std::to_string(i + 1), i * 32, 64, 2, 16, 16, 16, kBigBase);
  }
  for (int i = 0; i < 4; ++i) {
    sheetPicture("stexta" + std::to_string(i + 1), i * 32, 0, 2, 8, 16, 16, kSmallBase);
    sheetPicture("stextb" + std::to_string(i + 1), i * 32, 32, 2, 8, 16, 16, kSmallBase);
    sheetPicture("ec" + std::to_string(i + 1), i * 64, 0, 4, 32, 32, 8, kHugeBase);
  }
  sheetPicture("stextc1", 0, 64, 2, 8, 16, 16, kSmallBase);
  const char* digits[5] = {"n12", "n34", "n56", "n78", "n90"};
  for (int i = 0; i < 5; ++i) sheetPicture(digits[i], i * 32, 0, 2, 16, 32, 10, kDigitBase);
}

class GlyphText : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenScreen();
    WriteGlyphPictures(dir_);
    BuildGlyphSheets();
    v2::SetColor(15, 0);
    v2::ClearScreen();
    glyphX = glyphY = 0;
  }
  // The colour in the middle of a big glyph place (row, col).
  static int BigAt(int row, int col) { return Pixel(16 * col + 8, 16 * row + 8); }
  static int SmallAt(int row, int col) { return Pixel(8 * col + 4, 16 * row + 8); }
  GameFolder dir_;
};

TEST_F(GlyphText, BigTextDrawsTheLastMatchAndRepeatsTheLastGlyphForUnknownBytes) {
  EXPECT_EQ(bigCharset.size(), 91u);
  EXPECT_EQ(smallCharset.size(), 69u);
  EXPECT_EQ(menuCursor, 1);
  DrawBigText(2, 0, ";a;b");  // before any match: cell 0
  EXPECT_EQ(BigAt(2, 0), kBigBase + 0);
  EXPECT_EQ(BigAt(2, 1), kBigBase + 65);
  EXPECT_EQ(BigAt(2, 2), kBigBase + 65);
  EXPECT_EQ(BigAt(2, 3), kBigBase + 66);
  DrawBigText(3, 0, " ");  // the blank's last place is cell 64
  EXPECT_EQ(BigAt(3, 0), kBigBase + 64);
  EXPECT_EQ(glyphX, 0);
  EXPECT_EQ(glyphY, 64);
}

TEST_F(GlyphText, SmallTextFoldsCaseAndSharesTheFallbackWithBigText) {
  DrawSmallText(1, 0, "b,Q", 0);
  EXPECT_EQ(SmallAt(1, 0), kSmallBase + 1);
  EXPECT_EQ(SmallAt(1, 1), kSmallBase + 64);
  EXPECT_EQ(SmallAt(1, 2), kSmallBase + 17);
  DrawSmallText(2, 0, "B", 0);  // glyph position now (8, 0)
  DrawBigText(4, 0, ";");        // so the big sheet's (8,0)-(23,15)
  EXPECT_EQ(Pixel(2, 4 * 16 + 8), kBigBase + 0);
  EXPECT_EQ(Pixel(12, 4 * 16 + 8), kBigBase + 1);
}

TEST_F(GlyphText, ModesAndTheHighlightSheet) {
  v2::SetColor(15, 9);
  v2::ClearScreen();
  DrawSmallText(0, 0, "A", 0);
  DrawSmallText(0, 1, "A", 1);
  DrawSmallText(0, 2, "A", 2);
  EXPECT_EQ(Pixel(2, 0), 9);          // transparent mode skips the 0
  EXPECT_EQ(Pixel(8 + 2, 0), 0);      // opaque copies it
  EXPECT_EQ(SmallAt(0, 2), 9);        // other modes draw nothing
  DrawBigText(2, 0, "A");
  DrawBigTextHighlight(2, 1, "A");
  EXPECT_EQ(Pixel(0, 32), kGlyphInk);
  EXPECT_EQ(Pixel(16, 32), kHighlightInk);
  EXPECT_EQ(BigAt(2, 1), BigAt(2, 0));
}

TEST_F(GlyphText, HugeGlyphsOverlapAndDigitsSkipOtherBytes) {
  DrawHugeText(1, 0, "12");
  EXPECT_EQ(Pixel(10, 24 + 10), kHugeBase + 1);
  EXPECT_EQ(Pixel(28, 24 + 10), kHugeBase + 2);  // the second glyph covers the first's last 8 columns
  DrawDigits(0, 200, "1a0");
  EXPECT_EQ(Pixel(8, 216), kDigitBase + 0);
  EXPECT_EQ(Pixel(24, 216), 0);
  EXPECT_EQ(Pixel(40, 216), kDigitBase + 9);
}

}  // namespace
}  // namespace adventure

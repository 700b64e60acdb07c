#include <gtest/gtest.h>

#include "platform/core/palette.h"

namespace plat::core {
namespace {

// Rows of the BIOS table (6-bit) and the two 8-bit scalings of every level.
TEST(DefaultPalette, MatchesTheBiosTableInBothScalings) {
  struct Entry {
    int index, r, g, b;
  };
  const Entry sixBit[] = {{0, 0, 0, 0},     {6, 42, 21, 0},   {7, 42, 42, 42},  {15, 63, 63, 63},
                          {19, 11, 11, 11}, {23, 24, 24, 24}, {28, 45, 45, 45}, {31, 63, 63, 63},
                          {35, 47, 0, 63},  {44, 63, 63, 0},  {55, 0, 16, 63},  {56, 31, 31, 63},
                          {87, 63, 45, 49}, {103, 45, 49, 63}, {107, 21, 0, 28}, {135, 28, 14, 17},
                          {143, 17, 28, 14}, {159, 28, 20, 22}, {183, 16, 0, 4},  {207, 16, 8, 10},
                          {227, 15, 11, 16}, {247, 11, 12, 16}, {248, 0, 0, 0},   {255, 0, 0, 0}};
  // The scaled levels: {6-bit, rounded, truncated}.
  const int levels[][3] = {{0, 0, 0},     {4, 16, 16},    {5, 20, 20},    {8, 32, 32},    {10, 40, 40},
                           {11, 45, 44},  {12, 49, 48},   {13, 53, 52},   {14, 57, 56},   {15, 61, 60},
                           {16, 65, 64},  {17, 69, 68},   {20, 81, 80},   {21, 85, 85},   {22, 89, 89},
                           {24, 97, 97},  {26, 105, 105}, {28, 113, 113}, {31, 125, 125}, {32, 130, 129},
                           {36, 146, 145}, {39, 158, 157}, {40, 162, 161}, {42, 170, 170}, {45, 182, 182},
                           {47, 190, 190}, {49, 198, 198}, {50, 202, 202}, {54, 219, 218}, {55, 223, 222},
                           {56, 227, 226}, {58, 235, 234}, {63, 255, 255}};
  auto scaled = [&](int v, bool rounded) {
    for (const auto& l : levels)
      if (l[0] == v) return rounded ? l[1] : l[2];
    ADD_FAILURE() << "level " << v << " missing from the test table";
    return -1;
  };
  for (bool rounded : {true, false}) {
    const Palette& p = DefaultPalette(rounded ? PaletteScaling::Rounded : PaletteScaling::Truncated);
    for (const Entry& e : sixBit)
      EXPECT_EQ(p[e.index], Rgb(scaled(e.r, rounded), scaled(e.g, rounded), scaled(e.b, rounded)))
          << "entry " << e.index << (rounded ? " rounded" : " truncated");
  }
}

TEST(NearestEntry, SmallestSumOfDifferencesFirstEntryWinsTies) {
  Palette p{};
  p.fill(Rgb(255, 255, 255));
  p[0] = Rgb(0, 0, 0);
  p[1] = Rgb(100, 0, 0);
  p[2] = Rgb(0, 100, 0);  // as far from (50, 50, 0) as entry 1
  p[3] = Rgb(60, 40, 0);
  p[16] = Rgb(200, 200, 200);
  struct Case {
    ColorValue colour;
    int count, expected;
  } cases[] = {
      {Rgb(50, 50, 0), 3, 0},      // 0, 1 and 2 all at 100: the first wins
      {Rgb(50, 50, 0), 16, 3},     // entry 3 is nearer (20)
      {Rgb(210, 200, 190), 16, 4},  // entry 16 is not shown: the first white wins
      {Rgb(210, 200, 190), 17, 16},
      {0x00646400u, 4, 1},          // alpha ignored; 1, 2 and 3 tie
  };
  for (const Case& c : cases) EXPECT_EQ(NearestEntry(p, c.count, c.colour), c.expected) << std::hex << c.colour;
}

// The matcher remembers answers per colour in a table far smaller than the
// colours: a colour sharing a slot with another, met again, or differing only
// in alpha must still get NearestEntry's own answer, ties included.
TEST(NearestMatcher, GivesNearestEntrysAnswerForEveryColourAgain) {
  Palette p{};
  for (int i = 0; i < 256; ++i) p[static_cast<size_t>(i)] = Rgb(i * 37 % 256, i * 11 % 64 * 4, (i / 16) * 16);
  p[9] = p[3];  // a tie the first entry must win
  for (int count : {1, 100, 256}) {
    NearestMatcher nearest(p, count);
    for (int pass = 0; pass < 2; ++pass) {  // the second meets the same colours, some with another alpha
      std::uint32_t seed = 12345;
      for (int i = 0; i < 20000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const ColorValue colour = ((i + pass) % 3 == 0 ? 0x80000000u : 0xFF000000u) | (seed >> 8);
        ASSERT_EQ(nearest(colour), NearestEntry(p, count, colour)) << std::hex << colour << " of " << std::dec << count;
      }
    }
  }
}

// Matching costs a few comparisons a colour whatever the picture's colours:
// each colour meets only the entries that can be nearest to it, never all of
// them (a photo of 724,736 colours missed the matcher's memory of colours on
// almost every pixel, 256 comparisons each, 3.7 s for 8 Mi pixels). The
// colours here are such a picture's: a row of random colours, each row
// after it one level brighter in every channel. A palette crowded into one
// corner of the cube is compared whole, no worse than that, and every answer
// is NearestEntry's.
TEST(NearestMatcher, ComparesAColourWithAFewEntriesWhateverThePicturesColours) {
  Palette scrambled{}, greys{}, crowded{};
  for (int i = 0; i < 256; ++i) {
    const auto at = static_cast<std::size_t>(i);
    scrambled[at] = Rgb(i * 37 % 256, i * 11 % 64 * 4, (i / 16) * 16);
    greys[at] = Rgb(i, i, i);
    crowded[at] = Rgb(100 + (i & 7), 100 + (i >> 3 & 7), 100 + (i >> 6));
  }
  const struct {
    const char* name;
    const Palette& palette;
    double mostPerColour;
  } cases[] = {
      {"the default palette", DefaultPalette(PaletteScaling::Rounded), 6},
      {"a scrambled palette", scrambled, 6},
      {"256 greys", greys, 48},
      {"a crowded palette", crowded, 256},
  };
  constexpr int kSide = 512;
  std::vector<ColorValue> row(kSide);
  std::uint32_t seed = 99;
  for (ColorValue& c : row) c = (seed = seed * 1664525u + 1013904223u) >> 8;
  for (const auto& c : cases) {
    NearestMatcher nearest(c.palette, 256);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const ColorValue first = row[static_cast<std::size_t>(x)];
        const auto level = [&](int shift) { return static_cast<int>((first >> shift) + static_cast<std::uint32_t>(y)) & 255; };
        const ColorValue colour = Rgb(level(16), level(8), level(0));
        const int got = nearest(colour);
        if (x % 7 == 0) {
          ASSERT_EQ(got, NearestEntry(c.palette, 256, colour)) << c.name << " " << std::hex << colour;
        }
      }
    EXPECT_LE(static_cast<double>(nearest.Compared()) / (kSide * kSide), c.mostPerColour) << c.name;
  }
}

}  // namespace
}  // namespace plat::core

/*
 * Checks number text both ways: how integers and singles print in the two faces, plain conversions
 * to decimal and hex, StringToNumber's reading of a leading number, RoundToInt32, and FormatUsing
 * fields. Each test is a table of inputs with the exact text or value expected. The StringToNumber
 * tests also compare whole numbers bit for bit against strtod and feed inputs of 100,000
 * characters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/numfmt.h"
#include "platform/core/printusing.h"

namespace plat::core {
namespace {

// Both faces lead a non-negative number with a space and a negative one with its minus; kV1 adds
// one trailing space, so 12 gives " 12 " in kV1 and " 12" in kV2.
TEST(PrintedNumbers, BothFacesIntegers) {
  struct Case {
    long long n;
    const char* face1;
    const char* face2;
  } cases[] = {
      {3, " 3 ", " 3"}, {0, " 0 ", " 0"}, {-3, "-3 ", "-3"}, {12, " 12 ", " 12"},
      {-2147483648LL, "-2147483648 ", "-2147483648"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrintedInt(c.n, Face::kV1), c.face1) << c.n;
    EXPECT_EQ(PrintedInt(c.n, Face::kV2), c.face2) << c.n;
  }
}

// A single keeps seven significant digits: 12345678 needs eight, so it turns to the exponent form
// "1.234568e+07". Negative zero prints as "0", and only the printed forms carry the leading space.
TEST(PrintedNumbers, SinglesSevenSignificantDigits) {
  struct Case {
    float x;
    const char* plain;
    const char* printed2;
  } cases[] = {
      {0.9f, "0.9", " 0.9"},
      {119.0f, "119", " 119"},
      {-1.5f, "-1.5", "-1.5"},
      {0.1f, "0.1", " 0.1"},
      {1.0f / 3.0f, "0.3333333", " 0.3333333"},
      {1234567.0f, "1234567", " 1234567"},
      {12345678.0f, "1.234568e+07", " 1.234568e+07"},
      {20.0f, "20", " 20"},
      {-0.0f, "0", " 0"},
      {1e20f, "1e+20", " 1e+20"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SingleToString(c.x), c.plain);
    EXPECT_EQ(PrintedSingle(c.x, Face::kV2), c.printed2);
    // kV1 differs from kV2 only by the trailing space.
    EXPECT_EQ(PrintedSingle(c.x, Face::kV1), std::string(c.printed2) + " ");
  }
}

// Doubles keep up to sixteen significant digits (1/3 gives sixteen threes). Hex is upper case
// without a prefix, and -1 shows its 32-bit pattern, "FFFFFFFF".
TEST(Conversions, PlainForms) {
  EXPECT_EQ(IntToString(-12), "-12");
  EXPECT_EQ(IntToString(300), "300");
  EXPECT_EQ(UIntToString(255), "255");
  EXPECT_EQ(DoubleToString(0.1), "0.1");
  EXPECT_EQ(DoubleToString(1.0 / 3.0), "0.3333333333333333");
  EXPECT_EQ(DoubleToString(5.0), "5");
  EXPECT_EQ(DoubleToString(-0.0), "0");
  EXPECT_EQ(DoubleToString(1e300), "1e+300");
  EXPECT_EQ(IntToHex(10), "A");
  EXPECT_EQ(IntToHex(0), "0");
  EXPECT_EQ(IntToHex(255), "FF");
  EXPECT_EQ(IntToHex(-1), "FFFFFFFF");
}

// Reading stops at the first character that cannot continue the number, so "12abc" gives 12 and
// "1.2.3" gives 1.2. An exponent letter without digits is ignored ("1e" gives 1), and D works as
// an exponent ("2D2" gives 200). Leading blanks are skipped, but " 3 4" stops at its second space.
// &H, &O or a bare & and &B read hex, octal and binary. Text with no digits, such as "abc", ".",
// "-", "&H" or "&HG", gives 0.
TEST(StringToNumber, Table) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},          {" 5", 5},          {"\t\t7", 7},      {"O 7", 0},        {".5", 0.5},
      {"-3", -3},       {"+4", 4},          {"12abc", 12},     {"1.5e3", 1500},   {"2D2", 200},
      {"1e", 1},        {"1e+", 1},         {"-.25x", -0.25},  {".", 0},          {"-", 0},
      {"abc", 0},       {"&H1F", 31},       {"&hff", 255},     {"&O17", 15},      {"&17", 15},
      {"&B101", 5},     {"&H", 0},          {"&HG", 0},        {" 3 4", 3},       {"1,5", 1},
      {"007", 7},       {"1.2.3", 1.2},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(StringToNumber(c.text), c.value) << '"' << c.text << '"';
}

// Whole numbers are read without strtod: they must come out as strtod gives
// them, bit for bit (the sign of zero included), around the digit count where
// the short way stops.
TEST(StringToNumber, WholeNumbersAsStrtodGivesThem) {
  for (const char* text : {"0", "-0", "+0", "7", "-12", "255\r", "999999999999999", "-999999999999999",
                           "1000000000000000", "9999999999999999", "12345678901234567890", "9007199254740993",
                           "42 ", "42,", "42x", "0042", "12.", "12e3", "12D1", "12E", "00000000000000000001"}) {
    const std::string t(text);
    // The expected value is strtod's reading of the leading run of number characters, with D
    // turned into e because strtod takes no D exponent.
    const std::string digits = t.substr(0, t.find_first_not_of("+-0123456789.eEdD"));
    std::string forStrtod = digits;
    for (char& c : forStrtod)
      if (c == 'd' || c == 'D') c = 'e';
    const double expected = std::strtod(forStrtod.c_str(), nullptr), got = StringToNumber(t);
    // memcmp rather than EXPECT_EQ, because -0.0 == 0.0 would hide a lost sign of zero.
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << '"' << text << "\" gives " << got << ", not " << expected;
  }
}

// Very long input still yields a defined value: 100,000 nines overflow to infinity, a huge
// exponent gives HUGE_VAL or 0, and the long hex run gives the value of sixty-four set bits.
TEST(StringToNumber, LongInputStaysDefined) {
  std::string digits(100000, '9');
  EXPECT_TRUE(std::isinf(StringToNumber(digits)));
  EXPECT_DOUBLE_EQ(StringToNumber("0." + digits), 1.0);
  EXPECT_DOUBLE_EQ(StringToNumber("1e" + digits), HUGE_VAL);
  EXPECT_DOUBLE_EQ(StringToNumber("1e-" + digits), 0.0);
  EXPECT_DOUBLE_EQ(StringToNumber("&H" + std::string(1000, 'F')), 18446744073709551615.0);
  EXPECT_DOUBLE_EQ(StringToNumber(std::string(100000, ' ') + "42"), 42.0);
}

// Ties go to the even neighbour (2.5 to 2, 3.5 to 4), values beyond the int32 range are clamped to
// its ends, and NaN gives 0.
TEST(RoundToInt32, HalvesToEvenAndClamped) {
  EXPECT_EQ(RoundToInt32(2.5), 2);
  EXPECT_EQ(RoundToInt32(3.5), 4);
  EXPECT_EQ(RoundToInt32(-2.5), -2);
  EXPECT_EQ(RoundToInt32(0.4), 0);
  EXPECT_EQ(RoundToInt32(1e12), 2147483647);
  EXPECT_EQ(RoundToInt32(-1e12), -2147483647 - 1);
  EXPECT_EQ(RoundToInt32(NAN), 0);
}

TEST(FormatUsing, FieldsFromThePrograms) {
  using V = std::vector<UsingValue>;
  struct Case {
    const char* format;
    V values;
    const char* out;
  } cases[] = {
      {"##", V{std::int64_t{5}}, " 5"},
      {"##", V{std::int64_t{-5}}, "-5"},
      {"##", V{std::int64_t{123}}, "%123"},
      {"##", V{std::int64_t{-12}}, "%-12"},
      {"XS: ###   YS: ###", V{std::int64_t{20}, std::int64_t{15}}, "XS:  20   YS:  15"},
      {"X: #### Tile ## (##)", V{std::int64_t{640}, std::int64_t{20}, std::int64_t{1}}, "X:  640 Tile 20 ( 1)"},
      {"NPC (##) is \\         \\", V{std::int64_t{3}, std::string("bob")}, "NPC ( 3) is bob        "},
      {"North Map is \\        \\", V{std::string("averyverylongname")}, "North Map is averyveryl"},
      {"##", V{2.5}, " 3"},
      {"##", V{-2.5}, "-3"},
      {"#.##", V{3.14159}, "3.14"},
      {"#.#", V{0.5}, "0.5"},
      {".##", V{0.5}, ".50"},
      {"#.#", V{-0.5}, "-.5"},
      {"#.#", V{-0.04}, "0.0"},
      {"A## ", V{std::int64_t{1}, std::int64_t{2}}, "A 1 A 2 "},
      {"A## B##", V{std::int64_t{1}}, "A 1 B"},
      {"no fields", V{std::int64_t{1}}, "no fields"},
      {"a \\ b", V{std::string("x")}, "a \\ b"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatUsing(c.format, c.values), c.out) << c.format;
}

}  // namespace
}  // namespace plat::core

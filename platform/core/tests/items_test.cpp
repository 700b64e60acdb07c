/*
 * Google Test checks for the item reader on a TextSource and for typed-line input. ReadAll reads
 * items of the kinds given by a pattern string from one source, so each case shows how one read
 * leaves the source for the next. The cases cover line ends, commas, quotes, blanks after numbers,
 * overlong items and end of input.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/core/items.h"

namespace plat::core {
namespace {

// Reads a sequence of items: "s" for a text, "n" for a number.
std::vector<std::variant<std::string, double>> ReadAll(const std::string& input, const std::string& kinds) {
  TextSource in(input);
  std::vector<std::variant<std::string, double>> out;
  for (char k : kinds) {
    if (k == 's') out.emplace_back(ReadTextItem(in));
    else out.emplace_back(ReadNumberItem(in));
  }
  return out;
}

using Items = std::vector<std::variant<std::string, double>>;

// Each case lists its reads in order, so a failure shows which terminator or blank a read did or
// did not consume.
TEST(ItemReader, Table) {
  struct Case {
    const char* what;
    std::string input;
    const char* kinds;
    Items expected;
  } cases[] = {
      {"one value per line, CR LF", "abc\r\n 12\r\n-3\r\n", "snn", {"abc", 12.0, -3.0}},
      {"LF and lone CR end lines too", "a\nb\rc", "sss", {"a", "b", "c"}},
      {"comma splits a text", "left,right\r\n", "ss", {"left", "right"}},
      {"leading blanks and tabs go, inner and trailing stay", " \t a b  \r\nx", "ss", {"a b  ", "x"}},
      {"blank line written for an empty text", " \r\n5\r\n", "sn", {"", 5.0}},
      {"empty line is 0", "\r\n7", "nn", {0.0, 7.0}},
      {"quoted text keeps commas, drops what follows", "\"a, b\" junk,next\r\n", "ss", {"a, b", "next"}},
      {"unclosed quote ends at the line end", "\"abc\r\nz", "ss", {"abc", "z"}},
      {"number ends at a blank, rest is the next value", "12 hello\r\n", "ns", {12.0, "hello"}},
      {"blanks after a number eat one terminator", "12   \r\n13", "nn", {12.0, 13.0}},
      {"blank then comma after a number", "1 ,2", "nn", {1.0, 2.0}},
      {"two numbers on a line", "3 4\r\n", "nn", {3.0, 4.0}},
      {"12abc is 12", "12abc,5", "nn", {12.0, 5.0}},
      {"reals round later, read whole here", "2.5e1", "n", {25.0}},
      {"field without a number is 0", "abc\r\n9", "nn", {0.0, 9.0}},
      {"end of input", "x", "ssn", {"x", "", 0.0}},
      {"empty input", "", "sn", {"", 0.0}},
      {"pair on one line or two", "1,2\r\n3\r\n4\r\n", "nnnn", {1.0, 2.0, 3.0, 4.0}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadAll(c.input, c.kinds), c.expected) << c.what;
}

TEST(ItemReader, LongItemsAreCutAndGoOn) {
  const std::string longText(kMaxItemLength + 10, 'x');
  Items got = ReadAll(longText + "\r\nnext", "sss");
  // An overlong text is cut at kMaxItemLength. The rest of the line comes back as the next item,
  // before "next".
  EXPECT_EQ(got, (Items{std::string(kMaxItemLength, 'x'), std::string(10, 'x'), "next"}));

  const std::string exact(kMaxItemLength, 'y');
  EXPECT_EQ(ReadAll(exact + "\r\nnext", "ss"), (Items{exact, "next"}));

  const std::string digits(kMaxItemLength + 3, '1');
  Items nums = ReadAll(digits + ",7", "nn");
  // The three digits past the cut are read as the next number, 111.
  EXPECT_EQ(std::get<double>(nums[1]), 111.0);
}

TEST(ItemInput, TypedLineAnswers) {
  BeginTextItems("  Smith, John");
  EXPECT_EQ(InputString(), "Smith");
  BeginTextItems("\"Smith, John\"");
  EXPECT_EQ(InputString(), "Smith, John");
  BeginTextItems("abc");
  EXPECT_EQ(InputInt(), 0);
  BeginTextItems(" 2.5");
  // Answers are rounded to whole numbers with halves going to even, so 2.5 gives 2 and 3.5 gives
  // 4.
  EXPECT_EQ(InputInt(), 2);
  BeginTextItems("3.5");
  EXPECT_EQ(InputInt(), 4);
}

}  // namespace
}  // namespace plat::core

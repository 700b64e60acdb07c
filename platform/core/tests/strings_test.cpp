/*
 * Checks the byte-string helpers: cuts and searches that count positions from 1, case mapping that
 * leaves bytes above 127 alone, trimming of spaces only, unsigned byte comparison and character
 * codes. The last two tests cover the face-1 versions in v1, where the code of an empty string
 * logs a runtime error and number texts carry a leading blank for the sign.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/error.h"
#include "platform/core/strings.h"
#include "platform/v1/strings.h"

namespace plat::core {
namespace {

TEST(Strings, CutsWithPositionsFromOne) {
  EXPECT_EQ(StringLeft("hello", 2), "he");
  EXPECT_EQ(StringLeft("hello", 0), "");
  // Counts below zero give an empty result, as zero does.
  EXPECT_EQ(StringLeft("hello", -3), "");
  EXPECT_EQ(StringLeft("hello", 99), "hello");
  EXPECT_EQ(StringRight("hello", 3), "llo");
  EXPECT_EQ(StringRight("hello", 99), "hello");
  EXPECT_EQ(StringRight("hello", -1), "");
  EXPECT_EQ(StringMid("hello", 2), "ello");
  EXPECT_EQ(StringMid("hello", 2, 2), "el");
  // A start below 1 is taken as 1, so this still cuts from the first byte.
  EXPECT_EQ(StringMid("hello", 0, 2), "he");
  EXPECT_EQ(StringMid("hello", 5, 10), "o");
  EXPECT_EQ(StringMid("hello", 6), "");
  EXPECT_EQ(StringMid("hello", 3, 0), "");
  // An embedded zero byte is counted like any other, since the strings are length-counted.
  EXPECT_EQ(StringMid(std::string("a\0b", 3), 2, 1), std::string(1, '\0'));
}

TEST(Strings, FindFirstAndLast) {
  EXPECT_EQ(StringFind("&File", "&"), 1);
  // Positions count from 1: '#' is the twelfth byte of the string.
  EXPECT_EQ(StringFind("New Game...#CTRL+O", "#"), 12);
  EXPECT_EQ(StringFind("abcabc", "c", 4), 6);
  EXPECT_EQ(StringFind("abc", "x"), 0);
  EXPECT_EQ(StringFind("abc", "c", 9), 0);
  // An empty needle matches at the start position, except in an empty string, where the result is
  // 0.
  EXPECT_EQ(StringFind("abc", "", 2), 2);
  EXPECT_EQ(StringFind("", ""), 0);
  EXPECT_EQ(StringFindLast("a.b.png", "."), 4);
  EXPECT_EQ(StringFindLast("abc", "."), 0);
  // Unlike StringFind, StringFindLast gives 0 for an empty needle.
  EXPECT_EQ(StringFindLast("abc", ""), 0);
}

TEST(Strings, CaseTrimCompareAndCodes) {
  EXPECT_EQ(StringUpper("aZ\xe9q1"), "AZ\xe9Q1");
  EXPECT_EQ(StringLower("AbC\xc9"), "abc\xc9");
  EXPECT_EQ(StringTrimRight("ab  "), "ab");
  EXPECT_EQ(StringTrimRight("   "), "");
  EXPECT_EQ(StringTrimRight(" a\t"), " a\t");
  EXPECT_EQ(StringTrimLeft("  a "), "a ");
  EXPECT_EQ(StringCompare("abc", "abd"), -1);
  EXPECT_EQ(StringCompare("abc", "abc"), 0);
  EXPECT_EQ(StringCompare("abc", "ab"), 1);
  EXPECT_EQ(StringCompare("\xff", "a"), 1);  // bytes compare unsigned
  EXPECT_EQ(StringConcat(std::string("a"), "b", std::string_view("c")), "abc");
  EXPECT_EQ(CharCode("A"), 65);
  EXPECT_EQ(CharCode("\xff"), 255);
  EXPECT_EQ(CharCode("abc", 3), 99);
  EXPECT_EQ(CharCode(""), -1);
  EXPECT_EQ(CharCode("abc", 4), -1);
}

TEST(Strings, FaceOneCharCodeOfEmptyTextIsARuntimeError) {
  // An asker that returns true is installed for this test only, and the log is cleared so the
  // count below sees only this test's error.
  SetErrorAsker([](int, std::string_view) { return true; });
  ClearRuntimeErrorLog();
  EXPECT_EQ(v1::CharCode(""), 0);
  ASSERT_EQ(RuntimeErrorLog().size(), 1u);
  EXPECT_EQ(RuntimeErrorLog()[0].number, kErrorIllegalCall);
  EXPECT_EQ(v1::CharCode("x"), 120);
  // A valid call adds nothing to the log.
  EXPECT_EQ(RuntimeErrorLog().size(), 1u);
  SetErrorAsker(nullptr);
}

TEST(Strings, FaceOneNumberTexts) {
  EXPECT_EQ(v1::PrintedNumber(std::int64_t{3}), " 3 ");
  EXPECT_EQ(v1::NumberToText(2), " 2");
  EXPECT_EQ(v1::NumberToText(-2), "-2");
}

}  // namespace
}  // namespace plat::core

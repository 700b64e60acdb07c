/*
 * Converts numbers to and from text. The ToString functions format through snprintf, and the
 * Printed functions add the sign blank and face 1's trailing blank. StringToNumber reads the
 * leading number of a text by one of three routes: a radix prefix, an exact whole-number shortcut,
 * or strtod on a cleaned-up copy.
 */
#include "platform/core/numfmt.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace plat::core {
namespace {

std::string Formatted(const char* format, double x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, x);
  std::string s(buf);
  // "%g" never leaves a bare trailing point, but a negative zero would print "-0".
  if (s == "-0") s = "0";
  return s;
}

// `negative` only decides whether a blank goes in front, since the minus sign already in `digits`
// fills that place: PrintedInt(5, kV1) gives " 5 " and PrintedInt(-5, kV2) gives "-5".
std::string Printed(std::string digits, bool negative, Face face) {
  std::string out = negative ? digits : " " + digits;
  if (face == Face::kV1) out += ' ';
  return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Returns 99 for anything else, above every radix, so the caller's d >= radix test ends the digits
// at the first non-digit.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

double RadixNumber(std::string_view digits, int radix) {
  std::uint64_t value = 0;
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  for (char c : digits) {
    int d = DigitValue(c);
    if (d >= radix) break;
    // Tests value*radix+d against the maximum by dividing rather than multiplying, so the test
    // itself cannot overflow.
    if (value > (kMax - static_cast<std::uint64_t>(d)) / static_cast<std::uint64_t>(radix)) {
      return static_cast<double>(kMax);  // saturate: long input stays defined
    }
    value = value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(d);
  }
  return static_cast<double>(value);
}

}  // namespace

std::string IntToString(std::int64_t n) { return std::to_string(n); }
std::string UIntToString(std::uint64_t n) { return std::to_string(n); }

std::string SingleToString(float x) { return Formatted("%.7g", static_cast<double>(x)); }
std::string DoubleToString(double x) { return Formatted("%.16g", x); }

std::string IntToHex(std::int64_t n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(static_cast<std::uint32_t>(n)));
  return buf;
}

std::string PrintedInt(std::int64_t n, Face face) { return Printed(IntToString(n), n < 0, face); }

std::string PrintedSingle(float x, Face face) {
  std::string digits = SingleToString(x);
  // Formatted has already turned "-0" into "0", so negative zero prints with the leading blank of
  // a non-negative value.
  return Printed(digits, digits[0] == '-', face);
}

std::string PrintedDouble(double x, Face face) {
  std::string digits = DoubleToString(x);
  return Printed(digits, digits[0] == '-', face);
}

double StringToNumber(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  // A bare & with no letter reads octal. "&HFF" gives 255, and "&8" gives 0 because 8 is no octal
  // digit.
  if (i < n && text[i] == '&') {
    std::size_t j = i + 1;
    int radix = 8;
    if (j < n) {
      char p = text[j];
      if (p == 'h' || p == 'H') radix = 16, ++j;
      else if (p == 'o' || p == 'O') radix = 8, ++j;
      else if (p == 'b' || p == 'B') radix = 2, ++j;
    }
    return RadixNumber(text.substr(j), radix);
  }
  // A whole number of up to 15 digits, what files mostly hold, is exact as a
  // double: strtod would give the same.
  {
    std::size_t j = i;
    const bool negative = j < n && text[j] == '-';
    if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t first = j;
    std::int64_t whole = 0;
    while (j < n && j - first < 16 && IsDigit(text[j])) whole = whole * 10 + (text[j++] - '0');
    const bool more = j < n && (IsDigit(text[j]) || text[j] == '.' || text[j] == 'e' || text[j] == 'E' ||
                                text[j] == 'd' || text[j] == 'D');
    // Taken only for 1 to 15 digits with no fraction or exponent after them. "  -42abc" gives -42,
    // while "1.5" or a 16-digit number falls through to strtod.
    if (j > first && j - first <= 15 && !more) return negative ? -static_cast<double>(whole) : static_cast<double>(whole);
  }
  // Collect the longest valid decimal prefix into a clean copy for strtod.
  std::string number;
  if (i < n && (text[i] == '+' || text[i] == '-')) number += text[i++];
  std::size_t mantissaDigits = 0;
  while (i < n && IsDigit(text[i])) number += text[i++], ++mantissaDigits;
  if (i < n && text[i] == '.') {
    number += text[i++];
    while (i < n && IsDigit(text[i])) number += text[i++], ++mantissaDigits;
  }
  // No mantissa digit, as in "-" or ".e5", means there is no number at all.
  if (mantissaDigits == 0) return 0.0;
  // D is rewritten as e for strtod, and an exponent is kept only if a digit follows it: "1.5D2"
  // reads as 150 and "1E" as 1.
  if (i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < n && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    if (j < n && IsDigit(text[j])) {
      while (j < n && IsDigit(text[j])) exponent += text[j++];
      number += exponent;
    }
  }
  return std::strtod(number.c_str(), nullptr);
}

std::int32_t RoundToInt32(double x) {
  if (std::isnan(x)) return 0;
  double r = std::nearbyint(x);  // the default rounding mode: halves to even
  if (r >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(r);
}

}  // namespace plat::core

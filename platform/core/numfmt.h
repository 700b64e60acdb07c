// Numbers as text, both ways, as the programs print and read them.
// Pure functions of their arguments: the text engines of both faces and the
// file writer print numbers through these, so one table of rules holds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat::core {

// Which family of programs the text is for: face 1 prints a trailing blank
// after a number, face 2 does not.
enum class Face { kV1, kV2 };

// Plain conversions: no leading blank.
std::string IntToString(std::int64_t n);      // "-12", "300"
std::string UIntToString(std::uint64_t n);
std::string SingleToString(float x);          // up to 7 significant digits, "0.9", "1e+20"
std::string DoubleToString(double x);         // "%.16g"
std::string IntToHex(std::int64_t n);         // upper case, 32-bit two's complement for negatives

// The printed form of a number: a blank before a non-negative value (the
// minus sign takes that place otherwise), then the digits; face 1 adds one
// blank after it. Singles print with up to 7 significant digits.
std::string PrintedInt(std::int64_t n, Face face);
std::string PrintedSingle(float x, Face face);
std::string PrintedDouble(double x, Face face);

// The number at the start of a text: leading blanks and tabs skipped; an
// optional sign, digits with an optional point (".5" is allowed) and an
// optional exponent (E or D); or a radix prefix &H, &O (or a bare &) or &B
// with its digits. The longest valid prefix counts; 0 when there is none.
double StringToNumber(std::string_view text);

// Real to integer, halves to even, clamped to the 32-bit range (NaN gives 0).
std::int32_t RoundToInt32(double x);

}  // namespace plat::core

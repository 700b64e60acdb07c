// The glyph strip picture: its size, how far apart glyphs may stand, and the
// order of the glyphs from left to right. The program's scanner and the asset
// generator that draws the strip both read this, so they cannot drift apart.
#pragma once

#include <string_view>

namespace fontdemo {

inline constexpr int kStripWidth = 1500;
inline constexpr int kStripHeight = 32;
// How many columns one scan looks at: a glyph and the gap after it must
// together span at most this many, or the scan loses its place.
inline constexpr int kScanLimit = 35;

// Upper case, lower case, digits, then the signs; "\xA3" is the pound sign and
// "\xB0" the degree sign (Latin-1 bytes). "*" stands twice: the strip holds
// both glyphs, and the scan of the second overwrites the first.
inline constexpr std::string_view kUpperCase = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::string_view kLowerCase = "abcdefghijklmnopqrstuvwxyz";
inline constexpr std::string_view kDigits = "0123456789";
inline constexpr std::string_view kSigns = ",;:!<?./>*%$*\xA3&'(-_)={[]}\xB0+";

inline constexpr int kGlyphCount = 89;

// The byte of the n-th glyph of the strip, n from 0.
constexpr unsigned char GlyphAt(int n) {
  if (n < 26) return static_cast<unsigned char>(kUpperCase[n]);
  if (n < 52) return static_cast<unsigned char>(kLowerCase[n - 26]);
  if (n < 62) return static_cast<unsigned char>(kDigits[n - 52]);
  return static_cast<unsigned char>(kSigns[n - 62]);
}

static_assert(kUpperCase.size() + kLowerCase.size() + kDigits.size() + kSigns.size() == kGlyphCount);

}  // namespace fontdemo

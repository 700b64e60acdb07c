// Text operations on bytes (no encoding), positions counted from 1.
// Out-of-range arguments never fail: they give the empty text, the whole
// text or 0, as noted on each operation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat::core {

std::int32_t StringLength(std::string_view s);
std::string StringLeft(std::string_view s, std::int64_t n);   // n <= 0: ""; n >= length: s
std::string StringRight(std::string_view s, std::int64_t n);  // the last n bytes, same limits
// From `start` (below 1 counts as 1); length < 0 means to the end; a start
// past the end gives "".
std::string StringMid(std::string_view s, std::int64_t start, std::int64_t length = -1);
// First position of `sub` at or after `start`, 0 when none. An empty `sub`
// is found at `start` when that lies within the text.
std::int32_t StringFind(std::string_view s, std::string_view sub, std::int64_t start = 1);
// Last position of `sub`, 0 when none or when `sub` is empty.
std::int32_t StringFindLast(std::string_view s, std::string_view sub);
// A-Z to a-z; every other byte stays.
inline constexpr char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
// True when the two texts are equal without regard to the case of A-Z.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);
// Only A-Z and a-z change.
std::string StringUpper(std::string_view s);
std::string StringLower(std::string_view s);
std::string StringTrimRight(std::string_view s);  // trailing blanks
std::string StringTrimLeft(std::string_view s);   // leading blanks
// Byte by byte, unsigned: -1, 0 or 1.
std::int32_t StringCompare(std::string_view a, std::string_view b);
// The byte at `pos` (0..255), or -1 when `pos` lies outside the text.
std::int32_t CharCode(std::string_view s, std::int64_t pos = 1);

template <typename... Parts>
std::string StringConcat(const Parts&... parts) {
  std::string out;
  (out.append(std::string_view(parts)), ...);
  return out;
}

}  // namespace plat::core

/*
 * Implements the 1-based byte-text operations over std::string_view, turning positions into
 * 0-based offsets and bounding every count with Clamp so each substr offset stays within the text;
 * every result is a new std::string.
 */
#include "platform/core/strings.h"

#include <algorithm>

namespace plat::core {
namespace {

// Bounds a signed count to 0..size: n = -3 gives 0, and n = 10 on a 4-byte text gives 4.
std::size_t Clamp(std::int64_t n, std::size_t size) {
  if (n <= 0) return 0;
  return static_cast<std::size_t>(std::min<std::int64_t>(n, static_cast<std::int64_t>(size)));
}

}  // namespace

std::int32_t StringLength(std::string_view s) { return static_cast<std::int32_t>(s.size()); }

std::string StringLeft(std::string_view s, std::int64_t n) { return std::string(s.substr(0, Clamp(n, s.size()))); }

std::string StringRight(std::string_view s, std::int64_t n) {
  std::size_t k = Clamp(n, s.size());
  // k is at most the size, so the offset cannot wrap: n = 2 on "abcd" starts at offset 2 and gives
  // "cd".
  return std::string(s.substr(s.size() - k));
}

std::string StringMid(std::string_view s, std::int64_t start, std::int64_t length) {
  if (start < 1) start = 1;
  if (start > static_cast<std::int64_t>(s.size())) return "";
  std::string_view rest = s.substr(static_cast<std::size_t>(start - 1));
  // Any negative length means to the end, not only the default -1.
  if (length < 0) return std::string(rest);
  return std::string(rest.substr(0, Clamp(length, rest.size())));
}

std::int32_t StringFind(std::string_view s, std::string_view sub, std::int64_t start) {
  if (start < 1) start = 1;
  // Because of this check an empty sub with start one past the end gives 0, although find would
  // match there.
  if (start > static_cast<std::int64_t>(s.size())) return 0;
  std::size_t at = s.find(sub, static_cast<std::size_t>(start - 1));
  return at == std::string_view::npos ? 0 : static_cast<std::int32_t>(at + 1);
}

std::int32_t StringFindLast(std::string_view s, std::string_view sub) {
  // Without this, rfind of an empty sub would match at the end and give size + 1.
  if (sub.empty()) return 0;
  std::size_t at = s.rfind(sub);
  return at == std::string_view::npos ? 0 : static_cast<std::int32_t>(at + 1);
}

std::string StringUpper(std::string_view s) {
  std::string out(s);
  // Compares with 'a'..'z' instead of toupper, so the locale and bytes above 127 play no part.
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string StringLower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = FoldCase(c);
  return out;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

std::string StringTrimRight(std::string_view s) {
  // Only the space byte counts as blank; tabs and newlines stay.
  std::size_t end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? "" : std::string(s.substr(0, end + 1));
}

std::string StringTrimLeft(std::string_view s) {
  std::size_t begin = s.find_first_not_of(' ');
  return begin == std::string_view::npos ? "" : std::string(s.substr(begin));
}

std::int32_t StringCompare(std::string_view a, std::string_view b) {
  // std::string_view compares through char_traits<char>, which orders bytes as unsigned.
  int c = a.compare(b);
  // compare may return any negative or positive int; this folds it to -1 or 1.
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::int32_t CharCode(std::string_view s, std::int64_t pos) {
  if (pos < 1 || pos > static_cast<std::int64_t>(s.size())) return -1;
  // The unsigned char cast makes bytes above 127 come out as 128..255 rather than negative.
  return static_cast<unsigned char>(s[static_cast<std::size_t>(pos - 1)]);
}

}  // namespace plat::core

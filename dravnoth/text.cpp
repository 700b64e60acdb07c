// String helpers: split, clean, case-blind substitution.
#include "dravnoth/internal.h"

#include "platform/core/strings.h"

namespace dravnoth {

// Strips only spaces in front but spaces and NUL characters at the end; tabs are kept, so "\t\t"
// comes back unchanged.
std::string Trim(std::string_view s) {
  std::size_t b = 0;
  while (b < s.size() && s[b] == ' ') ++b;
  std::size_t e = s.size();
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\0')) --e;
  return std::string(s.substr(b, e - b));
}

std::string Lower(std::string_view s) { return plat::core::StringLower(s); }
std::string Upper(std::string_view s) { return plat::core::StringUpper(s); }

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

std::vector<std::string> Split(std::string_view text, std::string_view sep, std::uint8_t flags) {
  std::vector<std::string> pieces;
  // An empty text or separator gives no pieces; STRSplit turns that into a single empty element.
  if (text.empty() || sep.empty()) return pieces;
  // Each pass takes the text up to the next separator and drops the separator too, so a trailing
  // separator empties the text and adds no piece, while leading and doubled ones give empty
  // pieces.
  while (!text.empty()) {
    std::size_t k = text.find(sep);
    if (k == std::string_view::npos) {
      pieces.emplace_back(text);
      text = {};
    } else {
      pieces.emplace_back(text.substr(0, k));
      text.remove_prefix(k + sep.size());
    }
  }
  // Trimming and lowering come after splitting, so a piece trimmed to nothing still counts.
  for (auto& p : pieces) {
    if (flags & 1) p = Trim(p);
    if (flags & 2) p = Lower(p);
  }
  return pieces;
}

std::string Clean(std::string_view src, std::uint8_t flags) {
  // Only spaces and NULs count as blank here; tabs become spaces just after, which is why "\t\t"
  // can still reach the path branch.
  if (Trim(src).empty()) return {};
  std::string dst(src);
  for (char& c : dst)
    if (c == '\t') c = ' ';
  // Path form: returns before the comment flags are read, adding a trailing slash when one is
  // missing, so an all-tab source gives "/".
  if (flags & 16) {
    for (char& c : dst)
      if (c == '\\') c = '/';
    dst = Trim(dst);
    if (!dst.empty() && dst.front() == '/') dst.erase(0, 1);
    if (dst.empty() || dst.back() != '/') dst += '/';
    return dst;
  }
  std::size_t k = std::string::npos;
  // Flag 8 is tested first, so with both 8 and 4 set a ";" is kept.
  if (flags & 8)
    k = dst.find("//");
  else if (flags & 4)
    k = dst.find(';');
  if (k != std::string::npos) dst.resize(k);
  return Trim(dst);
}

std::string Substitute(std::string_view src, std::string_view find, std::string_view repl) {
  if (src.size() < find.size()) return std::string(src);
  // An empty search text would never advance: the source is kept as it is.
  if (find.empty()) return std::string(src);
  std::string lowFind = Lower(find);
  std::string dst;
  std::size_t i = 0;
  // Compares a lower-cased window of the search length at each index; a match appends the
  // replacement and skips the whole window, so matches never overlap, and once fewer characters
  // remain than the search length the tail is copied as it is.
  while (i < src.size()) {
    if (src.size() - i < find.size()) {
      dst.append(src.substr(i));
      break;
    }
    if (Lower(src.substr(i, find.size())) == lowFind) {
      dst.append(repl);
      i += find.size();
    } else {
      dst.push_back(src[i]);
      ++i;
    }
  }
  return dst;
}

}  // namespace dravnoth

using namespace dravnoth;

extern "C" {

std::int32_t STRSplit(StringDescriptor& text, StringDescriptor& sep, ArrayDescriptor& out, std::uint8_t flags) noexcept {
  return Shielded(std::int32_t{0}, [&]() -> std::int32_t {
    std::vector<std::string> pieces = Split(View(text), View(sep), flags);
    // No pieces: one empty element at lower bound 0 and a count of 0; otherwise the pieces are
    // written from index 1 and their count is returned.
    if (pieces.empty()) {
      WriteStringArray(out, {std::string()}, 0);
      return 0;
    }
    WriteStringArray(out, pieces, 1);
    return static_cast<std::int32_t>(pieces.size());
  });
}

void STRClean(StringDescriptor& src, StringDescriptor& dst, std::uint8_t flags) noexcept {
  Shielded([&] { Assign(dst, Clean(View(src), flags)); });
}

void STRSub(StringDescriptor& src, StringDescriptor& dst, StringDescriptor& find, StringDescriptor& repl) noexcept {
  Shielded([&] { Assign(dst, Substitute(View(src), View(find), View(repl))); });
}

}  // extern "C"

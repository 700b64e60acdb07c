/*
 * Lists the entries of one folder whose names match a wildcard pattern and whose attribute bits
 * fall within a mask, then sorts them. A single static search hands the names out one per call.
 * DirList does the work through WildcardMatch, which handles the dot forms before the case-folding
 * Glob, and through Attributes, which derives the bits from stat and access. DirFirst replaces the
 * stored list and DirNext reads from it.
 */
#include "platform/core/dirsearch.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "platform/core/paths.h"

namespace plat::core {
namespace {


// Iterative glob with one backtrack point: linear in practice, never recursive.
bool Glob(std::string_view p, std::string_view s) {
  std::size_t pi = 0, si = 0, starP = std::string_view::npos, starS = 0;
  while (si < s.size()) {
    if (pi < p.size() && (p[pi] == '?' || FoldCase(p[pi]) == FoldCase(s[si]))) {
      ++pi, ++si;
    } else if (pi < p.size() && p[pi] == '*') {
      starP = pi++;
      starS = si;
    } else if (starP != std::string_view::npos) {
      // A mismatch after a star retries with that star taking one more character. For "a*c"
      // against "abcc", the star first takes "b" and the match fails at the last "c"; the retry
      // lets the star take "bc".
      pi = starP + 1;
      si = ++starS;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

int Attributes(const std::string& path, std::string_view name) {
  struct stat st;
  // An entry that stat cannot read counts as system, so only masks that include 4 find it.
  if (::stat(path.c_str(), &st) != 0) return kAttrSystem;
  int attr = S_ISDIR(st.st_mode) ? kAttrDirectory : (S_ISREG(st.st_mode) ? kAttrArchive : kAttrSystem);
  if (!name.empty() && name[0] == '.') attr |= kAttrHidden;
  if (::access(path.c_str(), W_OK) != 0) attr |= kAttrReadOnly;
  return attr;
}

struct Search {
  std::vector<std::string> names;
  std::size_t next = 0;
};

Search& CurrentSearch() {
  static Search search;
  return search;
}

}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") return true;
  // A pattern ending in ".*" also finds a name with no dot when the part before ".*" matches the
  // whole name, so "README.*" finds "README". Names with a dot fall through to the plain glob.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos && Glob(pattern.substr(0, pattern.size() - 2), name)) {
    return true;
  }
  if (!pattern.empty() && pattern.back() == '.') {
    return name.find('.') == std::string_view::npos && Glob(pattern.substr(0, pattern.size() - 1), name);
  }
  return Glob(pattern, name);
}

std::vector<std::string> DirList(std::string_view pattern, int attributeMask) {
  std::string spec(pattern);
  std::replace(spec.begin(), spec.end(), '\\', '/');
  std::size_t slash = spec.rfind('/');
  // The folder part keeps its trailing slash, so folder plus an entry name forms the path given to
  // stat. With no folder part, the current directory is searched.
  std::string folder = slash == std::string::npos ? "" : ResolvePath(spec.substr(0, slash + 1));
  std::string namePattern = slash == std::string::npos ? spec : spec.substr(slash + 1);
  std::vector<std::string> names;
  // A pattern ending in a slash names no files and finds nothing.
  if (namePattern.empty()) return names;
  // Closed however the listing ends (an allocation can fail part way).
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
  if (!dir) return names;
  while (const dirent* e = ::readdir(dir.get())) {
    std::string_view name(e->d_name);
    if (name == "." || name == ".." || !WildcardMatch(namePattern, name)) continue;
    int attr = Attributes(folder + std::string(name), name);
    // Every bit of the entry must be allowed. A hidden file has 32 | 2 = 34, and 34 & ~32 = 2, so
    // mask 32 skips it.
    if ((attr & ~attributeMask) == 0) names.emplace_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string DirFirst(std::string_view pattern, int attributeMask) {
  Search& s = CurrentSearch();
  // Starting a search discards the names of any search still in progress.
  s.names = DirList(pattern, attributeMask);
  s.next = 0;
  return DirNext();
}

std::string DirNext() {
  Search& s = CurrentSearch();
  return s.next < s.names.size() ? s.names[s.next++] : std::string();
}

}  // namespace plat::core

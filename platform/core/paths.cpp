/*
 * Resolves a program's path by first trying it as written. Otherwise it walks the components and
 * replaces each missing one with a case-insensitive match from its folder, until some component
 * matches nothing.
 */
#include "platform/core/paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <vector>

namespace plat::core {
namespace {

// Uses lstat, so a symbolic link counts as present even when its target is missing.
bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// The folder's entry that matches `leaf` regardless of case, lowest in byte
// order; "" when there is none.
std::string FindIgnoringCase(const std::string& folder, std::string_view leaf) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
  if (!dir) return "";
  std::string best;
  while (const dirent* e = ::readdir(dir.get())) {
    std::string_view name(e->d_name);
    if (!SameNameIgnoringCase(name, leaf)) continue;
    // Keeping the lowest name makes the choice independent of readdir order.
    if (best.empty() || name < best) best = std::string(name);
  }
  return best;
}

}  // namespace

std::string ResolvePath(std::string_view name) {
  std::string path(name);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  if (path.empty() || Exists(path)) return path;

  std::vector<std::string_view> parts;
  std::string_view rest(path);
  while (true) {
    std::size_t slash = rest.find('/');
    parts.push_back(rest.substr(0, slash));
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  std::string out;
  bool searching = true;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string_view part = parts[i];
    if (i > 0) out += '/';
    // Empty parts (a leading or doubled slash), "." and ".." are copied as they are. For
    // "Data\File.TXT" with data/file.txt on disk, the result is "data/file.txt".
    if (!searching || part.empty() || part == "." || part == "..") {
      out += part;
      continue;
    }
    std::string exact = out + std::string(part);
    if (Exists(exact)) {
      out = exact;
      continue;
    }
    std::string found = FindIgnoringCase(out, part);
    if (found.empty()) {
      searching = false;
      out += part;
    } else {
      out += found;
    }
  }
  return out;
}

}  // namespace plat::core

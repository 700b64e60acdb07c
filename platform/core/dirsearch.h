// Directory search by pattern and attribute mask, one name per call.
// Attributes as the programs know them, mapped from Linux: a folder is a
// directory (16), any other regular file is archive (32); a name that begins
// with "." is hidden (2); an entry this process may not write is read-only
// (1); anything that is neither file nor folder is system (4). An entry is
// found when all its attributes lie within the mask: 32 finds plain files
// only, 16 folders only, 48 both. "." and ".." are never found.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat::core {

inline constexpr int kAttrReadOnly = 1;
inline constexpr int kAttrHidden = 2;
inline constexpr int kAttrSystem = 4;
inline constexpr int kAttrDirectory = 16;
inline constexpr int kAttrArchive = 32;

// "*" and "?" wildcards, without regard to case. As on the programs' own
// system, "*.*" matches every name and a pattern ending in "." matches names
// without an extension ("*." finds "README" but not "a.txt").
bool WildcardMatch(std::string_view pattern, std::string_view name);

// Every name that the pattern (a folder part, then a name with wildcards)
// matches, without the folder part, in ascending byte order.
std::vector<std::string> DirList(std::string_view pattern, int attributeMask);

// Starts a search and returns its first name; DirNext returns the next one.
// Both give "" when there are no more.
std::string DirFirst(std::string_view pattern, int attributeMask);
std::string DirNext();

}  // namespace plat::core

/*
 * Wraps file, folder and working-directory calls on POSIX stat, mkdir, getcwd and chdir. Every
 * name is passed through ResolvePath, and every failure becomes false, 0 or an empty string. Also
 * keeps a copy of the command line that SetCommandLine stores and CommandLine reads.
 */
#include "platform/core/filesystem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/core/paths.h"

namespace plat::core {
namespace {

std::vector<std::string>& Arguments() {
  static std::vector<std::string> args;
  return args;
}

}  // namespace

bool FileExists(std::string_view name) {
  struct stat st;
  return ::stat(ResolvePath(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileDelete(std::string_view name) {
  const std::string path = ResolvePath(name);
  struct stat st;
  // Anything stat finds that is not a folder may be removed.
  if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return std::remove(path.c_str()) == 0;
}

bool FileRename(std::string_view from, std::string_view to) {
  const std::string source = ResolvePath(from);
  struct stat st;
  if (::stat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return std::rename(source.c_str(), ResolvePath(to).c_str()) == 0;
}

std::int64_t FileLengthByName(std::string_view name) {
  struct stat st;
  if (::stat(ResolvePath(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  return static_cast<std::int64_t>(st.st_size);
}

bool MakeDir(std::string_view name) {
  std::string path = ResolvePath(name);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return !path.empty() && ::mkdir(path.c_str(), 0777) == 0;
}

std::string CurrentDir() {
  std::string buf(4096, '\0');
  // Starts at 4096 bytes and doubles only while getcwd reports ERANGE; any other failure gives an
  // empty string.
  while (::getcwd(buf.data(), buf.size()) == nullptr) {
    if (errno != ERANGE) return "";
    buf.resize(buf.size() * 2);
  }
  buf.resize(std::char_traits<char>::length(buf.c_str()));
  return buf;
}

bool ChangeDir(std::string_view name) { return ::chdir(ResolvePath(name).c_str()) == 0; }

void SetCommandLine(int argc, const char* const* argv) {
  Arguments().assign(argv, argv + (argc > 0 ? argc : 0));
}

std::string CommandLine(int index) {
  const std::vector<std::string>& args = Arguments();
  if (index >= 0) return static_cast<std::size_t>(index) < args.size() ? args[static_cast<std::size_t>(index)] : "";
  // Any negative index joins: with arguments prog, a, b this gives "a b", while index 0 gives
  // "prog" and index 5 gives "".
  std::string joined;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (i > 1) joined += ' ';
    joined += args[i];
  }
  return joined;
}

}  // namespace plat::core

#include "platform/core/trace_load.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/trace.h"

namespace plat::core {

std::string FileProblem(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? "missing" : std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return "not a file";
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return std::strerror(errno);
  std::fclose(f);
  return "";
}

void ReportLoadFailure(std::string_view what, std::string_view file, std::string_view reason) {
  std::string line = std::string(what) + " \"" + std::string(file) + "\" not loaded: " + std::string(reason);
  if (!FirstReport(line)) return;
  std::fprintf(stderr, "%s\n", line.c_str());
  Trace("load", line);
}

}  // namespace plat::core

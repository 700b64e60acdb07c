/*
 * Checks a file by opening and closing it, and reports each load failure once per exact line, to
 * stderr and to the trace.
 */
#include "platform/core/trace_load.h"

#include <unistd.h>

#include <cstdio>

#include "platform/core/open_input.h"
#include "platform/core/trace.h"

namespace plat::core {

std::string FileProblem(const std::string& path) {
  std::string why;
  const int fd = OpenInputFd(path, &why);
  if (fd < 0) return why;
  ::close(fd);
  return "";
}

void ReportLoadFailure(std::string_view what, std::string_view file, std::string_view reason) {
  std::string line = std::string(what) + " \"" + std::string(file) + "\" not loaded: " + std::string(reason);
  // The whole line is the key, so the same file with a different reason is reported again.
  if (!FirstReport(line)) return;
  std::fprintf(stderr, "%s\n", line.c_str());
  Trace("load", line);
}

}  // namespace plat::core

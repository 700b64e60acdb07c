/*
 * Opens a path with O_NONBLOCK added, checks with fstat that what was opened is a regular file,
 * then clears the non-blocking flag before returning the descriptor. The stdio variants wrap that
 * descriptor with fdopen.
 */
#include "platform/core/open_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace plat::core {

int OpenRegularFd(const std::string& path, int flags, std::string* why) {
  // O_NONBLOCK: opening a FIFO with no writer (or no reader) would wait for one.
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) {
    // errno is saved and restored so callers see the open failure, not whatever building `why`
    // changed.
    const int err = errno;
    if (why) *why = err == ENOENT || err == ENOTDIR ? "missing" : std::strerror(err);
    errno = err;
    return -1;
  }
  struct stat st;
  // fstat checks the descriptor actually opened, not the path a second time.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    if (why) *why = "not a file";
    errno = EINVAL;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::FILE* OpenRegularFile(const std::string& path, int flags, const char* mode, std::string* why) {
  const int fd = OpenRegularFd(path, flags, why);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, mode);
  // If fdopen fails, the stream never took the descriptor, so it is closed here.
  if (f == nullptr) {
    const int err = errno;
    ::close(fd);
    if (why) *why = std::strerror(err);
    errno = err;
  }
  return f;
}

int OpenInputFd(const std::string& path, std::string* why) { return OpenRegularFd(path, O_RDONLY, why); }

std::FILE* OpenInputFile(const std::string& path, std::string* why) {
  return OpenRegularFile(path, O_RDONLY, "rb", why);
}

}  // namespace plat::core

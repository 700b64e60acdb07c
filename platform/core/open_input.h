// Opening a file only to read it. A FIFO, a device or a folder named where a
// file is expected would hang open() or the first read for ever (or give
// endless bytes), so only a regular file is opened, and without blocking.
#pragma once

#include <cstdio>
#include <string>

namespace plat::core {

// A descriptor (close-on-exec) for reading `path`, or -1 with `why` set to
// "missing", "not a file" or the system's reason (errno is kept, or EINVAL
// for "not a file").
int OpenInputFd(const std::string& path, std::string* why = nullptr);

// The same as a stdio stream ("rb"), or nullptr.
std::FILE* OpenInputFile(const std::string& path, std::string* why = nullptr);

// The same for any open() flags (O_RDWR, O_WRONLY | O_CREAT | O_APPEND, ...)
// and the stream mode that goes with them: writing to a FIFO or a device
// would block as surely as reading, so here too only a regular file is kept.
int OpenRegularFd(const std::string& path, int flags, std::string* why = nullptr);
std::FILE* OpenRegularFile(const std::string& path, int flags, const char* mode, std::string* why = nullptr);

}  // namespace plat::core
